// The outside services' reports over a real loopback connection.
#include "../net/ServiceFixture.h"

#include "data/GameAnalyticsScript.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/LocalPushService.h"
#include "protocol/framework/SessionMessages.h"
#include "services/FirebaseInit.h"
#include "services/ServerLink.h"

#include <optional>

namespace {

using namespace common::duneforge;

// Connects the game's analytics and push objects to a real service that talks to a loopback
// server, then reads what arrives at the server. The engine is optional so that it can be created
// after the service fixture is up and destroyed before that fixture goes down.
class ServerLinkTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine.emplace(platform::EngineOptions{.clock = std::make_shared<platform::ManualClock>()});
        // The link gets a function that looks the service up when called. It captures this
        // fixture, so it has to be uninstalled before the fixture ends.
        ServerLink::install([this] { return service.get(); });
        platform::GameObject::create("Analytics")->addComponent<GameAnalyticsScript>();
        FirebaseInit::setPushService(push);
        platform::GameObject::create("Firebase")->addComponent<FirebaseInit>();
        // Two frames let the new components start before a test uses them.
        step();
        step();
    }
    void TearDown() override {
        // The link and the push service are detached first, then the engine goes with its
        // components, and the service fixture they talk to goes last.
        ServerLink::uninstall();
        FirebaseInit::setPushService(nullptr);
        engine.reset();
        ServiceFixture::TearDown();
    }
    void step() {
        // The network side runs before the game frame, so messages handled here are visible to the
        // components in the same step.
        service->Service();
        engine->step();
    }
    // Registers, logs in and authenticates as the server would, so the service counts as connected.
    void logIn() {
        service->Authenticate("user", "secret", "ad", "device", "model", "name", 3, "os", 120, 2400, true, 55, "");
        auto reg = nextFrame();
        ASSERT_TRUE(reg && reg->as<Pelto::Common::RegisterArgs>());
        // A reply carries the negated id of its request; that is how the client matches the two.
        // The three exchanges must be answered in this order, because the next request is awaited
        // only after the previous reply.
        server.sendMessage(-reg->id, Pelto::Common::RegisterRes{});
        auto login = nextFrame();
        ASSERT_TRUE(login && login->as<Pelto::Common::LoginArgs>());
        server.sendMessage(-login->id, Pelto::Common::LoginRes{});
        auto auth = nextFrame();
        ASSERT_TRUE(auth && auth->as<AuthenticationArgs>());
        server.sendMessage(-auth->id, AuthenticationAsOldUserRes{});
        ASSERT_TRUE(pump([this] { return service->IsConnected(); }));
    }

    std::optional<platform::Engine> engine;
    std::shared_ptr<platform::LocalPushService> push = std::make_shared<platform::LocalPushService>();
};

TEST_F(ServerLinkTest, ResourceReportsGoOutAtOnce) {
    connect();
    GameAnalyticsScript::instance->battleWon(25);
    // There is no step() between the call and this read, so the report must not depend on an
    // engine frame.
    auto frame = nextFrame();
    ASSERT_TRUE(frame);
    const auto* flow = frame->as<SaveResourceFlowArgs>();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->Value, 25);
    EXPECT_EQ(flow->GameResource, GameResource::COIN);
    EXPECT_EQ(flow->FlowType, FlowType::SOURCE);
    EXPECT_EQ(flow->FlowReason, FlowReason::BATTLE);
}

TEST_F(ServerLinkTest, ThePushTokenWaitsForTheLogIn) {
    connect();
    push->deliverToken("push-token-1");
    for (int i = 0; i < 6 * 60; ++i) step(); // two checks while not logged in
    // The token is already known here, so a silent connection shows that it is being held back and
    // not merely missing.
    EXPECT_FALSE(server.readable());
    logIn();
    std::optional<LoopbackServer::Frame> frame;
    // Stops as soon as the server has something to read; the limit of 360 steps, 6 s at 60 frames
    // a second, keeps a missing token from hanging the test.
    for (int i = 0; i < 6 * 60 && !server.readable(); ++i) step();
    frame = nextFrame();
    ASSERT_TRUE(frame);
    ASSERT_NE(frame->as<SaveFirebaseTokenArgs>(), nullptr);
    EXPECT_EQ(frame->as<SaveFirebaseTokenArgs>()->FirebaseToken, "push-token-1");
}

} // namespace
