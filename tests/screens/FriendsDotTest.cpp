// The friends dot against a server on a real loopback connection.
#include "../data/PlayerStateFixture.h"
#include "../net/ServiceFixture.h"

#include "screens/RedDotNotifScript.h"
#include "screens/ScreenNetwork.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

// Joins a real service to a loopback server, so a test can read the dot's requests as frames,
// answer them and look at what the dot shows.
class FriendsDotTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        service = std::make_unique<Holmgate::NewNetworkService>("127.0.0.1", server.port());
        // The screens reach the service through this function. It reads the member at each call,
        // so it must be cleared before the fixture goes away.
        ScreenNetwork::setAccess([this] { return service.get(); });
        bool open = false;
        // Subscribed before connecting, so the event cannot be missed. The handler writes to a
        // local, so it is removed again before this method returns.
        service->OnConnected.subscribe(this, [&open] { open = true; });
        service->Connect();
        ASSERT_TRUE(server.accept());
        ASSERT_TRUE(pumpUntil([this] { service->Service(); }, [&] { return open; })) << "requests before it opens are lost";
        service->OnConnected.unsubscribe(this);
    }
    void TearDown() override {
        engine.reset(); // the dot leaves the service's events before the service goes
        ScreenNetwork::setAccess({});
        service.reset();
        PlayerStateFixture::TearDown();
    }

    RedDotNotifScript* friendsDot() {
        auto* object = platform::GameObject::create("FriendsDot");
        object->addComponent<platform::Image>();
        auto* count = platform::GameObject::create("Count", &object->transform());
        count->addComponent<platform::Text>();
        // Added last, when the image and the count label it works with already exist.
        auto* script = object->addComponent<RedDotNotifScript>();
        script->type = RedDotNotifType::FRIENDS_BUTTON;
        return script;
    }
    void frame() {
        // The service runs first, so a reply that has arrived is handled before the engine's
        // frame.
        service->Service();
        engine->step();
    }
    // The next request, answered or not; its id, 0 when none came.
    int nextFriendsRequest() {
        std::optional<LoopbackServer::Frame> f;
        if (!pumpUntil([this] { service->Service(); }, [this] { return server.readable(); })) return 0;
        f = server.readFrame();
        // A frame of another kind also gives 0, so a caller that expects a friends request fails
        // on it.
        return f && f->as<GetPlayerFriendsArgs>() ? f->id : 0;
    }
    // Runs a poll's worth of frames, answers the oldest request not yet answered and runs the service
    // until the dot has taken the reply. (Every poll asks again, so there is always one.)
    void answerNext(const GetPlayerFriendsRes& res) {
        while (engine->time() < lastAnswer + 1.05) frame();
        // Answers are spaced by engine time: 1.05 s is just over the one-second poll set by the
        // test, so a new request has gone out by then.
        lastAnswer = engine->time();
        const int id = nextFriendsRequest();
        ASSERT_NE(id, 0);
        bool seen = false;
        service->OnGetPlayerFriendsDataReady.subscribe(this, [&seen](const GetPlayerFriendsRes&) { seen = true; });
        // A reply carries the negated id of its request.
        server.sendMessage(-id, res);
        ASSERT_TRUE(pumpUntil([this] { service->Service(); }, [&] { return seen; }));
        service->OnGetPlayerFriendsDataReady.unsubscribe(this);
    }
    // Builds a reply from counts. The pairs in the last argument are a friend's id and the number
    // of battle requests missed from that friend.
    static GetPlayerFriendsRes friends(int online, int requests, int offline, std::vector<std::pair<int, int>> missed) {
        GetPlayerFriendsRes res;
        res.Friends.emplace();
        auto add = [&](int n, FriendshipState state, PlayerFriendStatus status) {
            for (int i = 0; i < n; ++i) {
                Friend f;
                f.State = state;
                f.Status = status;
                res.Friends->push_back(f);
            }
        };
        add(online, FriendshipState::ACCEPTED, PlayerFriendStatus::ONLINE);
        add(requests, FriendshipState::REQUESTED, PlayerFriendStatus::OFFLINE);
        add(offline, FriendshipState::ACCEPTED, PlayerFriendStatus::OFFLINE);
        add(1, FriendshipState::PENDING, PlayerFriendStatus::ONLINE); // asked by the player: never counted
        // An empty entry in the list, which the dot has to skip.
        res.Friends->push_back(std::nullopt);
        if (!missed.empty()) {
            // The map stays unset when there is nothing to put in it, so those cases also cover a
            // reply without it.
            res.MissedFriendlyBattleRequestsCount.emplace();
            for (auto [id, count] : missed) res.MissedFriendlyBattleRequestsCount->append(id, count);
        }
        return res;
    }

    double lastAnswer = 0;
    LoopbackServer server;
    std::unique_ptr<Holmgate::NewNetworkService> service;
};

TEST_F(FriendsDotTest, TheCountShowsOnlineRequestsAndMissedBattlesUpToPlus99) {
    // Set before the dot is made, since the dot takes its rate from the configuration.
    configure(R"({"getFriendsRate": 1})");
    RedDotNotifScript* dot = friendsDot();
    auto* image = dot->getComponent<platform::Image>();
    auto& count = *dot->transform().getChild(0);

    struct Case {
        GetPlayerFriendsRes res;
        bool shows;
        std::string text;
    };
    // The number is online friends plus incoming requests plus missed battles; offline friends do
    // not count. So 60 + 30 + 10 = 100 shows "+99", while exactly 99 still shows "99", and 1 + 1 +
    // 2 gives 4. With a sum of 0, or a reply without a list, the dot is hidden.
    const std::vector<Case> cases = {
        {friends(120, 0, 3, {}), true, "+99"},
        {friends(99, 0, 0, {}), true, "99"},
        {friends(0, 60, 0, {{5, 30}, {8, 10}}), true, "+99"},
        {friends(1, 1, 4, {{5, 2}}), true, "4"},
        {friends(0, 0, 0, {{5, 1}}), true, "1"},
        {friends(0, 0, 7, {}), false, ""},
        {GetPlayerFriendsRes{}, false, ""},
    };
    for (const Case& c : cases) {
        answerNext(c.res);
        EXPECT_EQ(image->enabled(), c.shows) << c.text;
        EXPECT_EQ(count.gameObject().activeSelf(), c.shows) << c.text;
        // A hidden label may keep its old text, so the text is compared only when it is shown.
        if (c.shows) {
            EXPECT_EQ(count.gameObject().getComponent<platform::Text>()->text(), c.text);
        }
    }
}

TEST_F(FriendsDotTest, ARateOfZeroPollsEverySecondAndTheDotLeavesTheEventsWhenDestroyed) {
    configure(R"({"getFriendsRate": 0})");
    RedDotNotifScript* dot = friendsDot();
    frame();
    EXPECT_FLOAT_EQ(dot->loopRate, 1);
    ASSERT_NE(nextFriendsRequest(), 0); // at creation
    ASSERT_NE(nextFriendsRequest(), 0); // the first check
    for (int i = 0; i < 30; ++i) frame(); // half a second
    // After the two opening requests, 30 frames must bring no other. The 40 that follow make 70 in
    // all, a little over a second at 60 frames a second, so the next poll is due.
    EXPECT_FALSE(server.readable());
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_NE(nextFriendsRequest(), 0) << "one more after a second";

    // The dot is the only subscriber, so an empty event after its destruction means that it
    // removed itself.
    EXPECT_EQ(service->OnGetPlayerFriendsDataReady.size(), 1u);
    platform::destroy(&dot->gameObject());
    frame();
    EXPECT_TRUE(service->OnGetPlayerFriendsDataReady.empty());
}

TEST_F(FriendsDotTest, AConfiguredRateSetsThePoll) {
    configure(R"({"getFriendsRate": 7.5})");
    RedDotNotifScript* dot = friendsDot();
    frame();
    // The fraction is kept: the rate is not rounded to whole seconds.
    EXPECT_FLOAT_EQ(dot->loopRate, 7.5f);
}

} // namespace
