#include "TempFolder.h"

#include "platform/sdk/JsonLinesAnalyticsService.h"
#include "platform/sdk/LocalVideoAd.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <stdexcept>

using nlohmann::json;
using namespace platform;

namespace {

// Parses each line on its own, and json::parse throws on text that is not complete JSON. A raw
// line break inside a message would therefore split its record and fail the test.
std::vector<json> readLines(const std::string& path) {
    std::istringstream in(TempFolder::read(path));
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(JsonLinesAnalyticsServiceTest, EveryCallIsOneJsonLineNamingItsService) {
    TempFolder folder;
    JsonLinesAnalyticsService first(folder.path());
    // Shares the folder, and so the file, with the first service. Lines must be added in call
    // order without overwriting the other's, and the service field tells them apart.
    JsonLinesAnalyticsService second(folder.path(), "mirror");
    first.designEvent("Network:connected");
    first.designEvent("MatchMaketime:1v1", 2.5f);
    // The line break in the id must be written escaped and come back unchanged.
    first.resourceEvent(ResourceFlow::Sink, "Gem", 3, "Shop", "pack\n1");
    first.errorEvent(ErrorSeverity::Critical, "PlayerId: 7\nboom");
    first.progressionEvent(ProgressionStatus::Complete, {"Level 3"});
    first.adEvent(AdAction::RewardReceived, AdType::Video, "deema", "Chest_Ad");
    first.setCustomDimension(3, "PayingUser");
    second.logEvent("ErrorEvent: boom");

    const auto lines = readLines(folder.file(JsonLinesAnalyticsService::FileName));
    // Seven calls on the first service and one on the second. A fatal check, since the lines below
    // are read by index.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], (json{{"service", "analytics"}, {"event", "design"}, {"name", "Network:connected"}}));
    EXPECT_EQ(lines[1]["value"], 2.5);
    EXPECT_EQ(lines[2], (json{{"service", "analytics"},
                              {"event", "resource"},
                              {"flow", "sink"},
                              {"currency", "Gem"},
                              {"amount", 3},
                              {"itemType", "Shop"},
                              {"itemId", "pack\n1"}}));
    EXPECT_EQ(lines[3]["severity"], "critical");
    EXPECT_EQ(lines[3]["message"], "PlayerId: 7\nboom");
    EXPECT_EQ(lines[4]["parts"], json::array({"Level 3"}));
    EXPECT_EQ(lines[5]["network"], "deema");
    EXPECT_EQ(lines[6]["index"], 3);
    EXPECT_EQ(lines[7], (json{{"service", "mirror"}, {"event", "log"}, {"name", "ErrorEvent: boom"}}));
}

TEST(LocalVideoAdTest, DoesWhatItIsScriptedToDo) {
    TempFolder folder;
    LocalVideoAd ad("Deema", folder.path());
    std::vector<std::pair<bool, std::string>> ends;
    const auto onEnd = [&](bool rewarded, const std::string& service) { ends.emplace_back(rewarded, service); };

    ad.initialize("key", "zone", "", true);
    EXPECT_EQ(ad.calls().appKey, "key");
    EXPECT_TRUE(ad.calls().testMode);
    // Initializing alone makes no ad ready; that takes a request with readyAfterRequest set.
    EXPECT_FALSE(ad.isVideoAdReady());
    ad.script.readyAfterRequest = true;
    ad.requestVideoAd();
    EXPECT_TRUE(ad.isVideoAdReady());
    EXPECT_TRUE(ad.isInterstitialVideoAdReady());

    ad.showVideoAd(onEnd);
    EXPECT_TRUE(ends.empty()); // ends when told
    ad.finish(true);
    ad.finish(false); // a dismissal after the completion calls back again
    // False does not mean "do not finish": once set, it makes the show end at once without a
    // reward, which gives the third entry in ends. Before it was set, the video waited for
    // finish().
    ad.script.finishOnShow = false;
    ad.showInterstitialAd(onEnd);
    EXPECT_EQ(ends, (std::vector<std::pair<bool, std::string>>{{true, "Deema"}, {false, "Deema"}, {false, "Deema"}}));

    // Each error text makes its own call throw and does not affect the others.
    ad.script.showError = "no fill";
    EXPECT_THROW(ad.showVideoAd(onEnd), std::runtime_error);
    ad.script.requestError = "offline";
    EXPECT_THROW(ad.requestVideoAd(), std::runtime_error);
    ad.script.initializeError = "bad key";
    EXPECT_THROW(ad.initialize("k", "z", "", false), std::runtime_error);
    // Calls that throw are counted too: one video show succeeded and one failed, and the same goes
    // for the two requests.
    EXPECT_EQ(ad.calls().showVideo, 2);
    EXPECT_EQ(ad.calls().showInterstitial, 1);
    EXPECT_EQ(ad.calls().request, 2);

    const auto lines = readLines(folder.file(LocalVideoAd::FileName));
    ASSERT_FALSE(lines.empty());
    // The record of initialize holds only the service and the event; the key and zone passed in
    // are not written.
    EXPECT_EQ(lines.front(), (json{{"service", "Deema"}, {"event", "initialize"}}));
}

} // namespace
