/*
 * Checks what a client reports on its first start and that a second start does not repeat the
 * one-time parts. Two records are compared: the analytics file in the data folder, read back as
 * JSON lines, and the resource flow messages the test server received. The file keeps its lines
 * across the restart, so the counts cover both starts together.
 */
#include "StartupFixture.h"

#include "data/PlayerPropsManager.h"
#include "platform/sdk/JsonLinesAnalyticsService.h"
#include "protocol/game/AccountMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using common::duneforge::FlowReason;
using common::duneforge::SaveResourceFlowArgs;

namespace {

// The analytics file of the data folder, as the client writes it, across a first and a second start.
class FirstStartAnalyticsTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // Writes into the test's own data folder, the same one events() reads.
        GameAnalyticsScript::setService(std::make_shared<platform::JsonLinesAnalyticsService>(data.path()));
    }
    void TearDown() override {
        // The service is set through a static call and would otherwise remain for the next test.
        GameAnalyticsScript::setService(nullptr);
        StartupFixture::TearDown();
    }

    // Reads the whole file again on each call, so a condition that is polled sees lines added
    // since the last look.
    std::vector<nlohmann::json> events() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(TempFolder::read(data.file(platform::JsonLinesAnalyticsService::FileName)));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The start-up's named events and the resource events in order, as short texts.
    std::vector<std::string> named() const {
        // Other design events are left out, so the exact list compared below does not depend on
        // them.
        static const std::vector<std::string> startUp = {"View:LoadingScene", "Tutorial:00_GameStarted", "Market:Google"};
        std::vector<std::string> out;
        for (const auto& e : events()) {
            if (e["event"] == "design" && std::count(startUp.begin(), startUp.end(), e["name"])) out.push_back(e["name"]);
            if (e["event"] == "resource") out.push_back(e["itemId"].get<std::string>());
        }
        return out;
    }
    // Keeps the order of arrival. The cast is valid because typeid has already matched the exact
    // type.
    std::vector<FlowReason> flowsReceived() const {
        std::vector<FlowReason> out;
        for (const auto& r : server->received())
            if (r.message && typeid(*r.message) == typeid(SaveResourceFlowArgs))
                out.push_back(static_cast<const SaveResourceFlowArgs&>(*r.message).FlowReason);
        return out;
    }
    // Uses "at least" so that a wait ends even if there are extra reports; the exact numbers are
    // checked separately.
    bool reportedMarket(size_t times) const {
        const auto all = named();
        return static_cast<size_t>(std::count(all.begin(), all.end(), "Market:Google")) >= times;
    }
};

TEST_F(FirstStartAnalyticsTest, TheFirstStartIsReportedOnceInOrderAndErrorsCarryThePlayersId) {
    startClient();
    ASSERT_TRUE(reachMenu());
    // The file and the server's messages fill independently, so both have to be complete before
    // either is compared.
    ASSERT_TRUE(pump([this] { return reportedMarket(1) && flowsReceived().size() >= 2; }));
    EXPECT_EQ(named(), (std::vector<std::string>{"View:LoadingScene", "Tutorial:00_GameStarted", "Game_Started_Gem",
                                                 "Game_Started_Coin", "Market:Google"}));
    // The server gets coin before gem, the reverse of the order in the analytics file.
    EXPECT_EQ(flowsReceived(), (std::vector<FlowReason>{FlowReason::INITIAL_COIN, FlowReason::INITIAL_GEM}));

    const int id = PlayerPropsManager::instance->player->id;
    // Rules out an unset id, which would make the message check below meaningless.
    ASSERT_NE(id, 0);
    GameAnalyticsScript::reportCritical("probe");
    // For a player with id 7 the message is "PlayerId: 7", a line break, then "probe".
    EXPECT_EQ(events().back()["message"], "PlayerId: " + std::to_string(id) + "\nprobe");

    restartClient();
    ASSERT_TRUE(reachMenu());
    // The market event closes the start-up list, so its second appearance shows that the second
    // start got that far.
    ASSERT_TRUE(pump([this] { return reportedMarket(2); }));
    // Allows time for late repeats before the counts are taken.
    advance(1);
    const auto all = named();
    EXPECT_EQ(std::count(all.begin(), all.end(), "Tutorial:00_GameStarted"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Game_Started_Coin"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Game_Started_Gem"), 1);
    EXPECT_EQ(flowsReceived().size(), 2u);
}

} // namespace
