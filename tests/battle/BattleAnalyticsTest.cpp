/*
 * Plays battles to a won end and checks which resource flow, if any, is sent for the coins. The
 * test replaces one function of the shared send hook with a recorder, raises the service's turn
 * and game-over events as the server would, and reads the recorded flows after some seconds of
 * battle.
 */
#include "BattleFixture.h"

#include "data/GameAnalyticsScript.h"
#include "data/ServerSendHook.h"

using namespace common::duneforge;

namespace {

class BattleAnalyticsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameAnalyticsScript::setPlayerIdSource([] { return playerId; });
        platform::GameObject::create("GameAnalytics")->addComponent<GameAnalyticsScript>();
        engine->step();
        // The hook is shared state that outlasts the test, so a copy is kept here and TearDown
        // puts it back.
        saved = ServerSendHook::current();
        ServerSendHook::current().SendSaveResourceFlow = [this](const SaveResourceFlowArgs& a) { flows.push_back(a); };
    }
    void TearDown() override {
        ServerSendHook::current() = saved;
        GameAnalyticsScript::setPlayerIdSource({});
        BattleFixture::TearDown();
    }
    ServerSendHook saved;
    std::vector<SaveResourceFlowArgs> flows;
};

// The won coins are reported to the server as a battle's or a friendly battle's, by the mode.
TEST_F(BattleAnalyticsTest, WonCoinsAreReportedByMode) {
    struct Case {
        GameMode mode;
        bool tutorial;
        int coins;
        // Empty when no coin flow may be sent, as for an event, training outside the tutorial, or
        // a win of zero coins.
        std::optional<FlowReason> reason;
    } cases[] = {
        {GameMode::WithStranger, false, 50, FlowReason::BATTLE},
        {GameMode::WithFriend, false, 50, FlowReason::FRIENDLY_BATTLE},
        {GameMode::Training, true, 50, FlowReason::BATTLE},
        {GameMode::Training, false, 50, std::nullopt},
        {GameMode::Event, false, 50, std::nullopt},
        {GameMode::WithStranger, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // Mode and tutorial flag in one number: the last digit is 1 for the tutorial case, which
        // tells the two training rows apart.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.tutorial);
        flows.clear();
        hud = RecordingHud{};
        auto r = room(1, -1);
        r.GameMode = c.mode;
        startBattle(r);
        // Set after startBattle and before the game-over event.
        manager->isTutorial = c.tutorial;
        service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
        GameIsOver over;
        over.GameResult = common::duneforge::GameResult::WON;
        over.GameOverReason = GameOverReason::DEAD_TANK;
        over.WinnerSide = -1;
        over.Coins = c.coins;
        service->OnGameIsOver.raise(over);
        engine->stepSeconds(6);
        // Flows of other resources may be recorded too, so only coins are counted.
        std::vector<SaveResourceFlowArgs> coinFlows;
        for (const auto& f : flows)
            if (f.GameResource == GameResource::COIN) coinFlows.push_back(f);
        if (c.reason) {
            ASSERT_EQ(coinFlows.size(), 1u);
            EXPECT_EQ(coinFlows[0].FlowReason, *c.reason);
            EXPECT_EQ(coinFlows[0].FlowType, FlowType::SOURCE);
            EXPECT_EQ(coinFlows[0].Value, c.coins);
        } else {
            EXPECT_TRUE(coinFlows.empty());
        }
        // Each case starts its own battle, so the tanks, manager and ground of this one are
        // removed first.
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(manager->createdGround.get());
        engine->step();
    }
}

} // namespace
