// The armory tab against the test server: the order of the list, buying one shell, and the sync with
// the server's resources when the tab closes.
#include "GarageFixture.h"

#include "menu/ArmoryPanel.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/ShopMessages.h"
#include "screens/RedDotNotifScript.h"

namespace {

using namespace common::duneforge;

// Opens the tab and reads back what it displays. The tests edit the loaded game config in place
// and call rebuild() to make the panel take the change up; rebuild() also refills ids, which
// entries() needs to name the cards.
class ArmoryTest : public GarageFixture {
protected:
    void openArmory() {
        tab = openLayout("Screens/Menu/ArmoryTab");
        ASSERT_NE(tab, nullptr);
        armory = tab->getComponent<ArmoryPanel>();
        ASSERT_NE(armory, nullptr);
        step(1.0 / 60);
    }
    // The list's entries by kind: "own" / "common" for the separators, the shell id for a card, "end" for the filler.
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        size_t card = 0;
        // Cards are matched to ids by position, so inactive children are skipped without using up
        // an id. If the panel shows more cards than there are ids, at() throws and the test fails
        // instead of reading past the end.
        for (platform::Transform* child : armory->shellPanelsHolder->transform().children()) {
            const std::string& name = child->gameObject().name;
            if (!child->gameObject().activeSelf()) continue;
            if (name == "SpecialSeparator") out.push_back("own");
            else if (name == "CommonSeparator") out.push_back("common");
            else if (name == "EmptyPanel") out.push_back("end");
            else out.push_back(std::to_string(ids.at(card++)));
        }
        return out;
    }
    // Has to follow each config change: ids and the panel are both filled from the config as it
    // stands at this call.
    void rebuild() {
        int separator = 0;
        ids.clear();
        for (const auto& s : ArmoryPanel::getOrderedShells(player().currentTankId, separator)) ids.push_back(s->id);
        armory->setArmoryShells();
        step(1.0 / 60);
    }
    static std::shared_ptr<AbsShell> shell(int id) { return GameResourcesHolder::instance->getShellById(id); }
    static Tank& tank0() { return GameResourcesHolder::instance->gameDetails.tanks[0]; }
    platform::GameObject& cardOf(int id) {
        // Finds the card by its displayed shell name, so the shells in use need distinct names. An
        // exception for a missing card fails the test at once, which lets callers use the
        // reference without a check.
        for (const auto& card : armory->shellPanels)
            if (card && textOf(*card, "IconGroup/NameGroup/Name") == shell(id)->shellName) return *card;
        throw std::runtime_error("no card");
    }
    static int filledSlots(platform::GameObject& card) {
        int n = 0;
        for (platform::Transform* slot : node(card, "IconGroup/NameGroup/Slots")->transform().children())
            n += slot->childCount() > 0;
        return n;
    }

    ArmoryPanel* armory = nullptr;
    std::vector<int> ids;
};

TEST_F(ArmoryTest, TheListPutsTheTanksOwnShellsFirstEachGroupUnlockedThenLocked) {
    openArmory();
    GameDetails& config = GameResourcesHolder::instance->gameDetails;
    // Level 5 is meant as unlocked and levels 10 and 12 as locked, so the fixture's player has to
    // stand between them for the case names to hold.
    for (int id : {7, 9, 40, 55, 45}) shell(id)->levelNeeded = 5;
    shell(13)->levelNeeded = 12;
    shell(12)->levelNeeded = 10;
    struct Case {
        const char* name;
        std::vector<int> own, common;
        std::vector<std::string> expected;
    };
    // Ties are broken differently in the two groups: common shells 7 and 9 come out as 9, 7, while
    // own shells 55 and 40 keep the order of the tank's list. In the locked case 12 precedes 13
    // because it needs level 10 against 12. An empty own group keeps its separator, an empty
    // common group loses it.
    const std::vector<Case> cases = {
        {"equal common levels, higher id first", {45}, {7, 9}, {"own", "45", "common", "9", "7", "end"}},
        {"equal own levels keep the tank's order", {55, 40}, {9}, {"own", "55", "40", "common", "9", "end"}},
        {"locked last, lowest level first", {13, 45, 12}, {13, 12, 7}, {"own", "45", "12", "13", "common", "7", "12", "13", "end"}},
        {"no own shells", {}, {7}, {"own", "common", "7", "end"}},
        {"no common shells", {45}, {}, {"own", "45", "end"}},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure message, since all cases share one expectation.
        SCOPED_TRACE(c.name);
        config.tanks[0].weapons = c.own;
        config.commonWeapons = c.common;
        rebuild();
        EXPECT_EQ(entries(), c.expected);
    }
}

TEST_F(ArmoryTest, ACardShowsItsShellAndItsLock) {
    openArmory();
    tank0().weapons = {45};
    GameResourcesHolder::instance->gameDetails.commonWeapons = {0, 13};
    shell(13)->levelNeeded = 12;
    shell(0)->price = 0;
    rebuild();
    platform::GameObject& free = cardOf(0);
    // A price of 0 is shown as the Persian word for free, not as a number.
    EXPECT_EQ(textOf(free, "PriceGroup/Price"), "رایگان");
    EXPECT_EQ(textOf(free, "CountGroup/Count"), std::to_string(props().getShellCount(0)));
    // The slots show at most one round: 5 owned with a round of 3 fill three slots, and 2 owned
    // fill two.
    EXPECT_EQ(filledSlots(free), std::min(props().getShellCount(0), static_cast<int>(shell(0)->countInRound)));
    EXPECT_FALSE(shown(free, "Lock"));
    platform::GameObject& locked = cardOf(13);
    EXPECT_TRUE(shown(locked, "Lock"));
    // The label reads "level 12" in Persian, matching the levelNeeded set above.
    EXPECT_EQ(textOf(locked, "Lock/Label"), "سطح 12");
    EXPECT_FALSE(node(locked, "BuyButton")->getComponent<platform::Button>()->interactable());
    // The red dot carries the shell's id, which ties the mark to this one card.
    EXPECT_EQ(node(locked, "RedDot")->getComponent<RedDotNotifScript>()->intParameter, 13);
}

TEST_F(ArmoryTest, BuyingAShellSendsItAtOnceAndTheClosedTabTakesTheServersValues) {
    openArmory();
    tank0().weapons = {45};
    GameResourcesHolder::instance->gameDetails.commonWeapons = {0, 1};
    shell(0)->price = 0;
    rebuild();
    // Taken before the first purchase; the coin checks below, including the one after the sync,
    // are measured from it.
    const int coins = player().coin;

    // A free shell still goes to the server.
    const int owned = props().getShellCount(0);
    press(cardOf(0), "BuyButton");
    EXPECT_EQ(props().getShellCount(0), owned + 1);
    EXPECT_EQ(textOf(cardOf(0), "CountGroup/Count"), std::to_string(owned + 1));
    EXPECT_EQ(player().coin, coins);
    EXPECT_EQ(filledSlots(cardOf(0)), std::min(owned + 1, static_cast<int>(shell(0)->countInRound))) << "the slot row is full";
    // The local count has already changed by now; the pump waits for the message to reach the
    // server, and the count of 1 shows that one press sent one message.
    ASSERT_TRUE(pump([this] { return receivedCount<BuyBulletArgs>() == 1; }));
    EXPECT_EQ(lastReceived<BuyBulletArgs>()->WeaponID, 0);
    EXPECT_EQ(lastReceived<BuyBulletArgs>()->Count, 1);

    // A priced one into an empty slot.
    const int price = shell(1)->price;
    const int before = props().getShellCount(1);
    const int slotsBefore = filledSlots(cardOf(1));
    press(cardOf(1), "BuyButton");
    EXPECT_EQ(player().coin, coins - price);
    // A purchase fills another slot only while the row has room; beyond a full round the count
    // grows and the row stays as it was.
    EXPECT_EQ(filledSlots(cardOf(1)), before < shell(1)->countInRound ? slotsBefore + 1 : slotsBefore);
    ASSERT_TRUE(pump([this] { return receivedCount<BuyBulletArgs>() == 2; }));

    // Too few coins: the shortage panel and nothing sent.
    player().coin = price - 1;
    // The player is one coin short here, so the count must stay at the single shell bought before.
    press(cardOf(1), "BuyButton");
    EXPECT_EQ(hub.notEnoughCoins, 1);
    EXPECT_EQ(props().getShellCount(1), before + 1);

    // Closing the tab asks for the server's values: its coins, and the shells it counted.
    const int refreshes = armory->refreshCount();
    // Deactivating the tab starts the sync, and the loading cover stays up until the reply has
    // been handled.
    tab->setActive(false);
    EXPECT_TRUE(hub.loadingShown());
    ASSERT_TRUE(pump([this] { return !hub.loadingShown(); }));
    EXPECT_EQ(receivedCount<GetPlayerResourcesArgs>(), 1);
    EXPECT_EQ(player().coin, server->accountOf(player().id)->Coin);
    // Shell 0 was made free only in the client's config, so the server still charges its own
    // price. If shell 1 costs 10 and the server asks 5 for shell 0, a player with 100 coins sees
    // 90 after buying and 85 after the sync.
    const int serverPriceOf0 = std::find_if(config().weapons.begin(), config().weapons.end(), [](const Weapon& w) { return w.id == 0; })->price;
    EXPECT_EQ(player().coin, coins - price - serverPriceOf0) << "the server charges by its own prices";
    EXPECT_EQ(props().getShellCount(1), before + 1);
    EXPECT_EQ(armory->refreshCount(), refreshes + 1);
}

TEST_F(ArmoryTest, AResourceReplyAfterTheArmoryIsGoneStillSyncsAndALostConnectionHidesTheCover) {
    openArmory();
    const int coins = player().coin;
    // A deliberately wrong local value: the coins can return to the old amount only if the
    // server's reply is applied.
    player().coin = 5;
    tab->setActive(false);
    // Destroyed after the request went out but before the reply is pumped, so the handling of the
    // reply cannot depend on the panel.
    platform::destroy(tab);
    step(1.0 / 60);
    ASSERT_TRUE(pump([this] { return !hub.loadingShown(); }));
    EXPECT_EQ(player().coin, coins);

    tab = loadLayout("Screens/Menu/ArmoryTab");
    ASSERT_NE(tab, nullptr);
    // Emptied so that the cover seen next can come only from this second closing.
    hub.loading.clear();
    tab->setActive(false);
    EXPECT_TRUE(hub.loadingShown());
    // Drops the connection before any pumping, so the cover has to go because of the disconnect
    // and not because of a reply.
    connector().networkService->Disconnect();
    ASSERT_TRUE(pump([this] { return !hub.loadingShown(); })) << "the cover does not wait for a lost reply";
}

} // namespace
