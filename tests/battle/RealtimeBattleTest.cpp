/*
 * Tests the realtime battle, where stamina that refills over time takes the place of turns and the
 * shell in hand changes by itself. startRealtime builds the room, adds the realtime manager, feeds
 * it the tank states and waits until it is ready; from then on runTo moves the clock to times
 * counted from that moment. Shell costs follow from damage, so damageOf sets the damage before the
 * battle starts and TearDown puts it back. Tests that read what the client sends, or let the
 * server speak, call connect after startRealtime.
 */
#include "BattleFixture.h"

#include "battle/RealtimeDownPanelScript.h"
#include "battle/RealtimeGameplayManager.h"
#include "battle/TankView.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

class RealtimeBattleTest : public BattleFixture {
protected:
    void TearDown() override {
        // The damage was changed on the shell objects that the resources hand out, so the old
        // values go back before the base tears the battle down.
        for (auto& [shell, damage] : keptDamage) shell->totalDamage = damage;
        BattleFixture::TearDown();
    }

    // A realtime room: 0.05 stamina a damage point, at most 10, one a second, a new shell every 2 s.
    void startRealtime(std::vector<std::int32_t> weapons) {
        RoomData r = room(1, -1);
        r.GameMode = GameMode::Realtime;
        RealtimeData data;
        // A shell costs its damage times this factor with the fraction cut off: 90 gives 4.5 and
        // so 4, 40 gives 2, 200 gives 10.
        data.WeaponsStaminaFactor = 0.05f;
        data.MaxStamina = 10;
        data.StaminaFillSpeed = 1;
        data.SwitchWeaponWait = 2;
        data.Weapons = std::move(weapons);
        r.RealtimeData = data;
        startBattle(r);
        // The realtime manager sits on the battle manager's own object, so it can be added once
        // startBattle has made that.
        realtime = manager->gameObject().addComponent<RealtimeGameplayManager>();
        GameplayOtherInfo info;
        info.TankStates.emplace();
        info.TankStates->push_back(state(playerId, 100, -4));
        info.TankStates->push_back(state(21, 100, 4));
        manager->NetworkService_OnGameplayOtherInfo(info);
        // The tank states alone do not start the mode: the start wait has to pass as well, and the
        // assertion below confirms that the manager is ready.
        engine->stepSeconds(GameplayManager::startWait);
        engine->step();
        ASSERT_TRUE(realtime->isInitialized());
        // Taken after the start wait, so the times in the tests count stamina and shell changes
        // from zero.
        started = platform::Engine::current().time();
    }
    void damageOf(int shellId, int damage) {
        auto shell = resources->getShellById(shellId);
        ASSERT_TRUE(shell);
        keptDamage.emplace_back(shell, static_cast<int>(shell->totalDamage));
        shell->totalDamage = damage;
    }
    // Runs the frames up to `t` seconds after the realtime mode began, never past it.
    void runTo(double t) {
        while (platform::Engine::current().time() + 1.0 / 60 <= started + t + 1e-9) engine->step();
    }
    // The fire button is blocked by an object laid over it, so an active cover means that no shot
    // can be fired.
    bool fireCovered() const { return realtime->realtimeDownPanel->enemyTurnButton->activeSelf(); }
    bool moveCovered() const { return realtime->realtimeDownPanel->leftButtonFrontImage->activeSelf(); }
    // Gives 0 while no shell is in hand, as in a room without weapons.
    int inHand() const { return realtime->currentWeapon ? realtime->currentWeapon->id : 0; }

    RealtimeGameplayManager* realtime = nullptr;
    double started = 0;
    std::vector<std::pair<std::shared_ptr<AbsShell>, int>> keptDamage;
};

TEST_F(RealtimeBattleTest, StaminaGatesTheFireButtonWhileTheShellInHandCycles) {
    damageOf(7, 90);  // costs 4 (4.5 cut)
    damageOf(9, 40);  // costs 2
    damageOf(12, 200); // costs 10
    startRealtime({7, 9, 12});
    EXPECT_EQ(realtime->getStaminaNeeded(resources->getShellById(7)), 4);
    EXPECT_EQ(realtime->getStaminaNeeded(nullptr), 0);
    EXPECT_EQ(inHand(), 7);
    EXPECT_EQ(tank(playerId)->selectedShell->id, 7);
    EXPECT_TRUE(fireCovered()) << "stamina starts at 3";
    // Stamina starts at 3 and gains 1 a second, so it reaches the cost of 4 at 1 s. The two looks
    // fall just before and just after.
    runTo(0.9);
    EXPECT_TRUE(fireCovered());
    runTo(1.1);
    EXPECT_FALSE(fireCovered());

    // The shell changes at 2, 4, 6 and 8 s and starts over after the third. At 4.1 s stamina is
    // about 7 and at 5.9 s about 9, both short of the 10 that shell 12 costs; shells 7 and 9 are
    // affordable by then.
    struct Sample {
        double at;
        int shell;
        bool covered;
    } samples[] = {{1.9, 7, false}, {2.1, 9, false}, {4.1, 12, true}, {5.9, 12, true}, {6.1, 7, false}, {8.1, 9, false}};
    for (const Sample& s : samples) {
        runTo(s.at);
        EXPECT_EQ(inHand(), s.shell) << s.at;
        EXPECT_EQ(tank(playerId)->selectedShell->id, s.shell) << s.at;
        EXPECT_EQ(fireCovered(), s.covered) << s.at;
    }
    // Without the cap stamina would stand at 12.5 here.
    runTo(9.5);
    EXPECT_FLOAT_EQ(realtime->stamina, 10) << "never above the cap";
    EXPECT_EQ(realtime->realtimeDownPanel->staminaText->text(), "10");
    // The slot labels keep their brackets in logical order.
    EXPECT_EQ(realtime->weaponLabel(resources->getShellById(7)), resources->getShellById(7)->shellName + "\n(4)");
}

TEST_F(RealtimeBattleTest, AFireSpendsStaminaAndTheEchoFreesTheMoveButtonsWithoutAnEndOfShotReport) {
    damageOf(7, 90);
    startRealtime({7});
    connect();
    // Too little: only the refusal sound.
    const float low = realtime->stamina;
    ASSERT_LT(low, 4);
    realtime->shootClicked();
    EXPECT_FLOAT_EQ(realtime->stamina, low);
    EXPECT_TRUE(realtime->bibSound && realtime->bibSound->isPlaying());
    EXPECT_FALSE(moveCovered());

    // Two seconds bring stamina to about 5, enough for one shot of 4.
    runTo(2);
    const float before = realtime->stamina;
    realtime->shootClicked();
    // No frame runs between the two readings, so refilling cannot blur the difference.
    EXPECT_FLOAT_EQ(realtime->stamina, before - 4);
    EXPECT_TRUE(moveCovered());
    auto shot = nextSent<ShootArgs>();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Weapon, 7);

    // The echo fires the shot where the tanks stand.
    TankController* own = tank(playerId);
    const platform::Vector2 at = own->transform().position();
    Shot echo;
    PlayerShot entry;
    entry.PlayerID = playerId;
    entry.Weapon = 7;
    entry.Power = 3000;
    entry.Angle = 45;
    // The echo names a place 3 to the right of the tank and 1 above it. In this mode the tank must
    // stay where it is, unlike the entry says.
    entry.Position = GameVector2(at.x + 3, at.y + 1);
    echo.shoots.emplace();
    echo.shoots->push_back(entry);
    server.sendMessage(0, echo);
    // The arrival of the echo frees the buttons while the shot is still under way, as the
    // unfinished flag below shows.
    ASSERT_TRUE(pump([&] { return !moveCovered(); }));
    EXPECT_EQ(own->transform().position(), at);
    EXPECT_FALSE(own->tankShotIsFinished);
    // The end of the shot is forced by hand, so the test does not depend on where the shell lands.
    own->setTankShotIsFinished(true, 0, manager->getRemainingTurnsCount());
    engine->stepSeconds(0.5);
    manager->SendShoot(1, 1, 1, 0, 0, 0); // a marker after anything the shot's end could send
    ASSERT_TRUE(nextSent<ShootArgs>());
    for (const auto& frame : unread) EXPECT_EQ(frame.as<ShotIsFinishedArgs>(), nullptr);
}

TEST_F(RealtimeBattleTest, BotsCycleThroughTheirMovesUntilTheyDie) {
    startRealtime({7});
    connect();
    TankController* bot = tank(21);
    bot->fixPosition(false); // on the ground, so a drive goes along it
    RealtimeBotsMoves moves;
    RealtimeBotMoveHelper helper;
    helper.BotId = 21;
    // A side of 1 drives right and -1 left, each for the seconds at the same index in MovesTime.
    helper.MovesSide = std::vector<std::int32_t>{1, -1};
    helper.MovesTime = std::vector<std::int32_t>{1, 1};
    moves.BotsMoves.emplace();
    moves.BotsMoves->push_back(helper);
    server.sendMessage(0, moves);
    ASSERT_TRUE(pump([&] { return static_cast<bool>(bot->realtimeBotMoveCor); }));
    // runTo counts from the start of the mode, so the moment the moves arrived is carried along as
    // an offset.
    const double t0 = platform::Engine::current().time() - started;
    const float x0 = bot->transform().position().x;
    // With a pause of 0.7 s after each drive the bot goes right from 0 to 1 s, left from 1.7 to
    // 2.7 s and right again from 3.4 s. The looks at 1.2 and 1.6 s both fall into the first pause.
    runTo(t0 + 1.2); // driven right for 1 s, now pausing 0.7 s
    const float right = bot->transform().position().x;
    EXPECT_GT(right, x0 + 0.3f * bot->tankSpeed);
    runTo(t0 + 1.6);
    EXPECT_FLOAT_EQ(bot->transform().position().x, right);
    runTo(t0 + 2.8); // driven left for 1 s
    const float back = bot->transform().position().x;
    EXPECT_LT(back, right - 0.3f * bot->tankSpeed);
    runTo(t0 + 4.0); // the cycle starts again to the right
    EXPECT_GT(bot->transform().position().x, back);
    // Dies in the middle of a drive that would last until 4.4 s, so a position that stays the same
    // proves that the cycle was cut off.
    bot->setHealth(0, false);
    engine->step();
    const float dead = bot->transform().position().x;
    runTo(t0 + 6);
    EXPECT_FLOAT_EQ(bot->transform().position().x, dead);
}

// Notes the start of a tank's death.
class DeathView : public platform::Component, public TankView {
public:
    int deaths = 0;
    void afterTankDeath() override { ++deaths; }
};

TEST_F(RealtimeBattleTest, SharedCutsCarryHealthAndArmorOnlyInTheRealtimeMode) {
    for (GameMode mode : {GameMode::Realtime, GameMode::WithStranger}) {
        SCOPED_TRACE(static_cast<int>(mode));
        startRealtime({7});
        // Both passes build the same realtime battle; changing the mode afterwards leaves it as
        // the one difference between them.
        details->gameMode = mode;
        auto* view = tank(21)->gameObject().addComponent<DeathView>();
        // The log goes on from one pass to the next, so the search below starts at the lines added
        // in this one.
        const size_t logged = log.lines.size();
        BroadcastDestructions cuts;
        cuts.TankStateWithPosAndRots.emplace();
        cuts.TankStateWithPosAndRots->push_back(state(playerId, 40, -4, 5));
        cuts.TankStateWithPosAndRots->push_back(state(21, 0, 4, 0));
        cuts.TankStateWithPosAndRots->push_back(state(77, 10)); // no such tank
        manager->NetworkService_OnBroadcastDestructions(cuts);
        const bool realtimeMode = mode == GameMode::Realtime;
        // Outside the realtime mode the states in the message are passed over: health and armor
        // keep their starting values, no death begins and the unknown id is not even looked up.
        EXPECT_FLOAT_EQ(tank(playerId)->health, realtimeMode ? 40 : 100);
        EXPECT_FLOAT_EQ(tank(playerId)->armor, realtimeMode ? 5 : 0);
        EXPECT_EQ(view->deaths, realtimeMode ? 1 : 0);
        const bool named = std::any_of(log.lines.begin() + static_cast<long>(logged), log.lines.end(),
                                       [](const std::string& l) { return l.find("No tank with id: 77") != std::string::npos; });
        EXPECT_EQ(named, realtimeMode);
        // The second pass starts a battle of its own, so the manager and the tanks of this one
        // have to go first.
        platform::destroy(&manager->gameObject());
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        engine->step();
    }
}

TEST_F(RealtimeBattleTest, ARoomWithoutWeaponsIsAClearErrorAndNothingFires) {
    startRealtime({});
    connect();
    EXPECT_TRUE(log.contains("The realtime battle has no weapons"));
    // By now stamina is about 6, so the cover stays because no shell is in hand and not for want
    // of stamina.
    runTo(3);
    EXPECT_TRUE(fireCovered());
    realtime->shootClicked();
    EXPECT_TRUE(realtime->bibSound->isPlaying());
    manager->SendShoot(1, 1, 1, 0, 0, 0);
    auto sent = nextSent<ShootArgs>();
    ASSERT_TRUE(sent);
    // A shot from the click would have been sent before the marker and been read in its place.
    EXPECT_EQ(sent->Power, 1) << "the only shot is the marker";
}

} // namespace
