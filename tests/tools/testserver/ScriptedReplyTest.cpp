/*
 * Checks that the test server's answers can be set, either through its options or by a script
 * given for a request type. start() brings up a server with the wanted options and a client
 * connected to it. Each test then sends requests and compares the replies. A script may be added
 * or replaced while the server runs and takes effect from the next request of its type.
 */
#include "tools/testserver/TestServer.h"

#include "WireClient.h"

#include "platform/core/Log.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/AuthenticationMessages.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace common::duneforge;

namespace {

class ScriptedReplyTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::setConsole(false); }
    void TearDown() override {
        // The server stops before console logging returns, so its shutdown stays quiet in the test
        // output.
        server.reset();
        platform::Log::setConsole(true);
    }
    void start(TestServerOptions options = {}) {
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<WireClient>(server->gamePort());
    }
    static std::vector<std::optional<std::string>> texts(std::initializer_list<const char*> list) {
        return {list.begin(), list.end()};
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<WireClient> client;
};

TEST_F(ScriptedReplyTest, NewsAreAnEmptyListOrTheConfiguredTexts) {
    start();
    auto none = client->call<GetNewsRes>(GetNewsArgs{});
    ASSERT_TRUE(none && none->Messages);
    EXPECT_TRUE(none->Messages->empty());

    // The old server is stopped first, since start() would otherwise build the new one while the
    // old still runs.
    server.reset();
    start({.news = {"به‌روزرسانی تازه", "رقابت هفتگی"}});
    auto two = client->call<GetNewsRes>(GetNewsArgs{});
    ASSERT_TRUE(two && two->Messages);
    EXPECT_EQ(*two->Messages, texts({"به‌روزرسانی تازه", "رقابت هفتگی"}));
}

TEST_F(ScriptedReplyTest, AScriptAnswersEveryRequestOfItsTypeFromTheRequestAndKeepsItsState) {
    start({.news = {"from the options"}});
    int calls = 0;
    // The counter is captured by value, so it lives inside the script and the outer variable stays
    // 0. Replies numbered 1 and then 2 show that the server keeps one script between requests.
    server->setReply<GetNewsArgs>([calls](const GetNewsArgs& args) mutable {
        GetNewsRes res;
        res.Messages = texts({});
        res.Messages->push_back("version " + std::to_string(args.Version) + " call " + std::to_string(++calls));
        return res;
    });
    GetNewsArgs args;
    args.Version = 10040430;
    auto first = client->call<GetNewsRes>(args);
    auto second = client->call<GetNewsRes>(args);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first->Messages, texts({"version 10040430 call 1"}));
    EXPECT_EQ(*second->Messages, texts({"version 10040430 call 2"}));

    // Any member of the union may answer, even one the server would never send for it; the request
    // is still logged, and requests of other types keep the server's own answers.
    server->setReply<VersionCheckArgs>([](const VersionCheckArgs&) {
        GetPlayerResourcesRes res;
        res.Coins = 75;
        return res;
    });
    auto odd = client->call<GetPlayerResourcesRes>(VersionCheckArgs{});
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->Coins, 75);
    auto reg = client->call<Pelto::Common::RegisterRes>(Pelto::Common::RegisterArgs{});
    ASSERT_TRUE(reg);
    EXPECT_GT(reg->UserId, 0);
    // Two news requests, one version check and one registration: scripted or not, each is logged.
    EXPECT_EQ(server->received().size(), 4u);

    // A later script replaces the earlier one.
    server->setReply<GetNewsArgs>([](const GetNewsArgs&) { return GetNewsRes{}; });
    // This reply leaves the list unset, unlike the server's own answer, which carries an empty
    // list.
    auto third = client->call<GetNewsRes>(args);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->Messages);
}

} // namespace
