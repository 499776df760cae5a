/*
 * Plays whole battles between a real client and the test server, then checks both ends: the
 * messages the server received and the state of the client's own objects. Each test starts the
 * client, installs a menu mode before the menu is reached, and waits for the gameplay scene before
 * touching GameplayManager. From there it alternates between waiting for a condition and checking
 * what that condition made available, so the order of the waits matters. The first test swaps in a
 * recording HUD to time the result panel, while the resign test leaves the game's own panel in
 * place and reads its widgets.
 */
#include "StartupFixture.h"

#include "app/MenuModePress.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayHud.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "battle_ui/MatchResultPanel.h"
#include "battle_ui/UIManagerGameplay.h"
#include "data/Player.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/TurnMessages.h"
#include "tools/testserver/BotAim.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

using namespace common::duneforge;

namespace {

// The result panel's opening, as the battle asks for it.
class ResultRecordingHud : public GameplayHud {
public:
    // Empty until the panel is opened, so it doubles as the active flag.
    std::optional<ResultPanelData> panel;
    // Engine time of the opening, or -1 while nothing has opened. The test subtracts the battle's
    // end time from it.
    double openedAt = -1;
    bool isMatchResultPanelActive() const override { return panel.has_value(); }
    void openMatchResultPanel(const ResultPanelData& data) override {
        panel = data;
        openedAt = platform::Engine::current().time();
    }
};

// The client plays a whole battle against the test server's bot: over the real codec and sockets, with
// the battle's own physics and the plain shell.
class BattleEndToEndTest : public StartupFixture {
protected:
    // With turnsInRound at 2 the battle is one shot each: the remaining count reads 2 on the
    // player's turn, 1 on the bot's, and then the battle ends.
    TestServerOptions serverOptions() override {
        auto details = nlohmann::json::parse(fixture("GameDetails.json"));
        details["turnsInRound"] = 2;
        details["winCoinFloor"] = 40;
        details["drawCoinFloor"] = 20;
        details["loseCoinFloor"] = 10;
        return {.gameDetails = details.dump(), .initialData = fixture("InitialData.json"), .seed = 3,
                .manualClock = true};
    }
    void TearDown() override {
        // The hook is static and would outlive this fixture, so it is cleared before the base
        // tears down and cannot carry over into the next test.
        TankController::shellLaunched = nullptr;
        StartupFixture::TearDown();
    }
    // Counts messages whose dynamic type is exactly T; a derived type does not match. The null
    // check comes first because typeid on a dereferenced null pointer throws.
    template <class T>
    int receivedCount() const {
        int n = 0;
        for (const auto& r : server->received()) n += r.message && typeid(*r.message) == typeid(T);
        return n;
    }

    ResultRecordingHud hud;
};

TEST_F(BattleEndToEndTest, ThePlayerFiresTheBotAnswersAndTheEndCreditsOnce) {
    startClient();
    MenuModePress::install("stranger");
    ASSERT_TRUE(reachMenu());
    // Held by reference so that the last checks read the balance after the credit, while
    // coinsBefore is a copy taken now.
    Player& player = PlayerPropsManager::instance->getPlayer();
    const int playerId = player.id;
    const int coinsBefore = static_cast<int>(player.coin);
    const int serverCoinsBefore = server->accountOf(playerId)->Coin;

    // The room starts and the battle scene tells the server its screen.
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay && GameplayManager::instance; }));
    GameplayManager* m = GameplayManager::instance.get();
    // Must be in place before the battle ends, or the opening goes unrecorded. The HUD is a
    // fixture member, so it still exists during TearDown.
    m->hud = &hud;
    ASSERT_TRUE(pump([this] { return receivedCount<GameplayIsReadyArgs>() == 1; }));
    // The auto copies the message, so it does not depend on the list that receivedAll returned.
    const auto ready = receivedAll<GameplayIsReadyArgs>().front();
    ASSERT_TRUE(ready.screenSize);
    EXPECT_GE(ready.screenSize->x, m->goodScreenSize);
    EXPECT_EQ(BattleDetails::instance->gameMode, GameMode::WithStranger);

    // The first turn is the player's.
    ASSERT_TRUE(play([m] { return m->isFirstTurnChange; }, 5));
    EXPECT_EQ(m->currentTurn, Turn::PLAYER);
    EXPECT_EQ(m->getRemainingTurnsCount(), 2);
    advance(2); // the tanks settle on the ground
    TankController* own = m->player->getComponent<TankController>();
    TankController* bot = m->enemies.front()->getComponent<TankController>();
    const int botId = bot->tankModel.playerId;
    // Baselines for the damage checks, read once the tanks have settled and before any shot.
    const float botHealth = bot->health, ownHealth = own->health;

    // A scripted aim at the bot, fired as the fire button fires.
    const platform::Transform* cannon = own->getCannon();
    // Without a cannon the aim starts from the tank's own position.
    const platform::Vector2 from = cannon ? cannon->position() : own->transform().position();
    const platform::Vector2 target = bot->transform().position();
    // The result is optional, so the test stops here if no power is found for a 45 degree shot at
    // the target.
    const auto power = BotAim{from.x, from.y}.powerTo(target.x, target.y, 45);
    ASSERT_TRUE(power);
    const platform::Vector2 at = own->transform().position();
    // The cast drops the fraction, so a power of 61.7 goes out as 61 and the shell may land
    // slightly off the computed point.
    m->SendShoot(0, static_cast<int>(*power), 45, at.x, at.y, own->transform().rotation());
    // Waiting for the shot to be in flight comes first; the report awaited next belongs to this
    // shot and is still the only one.
    ASSERT_TRUE(play([own] { return !own->tankShotIsFinished; }, 3)); // the echo fired it
    ASSERT_TRUE(play([this] { return receivedCount<ShotIsFinishedArgs>() == 1; }, 10));

    const auto first = receivedAll<ShotIsFinishedArgs>().front();
    EXPECT_EQ(first.TankID, playerId);
    // Equals the remaining turn count while the player was shooting; the bot's shot below carries
    // 1.
    EXPECT_EQ(first.TurnNumber, 2);
    ASSERT_TRUE(first.TankStates && first.TankStates->size() == 2u);
    // The player comes first and the bot second. The indexes used below rely on this order, which
    // stays the same when the bot is the one shooting.
    EXPECT_EQ((*first.TankStates)[0]->PlayerID, playerId);
    EXPECT_EQ((*first.TankStates)[1]->PlayerID, botId);
    EXPECT_FLOAT_EQ((*first.TankStates)[0]->Health, ownHealth);
    const float botAfter = (*first.TankStates)[1]->Health;
    EXPECT_LT(botAfter, botHealth); // a hit
    // The bot has to survive, since the rest of the test needs its turn.
    EXPECT_GT(botAfter, 0);
    ASSERT_TRUE(first.Destructions);
    EXPECT_EQ(first.Destructions->size(), 1u); // the crater
    EXPECT_EQ(m->handledDestructions, std::vector<int>{2});

    // The bot's turn: its shot flies on this client, which reports it.
    ASSERT_TRUE(play([m] { return m->currentTurn == Turn::ENEMY; }, 3));
    EXPECT_EQ(m->getRemainingTurnsCount(), 1);
    ASSERT_TRUE(play([this] { return receivedCount<ShotIsFinishedArgs>() == 2; }, 10));
    // Two reports have arrived by now, so the last one is the bot's.
    const auto second = receivedAll<ShotIsFinishedArgs>().back();
    EXPECT_EQ(second.TankID, botId);
    EXPECT_EQ(second.TurnNumber, 1);
    ASSERT_TRUE(second.Destructions);
    // A client that sent the first crater again would report two here.
    EXPECT_EQ(second.Destructions->size(), 1u); // only the cut of its own turn
    ASSERT_TRUE(second.TankStates && second.TankStates->size() == 2u);
    EXPECT_FLOAT_EQ((*second.TankStates)[1]->Health, botAfter); // the server's truth held

    // The last turn is over: the result, the credit and the panel at its time.
    ASSERT_TRUE(play([m] { return m->battleEnded; }, 3));
    // Taken as soon as the wait sees the flag, so it can trail the real end slightly; the time
    // checks below allow for that with a margin.
    const double endedAt = engine->time();
    ASSERT_TRUE(play([this] { return hud.panel.has_value(); }, 10));
    // Refers into the recorded panel data instead of copying it, so a second opening would change
    // what the checks below read.
    const GameIsOver& over = hud.panel->gameOver;
    EXPECT_EQ(over.GameOverReason, GameOverReason::TURNS_FINISHED);
    EXPECT_GT(over.Coins, 0);
    // The accepted wait depends on the result. A draw must open the panel 3.9 to 4.1 s after the
    // end, a win or a loss after 5.15 to 5.55 s, and a result with a chest after 7.35 to 7.75 s.
    const double wait = hud.openedAt - endedAt;
    if (over.GameResult == common::duneforge::GameResult::DREW) {
        EXPECT_NEAR(wait, 4.0, 0.1);
    } else {
        // A win that brings a win chest shows the chest first: 2.2 s more.
        const double chest = over.GotMenuLootbox ? 2.2 : 0;
        EXPECT_GE(wait, 5.2 + chest - 0.05);
        EXPECT_LE(wait, 5.5 + chest + 0.05);
    }
    // Leaves time for a late second credit to arrive, which the exact sums below would then
    // expose.
    advance(5);
    EXPECT_EQ(static_cast<int>(player.coin), coinsBefore + over.Coins);
    EXPECT_EQ(server->accountOf(playerId)->Coin, serverCoinsBefore + over.Coins);
    // Counts only flows that have both the battle reason and the credited amount; exactly one
    // means the credit was reported once.
    int battleFlows = 0;
    for (const auto& f : receivedAll<SaveResourceFlowArgs>())
        battleFlows += f.FlowReason == FlowReason::BATTLE && f.Value == over.Coins;
    EXPECT_EQ(battleFlows, 1);
}

// Leaves m->hud alone, so the panel that opens is the real one in the scene and its texts and
// buttons can be read.
TEST_F(BattleEndToEndTest, AResignedBattleEndsOnTheDefeatScreenWithItsButtons) {
    startClient();
    MenuModePress::install("stranger");
    ASSERT_TRUE(reachMenu());
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay && GameplayManager::instance; }));
    GameplayManager* m = GameplayManager::instance.get();
    ASSERT_TRUE(play([m] { return m->isFirstTurnChange; }, 5));
    // Read before resigning, because the battle's coins change the balance.
    const int coinsBefore = static_cast<int>(PlayerPropsManager::instance->getPlayer().coin);

    connector().networkService->SendResign();
    ASSERT_TRUE(play([] { return UIManagerGameplay::instance && UIManagerGameplay::instance->isMatchResultPanelActive(); },
                     15));
    MatchResultPanel* panel = MatchResultPanel::inScene();
    ASSERT_NE(panel, nullptr);
    // activeInHierarchy also takes the parents into account, so a panel under a hidden parent
    // would fail here.
    EXPECT_TRUE(panel->defeatPanel->activeInHierarchy());
    EXPECT_FALSE(panel->victoryPanel->activeInHierarchy());
    EXPECT_TRUE(panel->menuButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->revengeButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->addFriendButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel->againButton->gameObject().activeInHierarchy());
    // The panel opens on the old balance; the winnings are added while it is showing.
    EXPECT_EQ(panel->currentCoinsText->text(), std::to_string(coinsBefore));
    // Gives the coin texts time to reach their final values. With 100 coins before and 10 won, the
    // balance reads 100 at first, then 110 beside "+10".
    advance(3.6);
    const int won = panel->winCoins;
    EXPECT_GT(won, 0);
    EXPECT_EQ(panel->winCoinsText->text(), "+" + std::to_string(won));
    EXPECT_EQ(panel->currentCoinsText->text(), std::to_string(coinsBefore + won));

    panel->menuButton->onClick.invoke();
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Menu; }));
}

} // namespace

namespace {

// Inherits the two-turn server options and the teardown; the base fixture's own tests are not run
// again for these parameters.
class LevelledAccountBattleTest : public BattleEndToEndTest, public ::testing::WithParamInterface<GameMode> {};

// The starter account is level 8 on a new install: its battles are plain battles, never the tutorial.
TEST_P(LevelledAccountBattleTest, ALevelledAccountsBattleIsNoTutorialBattle) {
    startClient();
    MenuModePress::install(GetParam() == GameMode::Training ? "training" : "stranger");
    ASSERT_TRUE(reachMenu());
    // A precondition: at level 0 the checks below would say nothing about a levelled account.
    ASSERT_GT(PlayerPropsManager::instance->getPlayerLevel(), 0);
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay && GameplayManager::instance; }));
    GameplayManager* m = GameplayManager::instance.get();
    EXPECT_EQ(BattleDetails::instance->gameMode, GetParam());
    EXPECT_FALSE(m->isTutorial);
    EXPECT_FALSE(PlayerPropsManager::isTutorialBattleOpen());
    // The account's rules ask the open battle.
    m->isTutorial = true;
    // Only the battle's flag has changed and the account is the same, so the answer comes from the
    // open battle and not from the level.
    EXPECT_TRUE(PlayerPropsManager::isTutorialBattleOpen());
    // Put back so that teardown runs on the plain battle it started with.
    m->isTutorial = false;
}

INSTANTIATE_TEST_SUITE_P(TrainingAndStranger, LevelledAccountBattleTest,
                         ::testing::Values(GameMode::Training, GameMode::WithStranger));

} // namespace
