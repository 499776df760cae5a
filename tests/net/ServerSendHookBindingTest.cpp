// The data layer's sends reach the server through the bound hook.
#include "ServiceFixture.h"

#include "net/ServerSendHookBinding.h"

using namespace common::duneforge;

namespace {

class ServerSendHookBindingTest : public ServiceFixture {
protected:
    // The hook is unbound before the base class releases the service, because bind was given a
    // reference to that service and the binding must not outlive it.
    void TearDown() override {
        ServerSendHookBinding::unbind();
        ServiceFixture::TearDown();
    }
};

TEST_F(ServerSendHookBindingTest, DataLayerSendsGoOutOnTheService) {
    std::vector<std::function<void()>> waiting;
    ServerSendHookBinding::bind(*service, [&](std::function<void()> action) { waiting.push_back(std::move(action)); });
    connect();

    ServerSendHook::sendBuyBullet(12, 3);
    ServerSendHook::sendAdWatched("shop");
    // The binding hands this action to the function given to bind, which only stores it, so one
    // entry is waiting and nothing runs it.
    ServerSendHook::afterConnected([] {});
    EXPECT_EQ(waiting.size(), 1u);

    auto bullets = nextFrame();
    ASSERT_TRUE(bullets && bullets->as<BuyBulletArgs>());
    EXPECT_EQ(bullets->as<BuyBulletArgs>()->WeaponID, 12);
    EXPECT_EQ(bullets->as<BuyBulletArgs>()->Count, 3);
    auto ad = nextFrame();
    ASSERT_TRUE(ad && ad->as<AdWatchedArgs>());
    EXPECT_EQ(ad->as<AdWatchedArgs>()->Where, "shop");

    // Once unbound, the same static call sends nothing and leaves a log line naming the weapon and
    // the count.
    ServerSendHookBinding::unbind();
    ServerSendHook::sendBuyBullet(1, 1);
    EXPECT_TRUE(log.contains("[ServerSendHook] no network layer: BuyBullet 1 x1 not sent"));
}

} // namespace
