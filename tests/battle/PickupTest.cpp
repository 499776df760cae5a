/*
 * Checks a battle's two pickups, the loot box and the damage doubler, from the turn they are
 * placed to what the taker gains. The tests hand the manager a plan of records, each with its own
 * turn, then send turn numbers that count down; a record is placed when its turn comes and its
 * place is free. Taking a box is checked from both ends: the report the client sends when a shell
 * touches it, and the answer that credits shells and coins and sends icons to the taker.
 * startWithPickups has to come first, since it builds the battle that the rest acts on.
 */
#include "BattleFixture.h"

#include "battle/InGameLootbox.h"
#include "battle/PickupTemplates.h"
#include "battle/ShellTankLink.h"
#include "shells/ShellScript.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

class PickupTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The box needs both this switch and the event flag that startWithPickups sets. The
        // doubler still comes when either one is off.
        resources->gameDetails.enableIgl = true;
        // The turn of placing counts as one of the four: a pickup of turn 13 lies there on 13, 12,
        // 11 and 10 and is gone on 9.
        resources->gameDetails.iglTurnsToRemain = 4;
        resources->gameDetails.dDTurnsToRemain = 4;
    }

    // Two types bear this name: the record in common::duneforge and the component in the global
    // namespace. The using directive makes the bare name ambiguous, so both are written with their
    // full path.
    static ::common::duneforge::InGameLootbox box(int turn, float x = 0, float y = 3) {
        ::common::duneforge::InGameLootbox b;
        b.Turn = turn;
        b.Position = GameVector2(x, y);
        return b;
    }
    static DamageDoubler doubler(int turn, float x = 2, float y = 3) {
        DamageDoubler d;
        d.Turn = turn;
        d.Position = GameVector2(x, y);
        return d;
    }
    // The handler is called directly, so a test needs no connection for it. An empty list still
    // arrives as a present, empty field and not as a missing one.
    void plan(std::vector<::common::duneforge::InGameLootbox> boxes, std::vector<DamageDoubler> doublers) {
        GameplayOtherInfo info;
        info.screenSizeX = 0;
        info.InGameLootbox.emplace(boxes.begin(), boxes.end());
        info.DamageDoubler.emplace(doublers.begin(), doublers.end());
        manager->NetworkService_OnGameplayOtherInfo(info);
    }
    void startWithPickups() {
        RoomData r = room(1, -1);
        GameplayEventData event;
        event.IsInGameLootboxEnabled = true;
        r.gameplayEventData = event;
        startBattle(r);
    }
    // Both tanks are repeated unharmed at their places, so the turn number is what changes between
    // two calls. One frame runs before the test looks at the result.
    void turn(int number) {
        manager->NetworkService_OnTurnChanged(turnChanged(-1, number, {state(playerId, 100, -4), state(21, 100, 4)}));
        engine->step();
    }
    // The plan turn of the shown box (0 when none).
    int shownBox() const {
        if (!manager->createdInGameLootbox) return 0;
        auto* c = manager->createdInGameLootbox->getComponentInChildren<::InGameLootbox>();
        // A box object without its component gives -1, so a wrongly built box cannot pass for an
        // absent one.
        return c ? c->inGameLootbox.Turn : -1;
    }
    // The object is tested first, so a turn number that outlives its doubler does not count as
    // shown.
    int shownDoubler() const { return manager->createdDamageDoubler ? manager->createdDamageDoublerTurn : 0; }

    // The order is the one findObjectsOfType returns. The icon test compares by index and so
    // relies on it running from left to right.
    std::vector<platform::GameObject*> icons() const {
        std::vector<platform::GameObject*> out;
        for (platform::Canvas* c : platform::findObjectsOfType<platform::Canvas>())
            if (c->gameObject().name == "ShellCount") out.push_back(&c->gameObject());
        return out;
    }
};

TEST_F(PickupTest, PickupsArePlacedAtTheirTurnAndExpireByTheirOwnTurn) {
    startWithPickups();
    // The box of 16 comes while the box of 18 lies there: it is never shown. The box of 13 stays its
    // full four turns although 12 + 4 is the turn of that skipped record.
    plan({box(18, -1, 3), box(16), box(13, 1.5f, 2)}, {doubler(19), doubler(15), doubler(12)});
    // Box 18 holds its place through 15, so 14 is empty until box 13 comes. Doubler 19 holds
    // through 16 and makes way just as 15 is due; doubler 15 holds through 12, so the record of 12
    // finds the place taken and turn 11 shows nothing.
    struct Row {
        int turn, box, doubler;
    } rows[] = {
        {20, 0, 0},   {19, 0, 19},  {18, 18, 19}, {17, 18, 19}, {16, 18, 19}, {15, 18, 15},
        {14, 0, 15},  {13, 13, 15}, {12, 13, 15}, {11, 13, 0},  {10, 13, 0},  {9, 0, 0},
    };
    for (const Row& row : rows) {
        // The rows must run in this order, because each one builds on the pickups the turn before
        // left behind.
        turn(row.turn);
        EXPECT_EQ(shownBox(), row.box) << "turn " << row.turn;
        EXPECT_EQ(shownDoubler(), row.doubler) << "turn " << row.turn;
        if (row.box == 13) {
            EXPECT_EQ(manager->createdInGameLootbox->transform().position(), (platform::Vector2{1.5f, 2}));
        }
    }
    // The manager's reference is already empty on turn 9. The search by name looks past the
    // manager for the object itself, which lingers for a moment.
    engine->stepSeconds(0.6);
    EXPECT_EQ(platform::GameObject::find("InGameLootbox"), nullptr) << "removed boxes are gone half a second later";
}

TEST_F(PickupTest, TutorialTrainingAndTheSwitchesGateThePickups) {
    struct Case {
        const char* name;
        bool tutorial;
        GameMode mode;
        bool eventFlag, enableIgl;
        // Expected result: training stops the box but not the doubler, while the tutorial stops
        // both, although its mode is training too.
        bool box, doubler;
    } cases[] = {
        {"stranger", false, GameMode::WithStranger, true, true, true, true},
        {"training", false, GameMode::Training, true, true, false, true},
        {"tutorial", true, GameMode::Training, true, true, false, false},
        {"event off", false, GameMode::WithStranger, false, true, false, true},
        {"igl off", false, GameMode::WithStranger, true, false, false, true},
    };
    startWithPickups();
    for (const Case& c : cases) {
        // The switches change in the middle of one running battle, so they have to be read when
        // the plan or the turn arrives, not just once at the start.
        manager->isTutorial = c.tutorial;
        details->gameMode = c.mode;
        details->currentEventData.IsInGameLootboxEnabled = c.eventFlag;
        resources->gameDetails.enableIgl = c.enableIgl;
        plan({box(15)}, {doubler(15)});
        turn(15);
        EXPECT_EQ(shownBox() != 0, c.box) << c.name;
        EXPECT_EQ(shownDoubler() != 0, c.doubler) << c.name;
        // Each case plans turn 15 again. A pickup left over from the case before would make a
        // closed gate look open, so both are destroyed and a frame clears them away.
        if (manager->createdInGameLootbox) platform::destroy(manager->createdInGameLootbox.get());
        if (manager->createdDamageDoubler) platform::destroy(manager->createdDamageDoubler.get());
        engine->step();
    }
}

TEST_F(PickupTest, ABoxReportsOnceForTheShooterHoweverOftenProjectilesPassIt) {
    startWithPickups();
    connect();
    plan({box(18, 0, 2)}, {});
    turn(18);
    ASSERT_EQ(shownBox(), 18);
    // The shooter is the other tank, not the local one, so the PlayerID of 21 in the report proves
    // that it names whoever fired.
    ShellTank* shooter = ShellTankLink::of(*tank(21));
    auto kind = resources->getShellById(1);
    ASSERT_TRUE(shooter && kind);
    auto projectile = [&](const char* name, bool shell) {
        auto* p = platform::GameObject::create(name);
        p->transform().setPosition({-3, 2});
        // Without gravity the body stays at height 2, the height of the box.
        p->addComponent<platform::Rigidbody2D>()->setGravityScale(0);
        p->addComponent<platform::CircleCollider2D>()->setRadius(0.1f);
        if (shell) ShellScript::attach(*p, kind, shooter);
        return p;
    };
    // Each flies through the box and back, so it passes the trigger twice; a plain body is no
    // projectile.
    for (auto [name, shell] : {std::pair{"Stone", false}, {"Shell 101", true}, {"Shell 102", true}}) {
        // The reference turns false if the flight destroys the object; the second pass would then
        // go untested.
        platform::Ref<platform::GameObject> p = projectile(name, shell);
        // 15 units a second for 0.4 s is 6 units: from x = -3 through the box at 0 to x = 3, and
        // then the same way back.
        p->getComponent<platform::Rigidbody2D>()->setVelocity({15, 0});
        engine->stepSeconds(0.4);
        ASSERT_TRUE(p) << name;
        p->getComponent<platform::Rigidbody2D>()->setVelocity({-15, 0});
        engine->stepSeconds(0.4);
        ASSERT_TRUE(p) << name;
        platform::destroy(p.get());
        engine->step();
    }
    manager->SendShoot(1, 100, 45, 0, 0, 0); // a marker after everything the box could have sent
    auto report = nextSent<TakeInGameLootboxArgs>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Turn, 18);
    EXPECT_EQ(report->PlayerID, 21);
    ASSERT_TRUE(nextSent<ShootArgs>());
    // Frames passed over while waiting for the marker are kept in `unread`, so a second report
    // sent before it would show up here.
    for (const auto& frame : unread) EXPECT_EQ(frame.as<TakeInGameLootboxArgs>(), nullptr);
}

TEST_F(PickupTest, TheLocalTakerGetsItsShellsUpToTheRoundCap) {
    startWithPickups();
    auto held = resources->getShellById(2);
    auto fresh = resources->getShellById(6);
    ASSERT_TRUE(held && fresh);
    // The caps are changed on the shell objects themselves, so the old values are kept and put
    // back at the end.
    const int keptHeld = held->countInRound, keptFresh = fresh->countInRound;
    held->countInRound = 3;
    fresh->countInRound = 4;
    const int cap = 3;
    // This refers to the player's live list, so the checks below see what the handler changed.
    auto& shells = props->getPlayer().inGameShellCounts;
    shells = {ShellCount(held, cap - 1)};
    InGameLootboxTaken taken;
    taken.PlayerID = playerId;
    taken.Position = GameVector2(0, 3);
    Lootbox loot;
    loot.Coin = 7;
    loot.Weapons.emplace();
    // The player holds 2 and gets 5 more; the sum of 7 is cut to the cap of 3.
    loot.Weapons->insert(2, cap + 2);
    // Shell 6 is not held yet, so a new entry is added, and its 1000 is cut to that shell's own
    // cap of 4.
    loot.Weapons->insert(6, 1000);
    taken.Lootbox = loot;
    const int coins = props->getPlayer().coin;
    manager->NetworkService_OnInGameLootboxTaken(taken);
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_EQ(shells[0].count, cap);
    EXPECT_EQ(shells[1].shell, fresh);
    EXPECT_EQ(shells[1].count, 4);
    EXPECT_EQ(props->getPlayer().coin, coins + 7);

    // Another player's box credits nothing here.
    taken.PlayerID = 21;
    manager->NetworkService_OnInGameLootboxTaken(taken);
    EXPECT_EQ(shells[0].count, cap);
    EXPECT_EQ(props->getPlayer().coin, coins + 7);
    held->countInRound = keptHeld;
    fresh->countInRound = keptFresh;
}

TEST_F(PickupTest, IconsSpreadBelowTheBoxInsideTheScreenAndFlyToTheTaker) {
    startWithPickups();
    turn(20);
    const float half = manager->halfOfScreenSize.x;
    ASSERT_GT(half, 5);
    // The icons stand 1.8 apart, centred on the box. With the box 0.5 inside the left edge the row
    // would start 1.3 outside the screen, so the whole row shifts until its first icon is 1.5
    // inside; the spacing stays.
    struct Case {
        float x;
        std::vector<float> expected;
    } cases[] = {
        {0, {-1.8f, 0, 1.8f}},
        {-half + 0.5f, {-half + 1.5f, -half + 3.3f, -half + 5.1f}}, // the left icon 1.5 inside the edge
        {half - 0.5f, {half - 5.1f, half - 3.3f, half - 1.5f}},
    };
    for (const Case& c : cases) {
        InGameLootboxTaken taken;
        taken.PlayerID = 21;
        taken.Position = GameVector2(c.x, 3);
        Lootbox loot;
        loot.Weapons.emplace();
        // Each count equals its shell id, so the label "8" on the third icon shows that both the
        // order and the count are right.
        for (int id : {2, 6, 8}) loot.Weapons->insert(id, id);
        taken.Lootbox = loot;
        manager->NetworkService_OnInGameLootboxTaken(taken);
        engine->stepSeconds(1.3);
        auto row = icons();
        ASSERT_EQ(row.size(), 3u);
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_NEAR(row[i]->transform().position().x, c.expected[i], 1e-4) << c.x << " icon " << i;
            EXPECT_NEAR(row[i]->transform().position().y, 2, 1e-4);
        }
        auto* label = row[2]->transform().getChild(2)->getChild(0)->gameObject().getComponent<platform::Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "8");
        // The last icon leaves first, towards the taker's tank.
        platform::Ref<platform::GameObject> last = row[2], firstIcon = row[0];
        const platform::Vector2 target = tank(21)->transform().position();
        const float before = platform::Vector2::distance(last->transform().position(), target);
        // Counted from the taking, the checks fall at 1.3 s (row spread), 3.0 s (last icon more
        // than halfway), 3.2 s (last icon gone, first still there) and 4.4 s (row empty).
        engine->stepSeconds(1.7);
        ASSERT_TRUE(last);
        EXPECT_LT(platform::Vector2::distance(last->transform().position(), target), before / 2);
        EXPECT_NEAR(firstIcon->transform().position().x, c.expected[0], 1e-4);
        engine->stepSeconds(0.2);
        EXPECT_FALSE(last);
        EXPECT_TRUE(firstIcon);
        engine->stepSeconds(1.2);
        // icons() searches the whole scene, so the next case would count leftovers from this one.
        EXPECT_TRUE(icons().empty());
    }
}

} // namespace
