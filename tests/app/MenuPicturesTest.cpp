// The menu's three shop layouts and their quick scroll, and the pictures of the menu's screens in
// build/screens/ (menu_<screen>_<state>.png), to be looked at.
#include "MenuFixture.h"

#include "menu/ShopPanel.h"

#include "data/MenuTab.h"
#include "data/GameDetailsRecords.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

class MenuPicturesTest : public MenuFixture {
protected:
    // The toggles are indexed by the value of MenuTab, so their order must follow the enum. The
    // short wait lets the tab's content come up before a test reads or draws it.
    void openTab(UIManagerMenu& menu, MenuTab tab) {
        menu.menuTabsToggles[static_cast<size_t>(tab)]->setIsOn(true);
        stepFor(0.1);
    }
};

TEST_F(MenuPicturesTest, EachShopLayoutScrollsToItsSections) {
    struct Case {
        const char* group;
        const char* panel;
        bool horizontal;
        // Expected normalized scroll positions. A vertical scroll counts from the bottom, so its
        // top is 1, while the horizontal layouts begin at 0.
        float top, coins, gems;
    };
    const Case cases[] = {
        {"group-a", "ShopPanel", false, 1, 0.546f, 0.235f},
        {"group-e", "ShopPanelSecondGroup", true, 0, 0.38f, 0.794f},
        {"group-f", "ShopPanelThirdGroup", true, 0, 1, 0.475f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // The group is written before the menu is opened, and getShopPanelByGroup then has to
        // return the panel that belongs to it. Each case loads the scene again, so menu and shop
        // are valid for one pass only.
        resources->gameDetails.shop->prefabName = c.group;
        UIManagerMenu& menu = openMenu();
        openTab(menu, MenuTab::SHOP);
        ShopPanel* shop = menu.getShopPanelByGroup();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->gameObject().name, c.panel);
        EXPECT_TRUE(shop->gameObject().activeInHierarchy());
        for (ShopPanel* other : {menu.shopPanel.get(), menu.shopPanelSecondGroup.get(), menu.shopPanelThirdGroup.get()})
            if (other != shop) {
                EXPECT_FALSE(other->gameObject().activeInHierarchy());
            }
        ASSERT_TRUE(shop->scrollRect);
        EXPECT_TRUE(savePicture(std::string("menu_shop_") + c.group + ".png"));

        auto position = [&] {
            return c.horizontal ? shop->scrollRect->horizontalNormalizedPosition() : shop->scrollRect->verticalNormalizedPosition();
        };
        // The order matters: each stop differs from the one before it, so the check halfway
        // through the tween has a distance to see. In group-a the position goes from 1 to 0.546,
        // then 0.235, then back to 1. Top comes last because the shop already opens there.
        const std::pair<void (UIManagerMenu::*)(), float> stops[] = {
            {&UIManagerMenu::setShopPanelScrollValueOnCoin, c.coins},
            {&UIManagerMenu::setShopPanelScrollValueOnGem, c.gems},
            {&UIManagerMenu::setShopPanelScrollValueOnTop, c.top},
        };
        for (const auto& [scroll, expected] : stops) {
            (menu.*scroll)();
            // 0.2 s is halfway through the tween, and the further 0.25 s makes 0.45 s, just past
            // its end.
            stepFor(0.2);
            EXPECT_NE(position(), expected) << "a 0.4 s tween, not a jump";
            stepFor(0.25);
            EXPECT_NEAR(position(), expected, 1e-3);
        }
    }
}

TEST_F(MenuPicturesTest, TheShopShowsItsPacksFromTheConfiguration) {
    UIManagerMenu& menu = openMenu();
    openTab(menu, MenuTab::SHOP);
    ShopPanel* shop = menu.getShopPanelByGroup();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->gemToCoinButtons.size(), 3u);
    // Follows child indexes down from root: {2, 2} is the third child of the third child. Nothing
    // on the way is checked, so the indexes must match the button's layout.
    auto text = [](platform::GameObject* root, std::initializer_list<int> at) {
        platform::Transform* t = &root->transform();
        for (int i : at) t = t->getChild(i);
        return t->gameObject().getComponent<platform::Text>()->text();
    };
    platform::GameObject* first = shop->gemToCoinButtons[0].get();
    EXPECT_EQ(text(first, {1, 0}), "1000 سکه");
    EXPECT_EQ(text(first, {2, 2}), "20");
    EXPECT_FALSE(first->transform().getChild(3)->gameObject().activeSelf()) << "an empty tag shows no badge";
    platform::GameObject* second = shop->gemToCoinButtons[1].get();
    EXPECT_TRUE(second->transform().getChild(3)->gameObject().activeSelf());
    EXPECT_EQ(text(second, {3, 0}), "+۱۰٪");
    EXPECT_EQ(text(shop->ticketButton.get(), {1, 0}), "5 بلیط");
    EXPECT_EQ(text(shop->xpFactorButtons[2].get(), {1}), "تجربه 3 برابر");
    EXPECT_EQ(text(shop->xpFactorButtons[0].get(), {2, 2}), "60");

    // A shop without XP packs or ticket packs hides those sections.
    Shop bare = *resources->gameDetails.shop;
    // bare is a copy, so emptying its lists leaves the loaded configuration as it was. Filling the
    // same panel a second time also shows that fill hides sections which the first fill had shown.
    bare.newXpFactorPacks.clear();
    bare.gemToTicketPacks.clear();
    shop->fill(bare);
    EXPECT_FALSE(shop->xpFactorPacksHolder->activeSelf());
    EXPECT_FALSE(shop->ticketButton->activeSelf());
    // The coin packs are still in the copy, so their section has to stay: only the empty ones go.
    EXPECT_TRUE(shop->gemToCoinPacksHolder->activeSelf());
}

TEST_F(MenuPicturesTest, TheMenuScreensAreDrawn) {
    UIManagerMenu& menu = openMenu();
    stepFor(0.1);
    EXPECT_TRUE(savePicture("menu_battle_default.png"));

    openTab(menu, MenuTab::SHOP);
    // The click only opens the confirmation and buys nothing. All pictures are taken from one
    // menu, so each panel is closed again before the next one is drawn.
    menu.getShopPanelByGroup()->buyCoinPackClicked(1);
    EXPECT_TRUE(savePicture("menu_shop_confirm.png"));
    menu.getShopPanelByGroup()->areYouSureToExchangePanel->setActive(false);

    // Coins alone, with every other amount zero and no shells. The next call gives a value for
    // each kind, so the two pictures show the panel at its emptiest and its fullest.
    menu.showPurchaseSucceedPanel(5000, 0, 0, 0, 0, std::nullopt, "خريد با موفقيت انجام شد.");
    EXPECT_TRUE(savePicture("menu_reward_coins.png"));
    menu.showPurchaseSucceedPanel(1000, 5, 3, 1.5f, 24, std::map<int, int>{{1, 3}, {4, 2}}, "جایزه دریافت شد");
    EXPECT_TRUE(savePicture("menu_reward_all.png"));
    menu.purchaseSucceededPanel->setActive(false);

    menu.showPurchaseFailedPanel(300, "");
    EXPECT_TRUE(savePicture("menu_purchase_failed.png"));
    menu.purchaseFailedPanel->setActive(false);

    menu.showOrHideNotEnoughCoins(true);
    EXPECT_TRUE(savePicture("menu_shortage_coins.png"));
    menu.showOrHideNotEnoughCoins(false);

    props->player->playerXp = 0; // level 0: the 2v2 and realtime buttons are locked
    // The menu is already open when the XP and the factor change, so its two refresh methods are
    // called by hand before the picture is taken.
    props->setXpFactor(1.5f, 24);
    menu.setXpFactor();
    menu.setModesButtonState();
    openTab(menu, MenuTab::BATTLE);
    EXPECT_TRUE(savePicture("menu_battle_locked.png"));
}

} // namespace
