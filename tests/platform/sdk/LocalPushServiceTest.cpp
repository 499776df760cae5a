/*
 * Exercises a push service that takes its messages from files in an inbox folder. The fixture
 * registers both handlers up front and collects what they receive in two lists, so a test writes
 * files, calls pollInbox with times of its own choosing, then compares the lists, the folder's
 * contents and the log. Nothing really waits: the number passed to pollInbox is the clock. The
 * first poll that sees a file delivers nothing, so a delivery takes at least two polls.
 */
#include "EngineFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include "platform/sdk/LocalPushService.h"

#include <algorithm>
#include <filesystem>
#include <set>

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

    // Declared before push, because members are initialised in declaration order and push takes
    // its path from folder.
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
    // A number where 2.json has text: this file is refused, left out of the count and renamed to
    // 3.json.bad.
    TempFolder::write(inbox() + "/3.json", R"({"data":{"open_url":7}})");
    TempFolder::write(inbox() + "/4.txt", "ignored");
    LogCapture log;
    EXPECT_EQ(push.pollInbox(0), 0); // seen; taken once they have stayed unchanged
    EXPECT_EQ(push.pollInbox(1), 2);
    EXPECT_EQ(tokens, (std::vector<std::string>{"tok-1"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "/topics/duneforge");
    EXPECT_EQ(messages[0].notification->androidChannelId, "c");
    // The exact comparison also shows that the top-level link is not mixed into data and that
    // entries keep the file's order.
    EXPECT_EQ(messages[0].data, (std::vector<std::pair<std::string, std::string>>{{"open_url", "https://a.example"},
                                                                                 {"k", "v"}}));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(inbox())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"3.json.bad", "4.txt"}));
    EXPECT_TRUE(log.contains("Push inbox file 3.json refused"));
    EXPECT_EQ(push.pollInbox(2), 0);
}

TEST_F(LocalPushServiceTest, LinksAndOtherEntriesAreNeverFollowedNorCopied) {
    namespace fs = std::filesystem;
    const std::string outside = folder.file("outside.json");
    const std::string message = R"({"data":{"open_url":"https://elsewhere.example"}})";
    TempFolder::write(outside, message);
    // The link leads to a well-formed message, so following it would end in a delivery and fail
    // the test.
    fs::create_symlink(outside, inbox() + "/d.json");
    fs::create_symlink("/etc/passwd", inbox() + "/p.json");
    fs::create_directory(inbox() + "/dir.json");
    LogCapture log;
    for (double t : {0.0, 1.0, 2.0}) EXPECT_EQ(push.pollInbox(t), 0);
    EXPECT_TRUE(messages.empty());
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(inbox())) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"d.json", "dir.json", "p.json"}));
    EXPECT_EQ(TempFolder::read(outside), message);
    EXPECT_TRUE(log.contains("Push inbox entry d.json skipped: not a regular file"));
    // Three polls meet the same link, yet it is logged just once.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("p.json skipped") != std::string::npos; }),
              1);
}

TEST_F(LocalPushServiceTest, AFileIsTakenOnlyOnceItHasStoppedChanging) {
    const std::string file = inbox() + "/t.json";
    TempFolder::write(file, R"({"tok)");
    EXPECT_EQ(push.pollInbox(0), 0);
    EXPECT_EQ(push.pollInbox(0.5), 0);
    TempFolder::write(file, R"({"token":"whole"})"); // the writer goes on
    // The content seen at 0 has changed, so the settle time starts over at 1.0. At 1.5 the file
    // has been still for half a second, which is too short, and at 2.0 for a full second.
    EXPECT_EQ(push.pollInbox(1.0), 0);
    EXPECT_EQ(push.pollInbox(1.5), 0);
    EXPECT_EQ(push.pollInbox(2.0), 1);
    EXPECT_EQ(tokens, (std::vector<std::string>{"whole"}));
}

TEST_F(LocalPushServiceTest, EachPollIsBoundedAndRefusedFilesAreKeptWhole) {
    push.inboxLimits = {.files = 10, .fileBytes = 64, .pollBytes = 100, .settleSeconds = 1};
    // This comes to 10 + 80 + 2 = 92 bytes, over the 64 allowed for one file. Its name sorts
    // before t1.json, so if its size were charged to the poll's 100 bytes, no token file of 45
    // would fit after it.
    const std::string big = R"({"token":")" + std::string(80, 'x') + R"("})";
    TempFolder::write(inbox() + "/big.json", big);
    const auto token = [](int i) { return R"({"token":"t)" + std::to_string(i) + std::string(31, '-') + R"("})"; };
    for (int i = 1; i <= 4; ++i) TempFolder::write(inbox() + "/t" + std::to_string(i) + ".json", token(i));
    ASSERT_EQ(token(1).size(), 45u);
    LogCapture log;
    EXPECT_EQ(push.pollInbox(0), 0);
    EXPECT_EQ(push.pollInbox(1), 2); // 90 of the 100 bytes; the big one is refused unread
    EXPECT_EQ(TempFolder::read(inbox() + "/big.json.bad"), big);
    EXPECT_TRUE(log.contains("Push inbox file big.json refused: larger than 64 bytes"));
    EXPECT_EQ(push.pollInbox(2), 2);

    push.inboxLimits.files = 1;
    for (int i = 5; i <= 7; ++i) TempFolder::write(inbox() + "/t" + std::to_string(i) + ".json", token(i));
    EXPECT_EQ(push.pollInbox(3), 0);
    // All three files have lain still for a second, but the limit lets one through; the other two
    // follow at 5 and 6.
    EXPECT_EQ(push.pollInbox(4), 1);
    EXPECT_EQ(push.pollInbox(5), 1);
    EXPECT_EQ(push.pollInbox(6), 1);
    EXPECT_EQ(tokens.size(), 7u);
}

TEST_F(LocalPushServiceTest, WhatArrivesBeforeAHandlerWaitsForIt) {
    // The fixture's push already has handlers, so this needs a service without any.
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
    // Registering again must not replay anything: the list still ends with one copy of each
    // delivery.
    fresh.setTokenHandler([&](const std::string&, const std::string& t) { got.push_back(t); });
    engine->step();
    EXPECT_EQ(got, (std::vector<std::string>{"early", "start", "early sender"}));
}

} // namespace
