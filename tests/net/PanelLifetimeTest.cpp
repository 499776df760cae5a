// A panel's network handlers end with the panel: a reply guarded by the panel's Ref and a scoped subscription
// do nothing once the panel, or its scene, is gone. Real sockets, the real service, a headless engine.
#include "ServiceFixture.h"

#include "net/ReplyTo.h"
#include "net/Subscription.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <optional>
#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

std::vector<std::string> heard;

struct WaitingPanel : platform::Component {
    std::string name;
    Subscription events;

    void onEnable() override {
        Holmgate::NewNetworkService& s = *service;
        events = s.OnTurnChanged.listen(this, &WaitingPanel::onTurnChanged);
        events += s.OnShot.listen([this](const Shot&) { heard.push_back(name + " shot"); });
    }
    void onDisable() override { events.reset(); }

    void onTurnChanged(const TurnChanged&) { heard.push_back(name + " turn"); }
    void onResources(const GetPlayerResourcesRes& r) { heard.push_back(name + " coins " + std::to_string(r.Coins)); }

    static inline Holmgate::NewNetworkService* service = nullptr;
};

class PanelLifetimeTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        engine.emplace(platform::EngineOptions{
            .clock = std::make_shared<platform::ManualClock>(platform::DateTime::fromCivil(2026, 12, 27, 10, 0, 0))});
        WaitingPanel::service = service.get();
        heard.clear();
    }
    void TearDown() override {
        engine.reset();
        WaitingPanel::service = nullptr;
        ServiceFixture::TearDown();
    }

    WaitingPanel* openPanel(const std::string& name) {
        auto* panel = platform::GameObject::create(name)->addComponent<WaitingPanel>();
        panel->name = name;
        return panel;
    }

    // Asks for the wallet on the panel's behalf and returns the request's id.
    std::int32_t askResources(WaitingPanel* panel) {
        service->SendGetPlayerResources(Holmgate::replyTo(panel, &WaitingPanel::onResources));
        auto frame = nextFrame();
        EXPECT_TRUE(frame && frame->as<GetPlayerResourcesArgs>());
        return frame ? frame->id : 0;
    }

    void answerResources(std::int32_t id, int coins) {
        GetPlayerResourcesRes wallet;
        wallet.Coins = coins;
        server.sendMessage(-id, wallet);
    }

    std::optional<platform::Engine> engine;
};

TEST_F(PanelLifetimeTest, AReplyAfterItsPanelDiedDoesNothing) {
    connect();
    WaitingPanel* stays = openPanel("stays");
    WaitingPanel* closes = openPanel("closes");
    const std::int32_t forStays = askResources(stays);
    const std::int32_t forCloses = askResources(closes);
    // The lambda form, on the service's own event: the same guard.
    int guardedEvents = 0;
    service->OnGetNewsDataReady.subscribe(closes, Holmgate::replyTo(closes, [&](const GetNewsRes&) { ++guardedEvents; }));

    platform::destroy(&closes->gameObject());
    engine->step(); // the panel is gone at the end of the frame

    answerResources(forCloses, 5);
    answerResources(forStays, 120);
    service->SendGetNews(1);
    auto news = nextFrame();
    ASSERT_TRUE(news && news->as<GetNewsArgs>());
    server.sendMessage(-news->id, GetNewsRes{});
    sync();
    EXPECT_EQ(heard, std::vector<std::string>{"stays coins 120"});
    EXPECT_EQ(guardedEvents, 0);
}

TEST_F(PanelLifetimeTest, ASubscriptionTokenEndsWithItsPanel) {
    connect();
    openPanel("shown");
    WaitingPanel* hidden = openPanel("hidden");
    WaitingPanel* closed = openPanel("closed");
    engine->step();
    hidden->gameObject().setActive(false); // onDisable ends its token
    platform::destroy(&closed->gameObject());
    engine->step();

    server.sendMessage(0, TurnChanged{});
    server.sendMessage(0, Shot{});
    sync();
    EXPECT_EQ(heard, (std::vector<std::string>{"shown turn", "shown shot"}));
    EXPECT_EQ(service->OnTurnChanged.size(), 1u);

    heard.clear();
    hidden->gameObject().setActive(true); // shown again: subscribed again
    server.sendMessage(0, TurnChanged{});
    sync();
    EXPECT_EQ(heard, (std::vector<std::string>{"shown turn", "hidden turn"}));
}

} // namespace
