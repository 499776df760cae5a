// The garage's tank carousel, skins and purchases, and the battle tab's carousel, against the test server.
#include "GarageFixture.h"

#include "menu/BattlePanel.h"
#include "menu/GaragePanel.h"
#include "protocol/game/ShopMessages.h"
#include "screens/GarageTank.h"

namespace {

using namespace common::duneforge;

// Checks which tank or skin becomes current, which is only previewed, and what a purchase changes
// on both sides. Tests call the panel or press its buttons, look at the local record at once, and
// pump for the message or reply that follows. The account starts with tanks 0 and 1, 20000 coins,
// 300 gems and level 8, and the expected prices and locks follow from that. The last test does the
// same for the battle tab, whose carousel holds owned tanks only.
class GarageTanksTest : public GarageFixture {
protected:
    platform::GameObject& skinButton(int i) { return panel->skinBtnsParent->transform().getChild(i)->gameObject(); }
    // Gives -1 when no tank is shown, which matches no tank id, so a comparison fails instead of
    // reading a null pointer.
    int shownTankId() { return panel->currentShowingTank ? panel->currentShowingTank->id : -1; }
    // Waits until the garage's purchase has its reply.
    bool purchaseAnswered() { return pump([this] { return !panel->purchaseWaiting(); }); }
};

TEST_F(GarageTanksTest, TheCarouselWrapsAndMakesOwnedOrFreeTanksCurrent) {
    openGarage();
    setLevel(20); // no tank is level-locked
    // Five tanks from the configuration file and the sixth that the fixture adds.
    ASSERT_EQ(panel->allTanks.size(), 6u);
    EXPECT_EQ(shownTankId(), 0);
    panel->PrevTank();
    EXPECT_EQ(panel->currentTankIndex, 5) << "back from the first wraps to the last";
    panel->NextTank();
    EXPECT_EQ(panel->currentTankIndex, 0) << "on from the last wraps to the first";

    struct Case {
        int index;
        bool current;
        std::string price;
        bool gemIcon;
    };
    const std::vector<Case> cases = {
        {1, true, "", false},          // owned
        {2, false, "x 250", true},     // priced in gems only
        {3, false, "x 15000", false},  // priced in coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Taken anew for each case, since the hub's counter runs on. Showing an owned tank must
        // add one refresh and a preview none.
        const int refreshes = hub.armoryRefreshes;
        panel->ShowTank(c.index);
        EXPECT_EQ(shownTankId(), c.index);
        EXPECT_EQ(player().currentTankId == c.index, c.current);
        EXPECT_EQ(hub.armoryRefreshes, refreshes + (c.current ? 1 : 0));
        EXPECT_EQ(panel->tankPurchaseBtn->activeSelf(), !c.current);
        if (!c.current) {
            EXPECT_EQ(textOf(*panel->tankPurchaseBtn, "Price"), c.price);
            EXPECT_EQ(shown(*panel->tankPurchaseBtn, "GemIcon"), c.gemIcon);
            EXPECT_EQ(shown(*panel->tankPurchaseBtn, "CoinIcon"), !c.gemIcon);
        }
    }
    ASSERT_TRUE(pump([this] { return lastReceived<ChangeTankArgs>() != nullptr; }));
    // Tanks 2 and 3 were shown afterwards but only previewed, so the server must not have been
    // told of them.
    EXPECT_EQ(lastReceived<ChangeTankArgs>()->TankID, 1);

    // Opening the garage again shows the current tank, wherever the carousel was left.
    tab->setActive(false);
    // The carousel was left on tank 3 with its price showing. Closing hides that button, and
    // reopening goes back to tank 1, the current one.
    EXPECT_FALSE(panel->tankPurchaseBtn->activeSelf());
    tab->setActive(true);
    EXPECT_EQ(shownTankId(), 1);
}

TEST_F(GarageTanksTest, ALevelLockedTankOnlyShowsItsLevel) {
    openGarage(); // level 8
    panel->ShowTank(4);
    EXPECT_TRUE(panel->levelLockUI->activeSelf());
    // Tank 4 needs level 15 and the account has 8. The lock takes the place of the price, and tank
    // 0 stays current.
    EXPECT_EQ(textOf(*panel->levelLockUI, "Label"), " برس به سطح 15");
    EXPECT_FALSE(panel->tankPurchaseBtn->activeSelf());
    EXPECT_EQ(player().currentTankId, 0);
}

TEST_F(GarageTanksTest, SkinButtonsShowSelectionPricesAndLocks) {
    openGarage(); // tank 0, skins 0 and 1 bought, 1 selected; level 8
    auto& skins = GameResourcesHolder::instance->gameDetails.tanks[0].skins;
    // Goes into the live configuration after the garage has drawn its buttons, so they are set
    // again below. Unlock level 12 is above the account's 8, which makes this the level-locked
    // case.
    skins.push_back(TankSkin{.id = 3, .spriteName = "Tank0_Gold", .cost = {0, 90, 0}, .unlockLevel = 12});
    panel->SetTankSkinBtns(skins, 0);
    struct Case {
        int index;
        bool selected, lock, priceTag, levelLock;
        std::string label;
    };
    // Skin 0 is bought, 1 is bought and selected, 2 is for sale and 3 is level-locked. The last
    // one has a cost too, but its level label replaces the price tag.
    const std::vector<Case> cases = {
        {0, false, false, false, false, ""},
        {1, true, false, false, false, ""},
        {2, false, true, true, false, "x 60"},
        {3, false, true, false, true, " برس به سطح 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        platform::GameObject& b = skinButton(c.index);
        EXPECT_TRUE(b.activeSelf());
        EXPECT_EQ(shown(b, "Inner/Selected"), c.selected);
        EXPECT_EQ(shown(b, "Inner/Lock"), c.lock);
        EXPECT_EQ(shown(b, "PriceTag"), c.priceTag);
        EXPECT_EQ(shown(b, "LevelLock"), c.levelLock);
        if (c.priceTag) {
            EXPECT_EQ(textOf(b, "PriceTag/Price"), c.label);
            EXPECT_TRUE(shown(b, "PriceTag/GemIcon"));
        }
        if (c.levelLock) {
            EXPECT_EQ(textOf(b, "LevelLock"), c.label);
        }
    }

    // A tank the player does not own: only its skin 0 counts as bought, the others are locked.
    panel->SetTankSkinBtns(GameResourcesHolder::instance->gameDetails.tanks[2].skins, 2);
    EXPECT_FALSE(shown(skinButton(0), "Inner/Lock"));
    EXPECT_TRUE(shown(skinButton(0), "Inner/Selected"));
    EXPECT_TRUE(shown(skinButton(1), "Inner/Lock"));

    // A level-locked skin is only previewed.
    panel->SetTankSkinBtns(skins, 0);
    press(skinButton(3), "Inner/Image");
    EXPECT_EQ(record(0)->CurrentSkin, 1);
    // A bought one is chosen and the server told.
    press(skinButton(0), "Inner/Image");
    // The record changes at once, without waiting for the server, whose message is only checked
    // afterwards.
    EXPECT_EQ(record(0)->CurrentSkin, 0);
    EXPECT_TRUE(shown(skinButton(0), "Inner/Selected"));
    EXPECT_FALSE(shown(skinButton(1), "Inner/Selected"));
    ASSERT_TRUE(pump([this] { return lastReceived<ChangeTankSkinArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<ChangeTankSkinArgs>()->SkinID, 0);
}

TEST_F(GarageTanksTest, ATankIsBoughtOnceTheServerAgrees) {
    openGarage();
    setLevel(20);
    // Kept so that the cost is checked as a difference: 300 gems less 250 leaves 50.
    const int gems = player().gem;
    panel->ShowTank(2); // 250 gems
    // An empty path presses the button object itself. No step runs between the two presses, so the
    // second surely falls before the reply.
    press(*panel->tankPurchaseBtn, "");
    press(*panel->tankPurchaseBtn, ""); // while the first waits
    EXPECT_TRUE(hub.loadingShown());
    ASSERT_TRUE(purchaseAnswered());
    EXPECT_EQ(receivedCount<BuyTankArgs>(), 1) << "a second purchase waits for the first reply";
    EXPECT_FALSE(hub.loadingShown());
    EXPECT_FALSE(panel->tankPurchaseBtn->activeSelf());
    EXPECT_EQ(player().currentTankId, 2);
    EXPECT_EQ(player().gem, gems - 250);
    // The server's own account must have paid the same amount, or the two balances would drift
    // apart.
    EXPECT_EQ(server->accountOf(player().id)->Gem, gems - 250);
    ASSERT_NE(record(2), nullptr);
    // A new tank comes with its skin 0 and no other.
    EXPECT_EQ(record(2)->PlayerBoughtSkins, std::vector<std::int32_t>{0});
    // Previewing the unowned tank refreshed nothing, so the single refresh comes from the purchase
    // making it current.
    EXPECT_EQ(hub.armoryRefreshes, 1);
    ASSERT_TRUE(pump([this] { return lastReceived<ChangeTankArgs>() && lastReceived<ChangeTankArgs>()->TankID == 2; }));
    // The upgrade rows are rebuilt from the tank's state, so they can be checked only once that
    // reply is in.
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    EXPECT_EQ(panel->fuelUpgradesHolder->transform().find("Slot")->getChild(0)->gameObject().name, "UpgradeButton")
        << "the rows now offer upgrades";

    // Too few coins: the shortage panel before any request.
    panel->ShowTank(3);
    // Only the client's balance is lowered; the server still has enough. That shows the check is
    // made locally, before anything is sent.
    player().coin = 100;
    press(*panel->tankPurchaseBtn, "");
    EXPECT_EQ(hub.notEnoughCoins, 1);
    EXPECT_EQ(receivedCount<BuyTankArgs>(), 1);

    // The server refuses: its message, and nothing changes here.
    player().coin = 20000;
    // Replaces the server's handling of this request. Only the message is filled in, and the panel
    // takes a reply without a positive result as a refusal.
    server->setReply<BuyTankArgs>([](const BuyTankArgs&) {
        BuyTankRes res;
        res.Message = "فروش این تانک بسته است";
        return res;
    });
    press(*panel->tankPurchaseBtn, "");
    ASSERT_TRUE(purchaseAnswered());
    EXPECT_EQ(hub.failures, std::vector<std::string>{"فروش این تانک بسته است"});
    EXPECT_EQ(record(3), nullptr);
    EXPECT_EQ(player().coin, 20000);
}

TEST_F(GarageTanksTest, ASkinIsBoughtFromItsPriceTag) {
    openGarage();
    setLevel(20);
    const int gems = player().gem;
    press(skinButton(2), "Inner/Image"); // 60 gems, not bought
    EXPECT_EQ(record(0)->CurrentSkin, 1) << "a priced skin is only previewed";
    // The price tag starts the purchase, while the picture above only previews. The second press
    // must be dropped while the first is waiting.
    press(skinButton(2), "PriceTag");
    press(skinButton(2), "PriceTag"); // while the first waits
    // Skin 0 is already bought, so this choice takes effect during the wait. The reply must still
    // apply to skin 2, the one that was paid for, and make it current.
    press(skinButton(0), "Inner/Image"); // another skin chosen meanwhile
    ASSERT_TRUE(purchaseAnswered());
    EXPECT_EQ(receivedCount<BuyTankSkinArgs>(), 1);
    const auto* bought = lastReceived<BuyTankSkinArgs>();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->TankID, 0);
    EXPECT_EQ(bought->TankSkinID, 2);
    EXPECT_EQ(record(0)->CurrentSkin, 2);
    // The new skin is added to the ones already bought, and only once despite the double press.
    EXPECT_EQ(record(0)->PlayerBoughtSkins, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(player().gem, gems - 60);
    EXPECT_EQ(server->accountOf(player().id)->Gem, gems - 60);
    EXPECT_TRUE(shown(skinButton(2), "Inner/Selected"));
    EXPECT_FALSE(shown(skinButton(2), "Inner/Lock"));
    EXPECT_FALSE(shown(skinButton(2), "PriceTag"));
    EXPECT_FALSE(shown(skinButton(1), "Inner/Selected"));
    ASSERT_TRUE(pump([this] { return lastReceived<ChangeTankSkinArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<ChangeTankSkinArgs>()->SkinID, 2);

    // A priced skin of a tank the player does not own asks to buy the tank first.
    panel->ShowTank(2);
    press(skinButton(1), "Inner/Image");
    press(skinButton(1), "PriceTag");
    EXPECT_EQ(hub.failures, std::vector<std::string>{"ابتدا باید تانک را بخرید!"});
    // Still the one request from before, so the panel refuses this purchase without asking the
    // server.
    EXPECT_EQ(receivedCount<BuyTankSkinArgs>(), 1);
}

TEST_F(GarageTanksTest, TheBattleTabPagesOwnedTanksWithAGarageSlot) {
    platform::GameObject* carousel = openLayout("Screens/Menu/BattleCarousel");
    ASSERT_NE(carousel, nullptr);
    auto* battle = carousel->getComponent<BattlePanel>();
    // Two of six tanks are owned, which leaves room for a garage slot beside them.
    ASSERT_EQ(battle->playerTanks.size(), 2u); // 2 of 6
    EXPECT_EQ(battle->currentTankIndex, 0);
    ASSERT_TRUE(battle->createdTank);
    auto* model = battle->createdTank->getComponent<GarageTank>();
    // The scale is set on the model's first child, not on the created object itself.
    EXPECT_EQ(battle->createdTank->transform().getChild(0)->localScale().x, model->scaleInBattleTab);

    // Next: tank 1, the garage slot, tank 0 again; back: the slot, tank 1.
    const std::vector<std::pair<bool, int>> steps = {{true, 1}, {true, 2}, {true, 0}, {false, -1}, {false, 1}, {false, 0}};
    for (const auto& [next, index] : steps) {
        SCOPED_TRACE(index);
        next ? battle->NextTank() : battle->PrevTank();
        EXPECT_EQ(battle->currentTankIndex, index);
        const bool slot = index < 0 || index >= 2;
        EXPECT_EQ(battle->garagrBtn->activeSelf(), slot);
        // The slot shows no model, so the previous tank's has to be gone.
        EXPECT_EQ(battle->createdTank.get() != nullptr, !slot);
        if (!slot) {
            EXPECT_EQ(player().currentTankId, battle->playerTanks[static_cast<size_t>(index)].TankID);
        }
    }
    // One message for the tank shown on opening and four for the steps that land on a tank; the
    // two stops at the slot send none.
    ASSERT_TRUE(pump([this] { return receivedCount<ChangeTankArgs>() >= 5; }));

    // With every tank owned there is no slot; with none, nothing is shown.
    battle->playerTanks.resize(6);
    // Six owned tanks match the six in the configuration, so index 5 is followed directly by 0,
    // and the way back wraps just as directly.
    for (int i = 0; i < 6; ++i) battle->playerTanks[static_cast<size_t>(i)].TankID = i;
    battle->ShowTank(5);
    battle->NextTank();
    EXPECT_EQ(battle->currentTankIndex, 0);
    battle->PrevTank();
    EXPECT_EQ(battle->currentTankIndex, 5);
    // With an empty list both calls must return before indexing it, so the index stays at the 5
    // reached before.
    battle->playerTanks.clear();
    battle->NextTank();
    battle->ShowTank(0);
    EXPECT_EQ(battle->currentTankIndex, 5);
}

} // namespace
