/*
 * Checks that the loading cover stays up exactly as long as some claim on it is held. Claims end
 * by release, by leaving scope, through the cancel action, with the cover itself or, for those
 * waiting on a reply, when the connection drops. The fixture loads the real cover from the source
 * assets; the connection test adds a network service talking to a loopback server and reaches the
 * cover through ScreenNetwork.
 */
#include "../net/ServiceFixture.h"
#include "EngineFixture.h"

#include "screens/LoadingCover.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiActions.h"

namespace {

class LoadingCoverTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        cover = LoadingCover::create();
        ASSERT_NE(cover, nullptr);
        ASSERT_TRUE(cover->panel);
        engine->step();
    }
    void TearDown() override {
        // The order matters: the engine goes while the service still exists, and the accessor,
        // which hands out a raw pointer to the service, is cleared before the service is freed.
        engine.reset();
        ScreenNetwork::setAccess({});
        service.reset();
        platform::UiActions::clear();
        platform::Resources::setRoot(oldRoot);
        EngineFixture::TearDown();
    }
    platform::GameObject& cancelControl() { return cover->panel->transform().find("Frame/CancelButton")->gameObject(); }

    std::string oldRoot;
    LoadingCover* cover = nullptr;
    std::unique_ptr<Holmgate::NewNetworkService> service;
};

TEST_F(LoadingCoverTest, TheCoverShowsWhileAnyClaimIsHeld) {
    EXPECT_FALSE(cover->isShown());
    LoadingCover::Hold purchase = cover->hold();
    EXPECT_TRUE(cover->isShown());
    {
        LoadingCover::Hold friendsList = cover->hold();
        // Released by hand and then destroyed at the end of the scope. The second ending must not
        // count, or it would take the purchase claim with it.
        friendsList.release();
        EXPECT_TRUE(cover->isShown()) << "the other claim still holds it";
        LoadingCover::Hold scoped = cover->hold();
    }
    EXPECT_TRUE(cover->isShown());

    // A reply whose request showed nothing has nothing to release.
    LoadingCover::Hold none;
    none.release();
    EXPECT_TRUE(cover->isShown());

    // Moving hands the claim over without adding one: the source is left empty, and a single
    // release of the new owner hides the cover.
    LoadingCover::Hold moved = std::move(purchase);
    EXPECT_FALSE(purchase.held());
    EXPECT_TRUE(moved.held());
    moved.release();
    EXPECT_FALSE(cover->isShown());

    // The scene controller's own claim: a second show and a single hide.
    cover->showOrHideLoading(true);
    // These calls set one claim on or off and do not count, so one hide undoes both shows and only
    // the other claim keeps the cover up.
    cover->showOrHideLoading(true);
    LoadingCover::Hold other = cover->hold();
    cover->showOrHideLoading(false);
    EXPECT_TRUE(cover->isShown());
    other.release();
    EXPECT_FALSE(cover->isShown());
}

TEST_F(LoadingCoverTest, TheCancelControlAppearsLateAndEndsEveryClaim) {
    LoadingCover::Hold a = cover->hold();
    LoadingCover::Hold b = cover->holdForReply();
    engine->step();
    EXPECT_FALSE(cancelControl().activeSelf());
    // Stops just short of the delay; the next 0.2 seconds carry the total past it.
    engine->stepSeconds(LoadingCover::CancelDelay - 0.1);
    EXPECT_FALSE(cancelControl().activeSelf());
    engine->stepSeconds(0.2);
    EXPECT_TRUE(cancelControl().activeSelf());

    ASSERT_TRUE(platform::UiActions::invoke(LoadingCover::CancelAction));
    EXPECT_FALSE(cover->isShown());
    EXPECT_FALSE(a.held());
    EXPECT_FALSE(b.held());

    // Shown again, the control waits its delay again.
    LoadingCover::Hold c = cover->hold();
    engine->step();
    EXPECT_FALSE(cancelControl().activeSelf());
}

TEST_F(LoadingCoverTest, ADroppedConnectionEndsTheClaimsThatWaitForAReply) {
    LoopbackServer server;
    service = std::make_unique<Holmgate::NewNetworkService>("127.0.0.1", server.port());
    ScreenNetwork::setAccess([this] { return service.get(); });
    int disconnected = 0;
    service->OnDisconnected.subscribe(this, [&] { ++disconnected; });
    service->Connect();
    ASSERT_TRUE(server.accept());

    LoadingCover::Hold reply = cover->holdForReply();
    LoadingCover::Hold local = cover->hold();
    server.closeClient();
    // The client learns of the closed connection only while Service() is pumped, so the loop runs
    // until the event has arrived.
    ASSERT_TRUE(pumpUntil([this] { service->Service(); }, [&] { return disconnected > 0; }));
    EXPECT_FALSE(reply.held());
    EXPECT_TRUE(local.held()) << "a claim that waits for no reply stays";
    EXPECT_TRUE(cover->isShown());
    local.release();
    EXPECT_FALSE(cover->isShown());
}

TEST_F(LoadingCoverTest, AClaimOutlivingItsCoverDoesNothing) {
    LoadingCover::Hold h = cover->hold();
    // The claim outlives the cover here, so it has to notice the destruction, and its release must
    // not reach into the destroyed object.
    platform::destroy(&cover->gameObject());
    engine->step();
    EXPECT_FALSE(h.held());
    h.release();
    EXPECT_FALSE(LoadingCover::instance);
}

} // namespace
