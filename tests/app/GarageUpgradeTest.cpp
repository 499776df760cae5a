// The garage's part-upgrade rows against the test server: the row drawn for each part state, the
// upgrade -> timer -> claim road on the server's stepped clock, the skip by gems and the refusals.
#include "GarageFixture.h"

#include "data/Formulas.h"
#include "menu/GaragePanel.h"
#include "protocol/game/ShopMessages.h"

#include "platform/core/Time.h"

namespace {

using namespace common::duneforge;

// The helpers read a row as a player sees it, through its active button, its labels and its fill.
// They look nodes up again on each call, because a redraw may leave another button active.
class GarageUpgradeTest : public GarageFixture {
protected:
    // Hides the fixture's method of the same name, so each test here starts with settled bars and
    // can compare fills at once.
    void openGarage() {
        GarageFixture::openGarage();
        step(1.0); // the bars' tweens end
    }
    // A part that is neither ARMOR nor FUEL falls through to the motor's holder.
    platform::GameObject& row(TankPart part) {
        return part == TankPart::ARMOR ? *panel->shieldUpgradesHolder
               : part == TankPart::FUEL ? *panel->fuelUpgradesHolder
                                        : *panel->motorUpgradesHolder;
    }
    // The row's action button, null when it has none.
    platform::GameObject* button(TankPart part) {
        // The slot holds the button variants as children, and the first active one is taken as the
        // row's button. A row at its top level has none active, hence the null.
        platform::GameObject* slot = node(row(part), "Slot");
        for (platform::Transform* child : slot->transform().children())
            if (child->gameObject().activeSelf()) return &child->gameObject();
        return nullptr;
    }
    // The word "none" stands in for a null button, so a table row can expect no button and a
    // failed comparison prints a readable name.
    std::string buttonName(TankPart part) {
        platform::GameObject* b = button(part);
        return b ? b->name : "none";
    }
    float fill(TankPart part) { return node(row(part), "FillBar/Fill")->getComponent<platform::Image>()->fillAmount(); }
    // Waits for the part's reply: its busy indicator hides.
    bool replied(TankPart part) {
        // An indicator that is already hidden ends the wait at once, so call this only after a
        // press or a call that has shown it.
        platform::GameObject* loading = node(row(part), "Loading");
        return pump([loading] { return !loading->activeSelf(); });
    }
};

// The states are handed straight to setFiller, so each row is drawn without an upgrade having to
// run on the server.
TEST_F(GarageUpgradeTest, EachPartStateDrawsItsRowAndButton) {
    openGarage();
    // Level 25 is the top, so its armour is the full bar. Armour fills are fractions of this
    // value, while fuel fills are the level times four over 100.
    const float armorMax = props().getArmorByUpgradeIndex(25);
    struct Case {
        const char* name;
        TankPart part;
        int level;
        TankPartUpgradeState state;
        int playerLevel;
        std::string button, value, increment, price;
        float fill;
    };
    // Both tables are indexed by the step being left: costs[24] is the price of going from level
    // 24 to 25. The motor has its own table, and at level 12 it has made one step, so its next
    // price is motor[1].
    const auto& costs = config().tankUpgrade->upgradeCosts;
    const auto& motor = config().tankUpgrade->motorUpgradeCosts;
    // Fuel shows four points a level, so 24 reads 96 with 4 to gain, and 3 reads 12. The motor
    // moves in two halves: level 12 reads 50 with 50 to gain, level 25 reads 100. The READY row at
    // player level 19 shows that the level gate wins over a finished upgrade.
    const std::vector<Case> cases = {
        {"fuel at the top", TankPart::FUEL, 25, TankPartUpgradeState::NOT_STARTED, 30, "none", "100", "", "", 1},
        {"fuel one below", TankPart::FUEL, 24, TankPartUpgradeState::NOT_STARTED, 30, "UpgradeButton", "96", "4",
         std::to_string(costs[24].coins), 0.96f},
        {"motor after its first step", TankPart::MOTOR, 12, TankPartUpgradeState::NOT_STARTED, 30, "UpgradeButton", "50",
         "50", std::to_string(motor[1].coins), 0.5f},
        {"motor at the top", TankPart::MOTOR, 25, TankPartUpgradeState::NOT_STARTED, 30, "none", "100", "", "", 1},
        {"armour at the top", TankPart::ARMOR, 25, TankPartUpgradeState::NOT_STARTED, 30, "none", fmt::format("{}", armorMax), "",
         "", 1},
        {"armour one below", TankPart::ARMOR, 24, TankPartUpgradeState::NOT_STARTED, 30, "UpgradeButton",
         fmt::format("{}", props().getArmorByUpgradeIndex(24)),
         fmt::format("{}", props().getArmorByUpgradeIndex(25) - props().getArmorByUpgradeIndex(24)),
         std::to_string(costs[24].coins), props().getArmorByUpgradeIndex(24) / armorMax},
        {"below the gate, ready", TankPart::FUEL, 24, TankPartUpgradeState::READY, 19, "LockedButton", "96", "", "", 0.96f},
        {"claimable", TankPart::FUEL, 3, TankPartUpgradeState::READY, 8, "ReadyButton", "12", "", "", 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevel(c.playerLevel);
        // The conditional below yields the chosen field itself, not a copy, so one assignment
        // writes the case's level into the right part. The record must agree with the state passed
        // to setFiller.
        PlayerTankData& tank = *props().getPlayerCurrentTankData();
        (c.part == TankPart::FUEL ? tank.FuelLevel : c.part == TankPart::MOTOR ? tank.MotorLevel : tank.ArmorLevel) = c.level;
        panel->setFiller(TankPartState{c.part, c.level, c.state, platform::Time::utcNow()});
        // The fill moves by a tween, so it has to finish before the comparison to within 1e-4.
        step(1.0);
        EXPECT_EQ(buttonName(c.part), c.button);
        EXPECT_EQ(textOf(row(c.part), "Value"), c.value);
        EXPECT_NEAR(fill(c.part), c.fill, 1e-4);
        // Increment and price are looked up under the upgrade button, so they are checked only
        // where that button is the active one.
        if (c.button == "UpgradeButton") {
            EXPECT_EQ(textOf(*button(c.part), "Increment"), c.increment);
            EXPECT_EQ(textOf(*button(c.part), "Price"), c.price);
        }
        if (c.button == "LockedButton") {
            EXPECT_EQ(textOf(*button(c.part), "Label"), "نیاز به سطح " + std::to_string(costs[24].levelNeeded));
        }
    }
}

TEST_F(GarageUpgradeTest, APendingUpgradeShowsItsGemPriceTimerAndTheSamePriceToConfirm) {
    openGarage();
    // The level stays the record's own and only the state changes. The end time lies 90 seconds
    // ahead, which gives the timer a known start.
    panel->setFiller(TankPartState{TankPart::FUEL, record(0)->FuelLevel, TankPartUpgradeState::PENDING,
                                   platform::Time::utcNow() + platform::TimeSpan::fromSeconds(90)});
    // One frame is enough to draw the button, while a longer step would use up visible seconds of
    // the 90.
    step(1.0 / 60);
    // timeToGem is given the wait in milliseconds, so 90 seconds go in as 90000.
    const int price = Formulas::timeToGem(90000, config().tankUpgrade->tankUpgrades[0], config().timeToGemUnits);
    ASSERT_EQ(buttonName(TankPart::FUEL), "PendingButton");
    EXPECT_EQ(textOf(*button(TankPart::FUEL), "GemPrice"), std::to_string(price));
    // The timer's fields are not padded with zeros: 90 seconds read 0:1:30, and the 60 left after
    // the next wait read 0:1:0.
    EXPECT_EQ(textOf(*button(TankPart::FUEL), "Timer"), "0:1:30");
    elapse(30);
    EXPECT_EQ(textOf(*button(TankPart::FUEL), "Timer"), "0:1:0");
    EXPECT_EQ(textOf(*button(TankPart::FUEL), "GemPrice"), std::to_string(price)) << "the price is not refreshed";
    press(*button(TankPart::FUEL), "");
    EXPECT_TRUE(panel->areYouSurePanel->activeSelf());
    EXPECT_EQ(textOf(*panel->areYouSurePanel, "Window/MainText"), "همین حالا تحویل بگیر!");
    // The confirm window repeats the price drawn on the button for 90 seconds, although only 60
    // are left by now.
    EXPECT_EQ(textOf(*panel->areYouSurePanel, "Window/GemPrice/Label"), std::to_string(price));
    EXPECT_FALSE(shown(*panel->areYouSurePanel, "Window/CoinPrice"));
    press(*panel->areYouSurePanel, "Window/Cancel");
    EXPECT_FALSE(panel->areYouSurePanel->activeSelf());
    // Opening the window and cancelling it must not send a skip, otherwise gems could be spent
    // without a confirmation.
    EXPECT_EQ(receivedCount<SkipTankUpgradeByGemArgs>(), 0);
}

TEST_F(GarageUpgradeTest, AnUpgradeRunsOnTheServersClockAndIsClaimedOneLevelUp) {
    openGarage();
    const int level = record(0)->FuelLevel;
    const int coins = player().coin;
    // The price is indexed by the level before the upgrade, so it is read before anything is
    // pressed.
    const int price = config().tankUpgrade->upgradeCosts[static_cast<size_t>(level)].coins;
    ASSERT_EQ(buttonName(TankPart::FUEL), "UpgradeButton");
    press(*button(TankPart::FUEL), "");
    // The indicator has to be up straight after the press. Without this check the wait below could
    // pass on an indicator that never appeared.
    EXPECT_TRUE(shown(row(TankPart::FUEL), "Loading"));
    ASSERT_TRUE(replied(TankPart::FUEL));
    // The row redraws from the tank state the panel asks again after the start's reply.
    ASSERT_TRUE(pump([&] { return buttonName(TankPart::FUEL) == "PendingButton"; })) << buttonName(TankPart::FUEL);
    // The client's own balance and the server's account are checked apart, since either could be
    // charged without the other.
    EXPECT_EQ(player().coin, coins - price);
    EXPECT_EQ(server->accountOf(player().id)->Coin, coins - price);
    const auto* sent = lastReceived<StartTankUpgradeArgs>();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->TankID, 0);
    EXPECT_EQ(sent->Part, TankPart::FUEL);

    // The upgrade's time passes on both clocks: the timer asks again and the row offers the claim.
    const double wait = config().tankUpgrade->upgradeDurationStart / 1000.0 *
                        std::pow(config().tankUpgrade->upgradeDurationMultiply, level);
    // Counted before time moves, because the queue is already empty at this point. Only a higher
    // count together with an empty queue shows that a new question was asked and answered.
    const int asked = receivedCount<GetTankStateArgs>();
    // The wait grows by the multiplier for each level and is turned from milliseconds into
    // seconds. A start of 60000 with a factor of 2 would give level 3 a wait of 60 * 8 = 480
    // seconds. The extra second puts both clocks past the end.
    elapse(wait + 1);
    ASSERT_TRUE(pump([&] { return receivedCount<GetTankStateArgs>() > asked && panel->tankStateQueue().empty(); }));
    step(1.0 / 60);
    ASSERT_EQ(buttonName(TankPart::FUEL), "ReadyButton");
    press(*button(TankPart::FUEL), "");
    ASSERT_TRUE(replied(TankPart::FUEL));
    EXPECT_EQ(record(0)->FuelLevel, level + 1);
    EXPECT_EQ(buttonName(TankPart::FUEL), "UpgradeButton");
    EXPECT_TRUE(panel->wrenchAnimation->activeSelf());
    // The effect starts vfxDelay after the claim. The extra 0.1 carries over, so the next advance
    // by vfxTime ends just after the effect has hidden.
    advance(GaragePanel::vfxDelay + 0.1);
    EXPECT_TRUE(panel->vfxUpgrade->activeSelf());
    advance(GaragePanel::vfxTime);
    EXPECT_FALSE(panel->vfxUpgrade->activeSelf());

    // The server keeps the new level: a fresh tank-state reply shows it.
    record(0)->FuelLevel = 0;
    // The local level has just been wiped to 0. Switching the panel off and on makes it ask for
    // the tank's state again, so the level checked below comes from the reply.
    panel->gameObject().setActive(false);
    panel->gameObject().setActive(true);
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    EXPECT_EQ(record(0)->FuelLevel, level + 1);
}

TEST_F(GarageUpgradeTest, ASkipByGemsRaisesTheLevelAtOnceAndChargesTheRepliedGems) {
    openGarage();
    const int level = record(0)->ArmorLevel;
    press(*button(TankPart::ARMOR), "");
    ASSERT_TRUE(replied(TankPart::ARMOR));
    // Part of the wait has to pass, so that the server has less time to price than the button
    // showed.
    elapse(60);
    ASSERT_EQ(buttonName(TankPart::ARMOR), "PendingButton");
    const int shownPrice = std::stoi(textOf(*button(TankPart::ARMOR), "GemPrice"));
    const int gems = player().gem;
    // The first press only opens the confirm window, and its Confirm button sends the skip.
    press(*button(TankPart::ARMOR), "");
    press(*panel->areYouSurePanel, "Window/Confirm");
    EXPECT_FALSE(panel->areYouSurePanel->activeSelf());
    ASSERT_TRUE(replied(TankPart::ARMOR));
    const auto* skip = lastReceived<SkipTankUpgradeByGemArgs>();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->Part, TankPart::ARMOR);
    EXPECT_EQ(record(0)->ArmorLevel, level + 1);
    const int charged = gems - player().gem;
    EXPECT_GT(charged, 0);
    EXPECT_LE(charged, shownPrice) << "the server prices the shorter wait left";
    // The client must take the amount the server charged, not the price it displayed, or the two
    // balances would drift apart.
    EXPECT_EQ(server->accountOf(player().id)->Gem, player().gem);
    EXPECT_EQ(buttonName(TankPart::ARMOR), "UpgradeButton");
    EXPECT_TRUE(panel->wrenchAnimation->activeSelf());
}

TEST_F(GarageUpgradeTest, RefusalsShowThePanelTheirErrorCallsForAndHideTheBusyIndicator) {
    // The two numbers say how many times one refusal opens the coin or the gem panel, and failures
    // holds the messages it shows.
    struct Case {
        ErrorType error;
        int coins, gems;
        std::vector<std::string> failures;
    };
    // Only the general error shows the server's message. The ticket error is one these two
    // requests have no panel for, so it must merely end the busy state.
    const std::vector<Case> cases = {
        {ErrorType::NOT_ENOUGH_COIN, 1, 0, {}},
        {ErrorType::NOT_ENOUGH_GEM, 0, 1, {}},
        {ErrorType::GENERAL, 0, 0, {"ارتقا ممکن نیست"}},
        {ErrorType::NOT_ENOUGH_TICKET, 0, 0, {}},
    };
    openGarage();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.error));
        // A fresh hub clears the counts of the case before, so each case is compared from zero.
        hub = {};
        MenuHub::setCurrent(&hub);
        // Both requests are refused in turn with the same error, which is why the expectations
        // after the loop are doubled.
        for (bool skip : {false, true}) {
            server->setReply<StartTankUpgradeArgs>([c](const StartTankUpgradeArgs&) {
                StartTankUpgradeRes res;
                res.ErrorType = c.error;
                res.Message = "ارتقا ممکن نیست";
                return res;
            });
            server->setReply<SkipTankUpgradeByGemArgs>([c](const SkipTankUpgradeByGemArgs&) {
                SkipTankUpgradeByGemRes res;
                res.ErrorType = c.error;
                res.Message = "ارتقا ممکن نیست";
                return res;
            });
            const int coins = player().coin;
            // The panel's handlers are called directly, so no pending upgrade or confirm window is
            // needed to reach the skip.
            if (skip) panel->upgradeTankByGemClicked(TankPart::MOTOR);
            else panel->upgradeTankByCoin(TankPart::MOTOR);
            EXPECT_TRUE(shown(row(TankPart::MOTOR), "Loading"));
            ASSERT_TRUE(replied(TankPart::MOTOR)) << "a refusal without a part state hides its part's indicator";
            EXPECT_EQ(player().coin, coins);
        }
        EXPECT_EQ(hub.notEnoughCoins, 2 * c.coins);
        EXPECT_EQ(hub.notEnoughGems, 2 * c.gems);
        std::vector<std::string> twice = c.failures;
        twice.insert(twice.end(), c.failures.begin(), c.failures.end());
        EXPECT_EQ(hub.failures, twice);
    }
}

TEST_F(GarageUpgradeTest, TankStateRepliesAreFiledUnderTheTanksTheyAnswer) {
    openGarage();
    // Each tank's parts stand at a level of their own.
    server->setReply<GetTankStateArgs>([](const GetTankStateArgs& ask) {
        // The level is 3 plus the tank's number, so tank 1 answers 4 and tank 2 answers 5. A reply
        // filed under the wrong tank shows up as a wrong number.
        GetTankStateRes res;
        res.TankPartStates.emplace();
        for (TankPart part : {TankPart::ARMOR, TankPart::FUEL, TankPart::MOTOR})
            res.TankPartStates->push_back(TankPartState{part, 3 + ask.TankID, TankPartUpgradeState::NOT_STARTED, {}});
        return res;
    });
    setLevel(20);
    const int tank0Fuel = record(0)->FuelLevel;
    // Both moves are made before any frame runs, so two questions wait at once and a reply could
    // be mistaken for the shown tank's.
    panel->NextTank(); // tank 1, owned
    panel->NextTank(); // tank 2, not owned
    ASSERT_EQ(panel->tankStateQueue().size(), 2u);
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    step(1.0 / 60);
    EXPECT_EQ(record(1)->FuelLevel, 4);
    EXPECT_EQ(record(1)->ArmorLevel, 4);
    EXPECT_EQ(record(0)->FuelLevel, tank0Fuel);
    // A reply for a tank the player does not own must not create a record for it. Its level 5
    // still reaches the row as 5 * 4 = 20.
    EXPECT_EQ(record(2), nullptr);
    EXPECT_EQ(textOf(*button(TankPart::FUEL), "Label"), "نیاز به خرید تانک");
    EXPECT_EQ(textOf(row(TankPart::FUEL), "Value"), "20") << "the shown tank's reply level";
}

} // namespace
