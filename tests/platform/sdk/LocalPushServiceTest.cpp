#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/sdk/LocalPushService.h"

#include <filesystem>

namespace {

using platform::LocalPushService;
using platform::PushMessage;

class LocalPushServiceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        push.setTokenHandler([this](const std::string&, const std::string& token) { tokens.push_back(token); });
        push.setMessageHandler([this](const std::string&, const PushMessage& m) { messages.push_back(m); });
        std::filesystem::create_directories(inbox());
    }
    std::string inbox() const { return folder.file(LocalPushService::InboxFolderName); }

    TempFolder folder;
    LocalPushService push{folder.path()};
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
};

TEST_F(LocalPushServiceTest, InboxFilesAreDeliveredInNameOrderAndRemoved) {
    TempFolder::write(inbox() + "/2.json",
                      R"({"from":"/topics/duneforge","notification":{"title":"T","body":"B","channelId":"c"},)"
                      R"("link":"https://x.example","data":{"open_url":"https://a.example","k":"v"}})");
    TempFolder::write(inbox() + "/1.json", R"({"token":"tok-1"})");
    TempFolder::write(inbox() + "/3.json", R"({"data":{"open_url":7}})");
    TempFolder::write(inbox() + "/4.txt", "ignored");
    LogCapture log;
    EXPECT_EQ(push.pollInbox(), 2);
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-1"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "/topics/duneforge");
    EXPECT_EQ(messages[0].notification->androidChannelId, "c");
    EXPECT_EQ(messages[0].data, (std::vector<std::pair<std::string, std::string>>{{"open_url", "https://a.example"},
                                                                                 {"k", "v"}}));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(inbox())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"3.json.bad", "4.txt"}));
    EXPECT_TRUE(log.contains("Push inbox file 3.json refused"));
    EXPECT_EQ(push.pollInbox(), 0);
}

TEST_F(LocalPushServiceTest, WhatArrivesBeforeAHandlerWaitsForIt) {
    LocalPushService fresh;
    fresh.script.startToken = "start";
    fresh.deliverToken("early");
    PushMessage m;
    m.from = "early sender";
    fresh.deliverMessage(m);
    std::vector<std::string> got;
    fresh.setTokenHandler([&](const std::string&, const std::string& t) { got.push_back(t); });
    fresh.setMessageHandler([&](const std::string&, const PushMessage& message) { got.push_back(message.from); });
    EXPECT_TRUE(got.empty()); // on the main thread, next frame
    engine->step();
    fresh.setTokenHandler([&](const std::string&, const std::string& t) { got.push_back(t); });
    engine->step();
    EXPECT_EQ(got, (std::vector<std::string>{"early", "start", "early sender"}));
}

} // namespace
