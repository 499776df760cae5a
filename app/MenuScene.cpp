/*
 * Builds the menu scene by loading its layout and connecting the nodes, found by path, to one
 * controller. The controller sits on an inactive object while the bind functions fill its fields,
 * and is switched on at the end. Clicks reach it in two ways: listeners added to buttons and
 * toggles, and named actions bound in a layout's action table. Both hold a Ref to their target and
 * test it when they fire. A node that the layout lacks leaves a null field, and the code that
 * would use it here is skipped.
 */
#include "app/MenuScene.h"

#include "battle_ui/MenuTutorialManager.h"
#include "menu/ArmoryPanel.h"
#include "menu/FriendsPanel.h"
#include "menu/ProfilePanel.h"
#include "menu/ShopPanel.h"
#include "menu/UIManagerMenu.h"
#include "progression/EventManager.h"
#include "progression/LeaderboardGiftPanel.h"
#include "screens/AreYouSurePanel.h"
#include "screens/BackManager.h"
#include "screens/EnableDelayedCancel.h"
#include "screens/MatchMakingPanel.h"
#include "screens/NewsManager.h"
#include "screens/NotEnoughBulletsPanel.h"
#include "screens/PanelBackScript.h"
#include "screens/RealtimeBattleButton.h"
#include "screens/TextSetter.h"
#include "screens/UpgradeTimerScript.h"
#include "services/SettingsDropdown.h"
#include "services/SettingsPanelBackScript.h"

#include "data/MenuTab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiLayout.h"

using platform::GameObject;

namespace {

// The node at a path below the menu canvas; null when the layout has none.
struct Nodes {
    // A plain reference that keeps nothing alive, so a Nodes value is for use during the build.
    // Listeners that fire later must capture a Ref to the object they need instead.
    GameObject& root;

    GameObject* at(std::string_view path) const {
        platform::Transform* t = root.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Null stands for a missing node as well as for a node without a T; callers that must tell the
    // two apart use at() first.
    template <class T>
    T* get(std::string_view path) const {
        GameObject* o = at(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

// A component of another tab: the one its layout declares, wherever it sits in the scene.
template <class T>
T* findInScene() {
    // Takes the first match when there are several, and null when there is none.
    const auto found = platform::findObjectsOfType<T>(true);
    return found.empty() ? nullptr : found.front();
}

// The settings and daily-reward buttons pulse while a daily reward is ready.
constexpr const char* pulseAnimation = "Animations/MenuPulse";

// Seconds the purchase cover shows before its cancel control appears.
constexpr float PurchaseCancelDelay = 6;

// Runs parallel to tabToggles: entry i of one belongs to entry i of the other, and the same i is
// the slot in the controller's menuTabsToggles. ShopTab and ShopToggle are both at index 3, which
// is the slot that bindTabs reads through MenuTab::SHOP. Reordering or inserting a tab means
// changing both arrays and the enum together.
constexpr const char* tabPages[] = {"Tabs/BattleTab", "Tabs/ArmoryTab", "Tabs/GarageTab",
                                    "Tabs/ShopTab", "Tabs/FriendsTab", "Tabs/LeaderboardTab"};
constexpr const char* tabToggles[] = {"BattleToggle", "ArmoryToggle", "GarageToggle",
                                      "ShopToggle", "FriendsToggle", "LeaderboardToggle"};

// The button path starts at the panel, not at the canvas. A missing panel or button adds no
// listener, which lets callers pass their fields unchecked.
void hideOnClick(GameObject* panel, std::string_view buttonPath) {
    if (!panel) return;
    platform::Transform* t = panel->transform().find(buttonPath);
    auto* button = t ? t->gameObject().getComponent<platform::Button>() : nullptr;
    // The listener tests the Ref at each click, so it does not rely on the panel still being
    // there.
    if (button) button->onClick.addListener([p = platform::Ref<GameObject>(panel)] {
        if (p) p->setActive(false);
    });
}

// The shared message panels close on their OK button and on the back key.
void sharedPanel(GameObject* panel) {
    // Fields for panels the layout lacks arrive here as null, and nothing is added for them.
    if (!panel) return;
    panel->addComponent<PanelBackScript>();
    hideOnClick(panel, "Box/OkButton");
}

void bindTabs(UIManagerMenu& menu, const Nodes& ui) {
    for (size_t i = 0; i < std::size(tabToggles); ++i) {
        auto* toggle = ui.get<platform::Toggle>(std::string("TabBar/Toggles/") + tabToggles[i]);
        GameObject* page = ui.at(tabPages[i]);
        // Stored before the test below, so a missing toggle leaves a null in its own slot and the
        // later slots keep their index.
        menu.menuTabsToggles[i] = toggle;
        if (!toggle || !page) continue;
        // The listener below hears of changes alone, so the page's first state is copied from the
        // toggle here. Without this a page could stay visible while its toggle is off.
        page->setActive(toggle->isOn());
        toggle->onValueChanged.addListener([p = platform::Ref<GameObject>(page)](bool on) {
            if (p) p->setActive(on);
        });
    }
    // The shop tab shows the shop layout that the configuration names.
    if (auto* shopToggle = menu.menuTabsToggles[static_cast<size_t>(MenuTab::SHOP)].get())
        shopToggle->onValueChanged.addListener([m = platform::Ref<UIManagerMenu>(&menu)](bool on) {
            if (m && on) m->OpenShop(true);
        });
}

void bindStatusBar(UIManagerMenu& menu, const Nodes& ui) {
    // The bar's labels show the account's amounts and are redrawn with every bound label.
    for (const auto& [path, field] : {std::pair{"StatusBar/Coin/Text", "coin"}, std::pair{"StatusBar/Gem/Text", "gem"},
                                      std::pair{"StatusBar/Ticket/Text", "ticket"}})
        if (GameObject* label = ui.at(path)) label->addComponent<TextSetter>()->fieldName = field;
    menu.coinTextInStatusBar = ui.get<platform::Text>("StatusBar/Coin/Text");
    menu.gemTextInStatusBar = ui.get<platform::Text>("StatusBar/Gem/Text");
    menu.ticketTextInStatusBar = ui.get<platform::Text>("StatusBar/Ticket/Text");
    menu.profileToggle = ui.get<platform::Toggle>("StatusBar/ProfileToggle");
    // The layout has the plain node; the countdown component is added here, and the field stays
    // unassigned when the node is missing.
    if (GameObject* time = ui.at("StatusBar/XpFactor/RemainingTime")) menu.xpFactorRemainingTime = time->addComponent<UpgradeTimerScript>();
    menu.xpFactorDescription = ui.get<platform::Text>("StatusBar/XpFactor/Description");
    menu.xpFactorImage = ui.get<platform::Image>("StatusBar/XpFactor/Image");
    menu.dailyRewardButton = ui.at("StatusBar/DailyRewardButton");
    menu.socialMediaButton = ui.get<platform::Image>("StatusBar/SocialMediaButton");
    menu.freeCoinTag = ui.at("StatusBar/SocialMediaButton/FreeCoinTag");
    menu.turboModeBadge = ui.at("StatusBar/TurboBadge");
}

// Fills the controller's fields for the mode buttons and the social prizes. No click is bound
// here: the modes are reached through the named actions "modeClicked" and "startRealtimeBattle"
// that bindActions sets up.
void bindBattleTab(UIManagerMenu& menu, const Nodes& ui) {
    const std::string modes = "Tabs/BattleTab/Modes/";
    menu.oneVsOneCostPanel = ui.at(modes + "OneVsOneButton/CostPanel");
    menu.oneVsOneTicketAmount = ui.get<platform::Text>(modes + "OneVsOneButton/CostPanel/Amount");
    menu.twoVstwoCostPanel = ui.at(modes + "TwoVsTwoButton/CostPanel");
    menu.twoVstwoTicketAmount = ui.get<platform::Text>(modes + "TwoVsTwoButton/CostPanel/Amount");
    menu.TwoVsTwoButton = ui.get<platform::Button>(modes + "TwoVsTwoButton");
    menu.twoVsTwoLock = ui.at(modes + "TwoVsTwoButton/Lock");
    menu.twoVsTwoLevelNeededText = ui.get<platform::Text>(modes + "TwoVsTwoButton/Lock/LevelNeeded");
    menu.twoVsTwoPlayerLevelText = ui.get<platform::Text>(modes + "TwoVsTwoButton/Lock/PlayerLevel");
    menu.twoVsTwoPlayMarker = ui.at(modes + "TwoVsTwoButton/PlayMarker");
    // Adds the component to the button's own node and fills it from the children below the same
    // path, so both realtime buttons need the same child names. For Realtime1vs1Button the lock is
    // found at "Tabs/BattleTab/RealtimeModes/Realtime1vs1Button/Lock". Capturing `ui` by reference
    // is fine because the helper is called in this function and not stored.
    auto realtime = [&ui](const std::string& path) -> RealtimeBattleButton* {
        GameObject* o = ui.at(path);
        if (!o) return nullptr;
        auto* b = o->addComponent<RealtimeBattleButton>();
        b->button = o->getComponent<platform::Button>();
        b->lockImage = ui.at(path + "/Lock");
        b->icon = ui.at(path + "/Icon");
        b->levelNeededText = ui.get<platform::Text>(path + "/Lock/LevelNeeded");
        b->ticketsNeededText = ui.get<platform::Text>(path + "/TicketsPanel/Amount");
        b->ticketsPanel = ui.at(path + "/TicketsPanel");
        return b;
    };
    menu.realtime1vs1Button = realtime("Tabs/BattleTab/RealtimeModes/Realtime1vs1Button");
    menu.realtime2vs2Button = realtime("Tabs/BattleTab/RealtimeModes/Realtime2vs2Button");
    menu.telegramPrizeHolder = ui.at("Tabs/BattleTab/Social/TelegramButton/TelegramPrizeHolder");
    menu.instagramPrizeHolder = ui.at("Tabs/BattleTab/Social/InstagramButton/InstagramPrizeHolder");
    menu.turboModeBadge2 = ui.at("Tabs/BattleTab/TurboBadge2");
}

void bindShops(UIManagerMenu& menu, const Nodes& ui) {
    // Makes a shop from a layout node: the component is added first and then told to bind its own
    // children. A missing node gives null, which the loop below allows for.
    auto shop = [&ui](const char* path) -> ShopPanel* {
        GameObject* o = ui.at(path);
        if (!o) return nullptr;
        auto* panel = o->addComponent<ShopPanel>();
        panel->bindLayout();
        return panel;
    };
    menu.shopPanel = shop("Tabs/ShopTab/ShopPanel");
    menu.shopPanelSecondGroup = shop("Tabs/ShopTab/ShopPanelSecondGroup");
    menu.shopPanelThirdGroup = shop("Tabs/ShopTab/ShopPanelThirdGroup");
    // Leaves active the one shop that the controller picks for the player's group and hides the
    // others. This must follow the three assignments above, since the pick is compared with those
    // fields. If the pick is none of them, all the shops stay hidden.
    for (ShopPanel* s : {menu.shopPanel.get(), menu.shopPanelSecondGroup.get(), menu.shopPanelThirdGroup.get()})
        if (s) s->gameObject().setActive(s == menu.getShopPanelByGroup());
}

void bindPanels(UIManagerMenu& menu, const Nodes& ui) {
    menu.loadingPanel = ui.at("LoadingPanel");
    menu.successPanel = ui.at("SuccessPanel");
    menu.failurePanel = ui.at("FailurePanel");
    menu.notEnoughCoinPanel = ui.at("NotEnoughCoinPanel");
    menu.notEnoughGemPanel = ui.at("NotEnoughGemPanel");
    menu.lostWeaponsCostPanel = ui.at("LostWeaponsCostPanel");
    menu.lostWeaponsCostText = ui.get<platform::Text>("LostWeaponsCostPanel/Box/Label");
    menu.appIsNotInstalledPanel = ui.at("AppIsNotInstalledPanel");
    menu.purchaseSucceededPanel = ui.at("PurchaseSucceededPanel");
    menu.purchaseFailedPanel = ui.at("PurchaseFailedPanel");
    menu.purchaseLoadingPanel = ui.at("PurchaseLoadingPanel");
    menu.loadingVideoPanel = ui.at("LoadingVideoPanel");
    menu.blackPanelForTutorial = ui.at("BlackPanelForTutorial");
    // These panels share one shape, with the button at "Box/OkButton". The purchase success panel
    // is left out because its button sits directly below the panel and has more to do, so it is
    // bound separately below.
    for (GameObject* p : {menu.successPanel.get(), menu.failurePanel.get(), menu.notEnoughCoinPanel.get(),
                          menu.notEnoughGemPanel.get(), menu.lostWeaponsCostPanel.get(), menu.appIsNotInstalledPanel.get(),
                          menu.purchaseFailedPanel.get()})
        sharedPanel(p);
    if (GameObject* rewards = menu.purchaseSucceededPanel.get()) {
        rewards->addComponent<PanelBackScript>();
        hideOnClick(rewards, "OkButton");
        // The OK button now has two listeners: the one from hideOnClick closes the panel, and this
        // one lets the controller finish its part of the purchase.
        if (auto* ok = ui.get<platform::Button>("PurchaseSucceededPanel/OkButton"))
            ok->onClick.addListener([m = platform::Ref<UIManagerMenu>(&menu)] {
                if (m) m->OkInPurchaseSuccededPanel();
            });
    }
    if (GameObject* cover = menu.purchaseLoadingPanel.get()) {
        // The cancel control is handed over as an object to be shown after the delay of 6 seconds.
        // Its click is bound now, while it may still be hidden, and closes the cover without
        // telling the controller.
        auto* cancel = cover->addComponent<EnableDelayedCancel>();
        cancel->go = ui.at("PurchaseLoadingPanel/Frame/CancelButton");
        cancel->delay = PurchaseCancelDelay;
        hideOnClick(cover, "Frame/CancelButton");
    }
    // A Nodes is made around each cover, so the path starts at the cover itself. Unlike the
    // purchase cover, these get no delayed cancel component; their cancel controls are simply
    // switched off.
    for (GameObject* cover : {menu.loadingPanel.get(), menu.loadingVideoPanel.get()})
        if (GameObject* cancel = cover ? Nodes{*cover}.at("Frame/CancelButton") : nullptr) cancel->setActive(false);
}

// Binds the action names to controller methods in the table that belongs to this layout's root.
// The names are plain strings, so a renamed one must be changed wherever it is used as well. Each
// bound function copies the Ref, because it is called long after this function has returned.
void bindActions(UIManagerMenu& menu, GameObject& ui) {
    auto& actions = platform::UiActionTable::of(ui);
    platform::Ref<UIManagerMenu> m(&menu);
    using Call = const platform::UiActionCall&;
    // The action's argument carries the mode as a number, so one name serves several buttons.
    actions.bind("modeClicked", [m](Call c) {
        if (m) m->modeClicked(c.arg.toInt());
    });
    actions.bind("startRealtimeBattle", [m](Call c) {
        if (m) m->startRealtimeBattle(c.arg.toInt());
    });
    // Shortens the binding of methods that take no argument and return nothing. The table is
    // captured by reference for use during this function, while the stored inner function copies
    // the Ref and the method pointer.
    auto call = [&actions, m](const char* name, void (UIManagerMenu::*op)()) {
        actions.bind(name, [m, op] {
            if (m) (m.get()->*op)();
        });
    };
    call("telegramClicked", &UIManagerMenu::telegramClicked);
    call("instagramClicked", &UIManagerMenu::instagramClicked);
    call("watchVideoToGetCoinClicked", &UIManagerMenu::watchVideoToGetCoinClicked);
    call("setShopPanelScrollValueOnTop", &UIManagerMenu::setShopPanelScrollValueOnTop);
    call("setShopPanelScrollValueOnCoin", &UIManagerMenu::setShopPanelScrollValueOnCoin);
    call("setShopPanelScrollValueOnGem", &UIManagerMenu::setShopPanelScrollValueOnGem);
    call("openSettingsDropdown", &UIManagerMenu::pressOpenDropdownButton);
    // The panel field is read at the click and not now: findOtherTabs fills it after this function
    // has run, so a pointer copied here would miss it.
    actions.bind("openDailyReward", [m] {
        if (m && m->dailyRewardPanel) m->dailyRewardPanel->setActive(true);
    });
}

// Collects the components that the layout declares itself, which are searched for by type and not
// by path. It has to run after the menu layout is loaded, or the searches would find nothing.
void findOtherTabs(UIManagerMenu& menu, const Nodes& ui) {
    menu.matchMakingPanel = findInScene<MatchMakingPanel>();
    menu.eventManager = findInScene<EventManager>();
    menu.friendsPanel = findInScene<FriendsPanel>();
    menu.profilePanel = findInScene<ProfilePanel>();
    menu.menuTutorialManager = findInScene<MenuTutorialManager>();
    menu.leaderboardGiftPanel = findInScene<LeaderboardGiftPanel>();
    menu.armoryPanelScript = findInScene<ArmoryPanel>();
    // Added when the search found none, so a layout that declares its own armory component does
    // not end up with two.
    if (!menu.armoryPanelScript)
        if (GameObject* armory = ui.at("Tabs/ArmoryTab")) menu.armoryPanelScript = armory->addComponent<ArmoryPanel>();
    menu.dailyRewardPanel = ui.at("DailyRewardPanel");
    menu.addFriendField = ui.get<platform::InputField>("Tabs/FriendsTab/AddFriendPanel/InputField");
    menu.addFriendPanel = ui.at("Tabs/FriendsTab/AddFriendPanel");
    menu.hourlyToggleInLeaderboard = ui.get<platform::Toggle>("Tabs/LeaderboardTab/Toggles/HourlyToggle");
    menu.eventToggleInLeaderboard = ui.get<platform::Toggle>("Tabs/LeaderboardTab/Toggles/EventToggle");
    // The order matters to whoever indexes the list: index 0 holds CoinPack3 and index 2 holds
    // CoinPack1.
    menu.leaderboardCoinPacksSprite = {platform::Sprite::load("UI/Shop/CoinPack3"), platform::Sprite::load("UI/Shop/CoinPack2"),
                                       platform::Sprite::load("UI/Shop/CoinPack1")};
    menu.eventLeaderboardPrizeSprite = platform::Sprite::load("UI/Menu/EventPrize");
}

// The drop-down is a layout of its own, so its paths start at its own root and its actions go into
// its own table, separate from the one bindActions fills.
void bindDropdown(UIManagerMenu& menu, GameObject& dropdown) {
    const Nodes d{dropdown};
    menu.openDropdownButton = d.get<platform::Button>("OpenButton");
    // The same node as above, kept as an object besides its button component, because the pulse
    // animator is attached to the object.
    menu.settingButton = d.at("OpenButton");
    if (GameObject* settings = menu.settingButton.get())
        settings->addComponent<platform::Animator>()->setController(platform::AnimatorController::load(pulseAnimation));
    platform::Ref<UIManagerMenu> m(&menu);
    // A click on the button itself goes to dropdownClicked, while the "openSettingsDropdown"
    // action of the menu layout goes to pressOpenDropdownButton.
    if (menu.openDropdownButton)
        menu.openDropdownButton->onClick.addListener([m] {
            if (m) m->dropdownClicked();
        });
    menu.settingsPanelBackScript = d.get<SettingsPanelBackScript>("BackArea");
    menu.musicText = d.get<platform::Text>("Panel/MusicVolume/Text");
    menu.musicSlider = d.get<platform::Slider>("Panel/MusicVolume/Slider");
    menu.sfxText = d.get<platform::Text>("Panel/SfxVolume/Text");
    menu.sfxSlider = d.get<platform::Slider>("Panel/SfxVolume/Slider");
    auto& actions = platform::UiActionTable::of(dropdown);
    // The three methods must keep the same signature, or the pairs would differ in type and the
    // list would not compile. The listener copies `op`, since the pairs are gone once the loop
    // ends.
    for (const auto& [name, op] : {std::pair{"setMusicVolume", &UIManagerMenu::setMusicVolume},
                                   std::pair{"setSfxVolume", &UIManagerMenu::setSfxVolume},
                                   std::pair{"showVolumeSliders", &UIManagerMenu::showVolumeSliders}})
        actions.bind(name, [m, op] {
            if (m) (m.get()->*op)();
        });
}

} // namespace

void MenuScene::build(platform::Scene&) {
    // The back stack exists before the first panel of the scene is shown.
    GameObject::create("BackManager")->addComponent<BackManager>();
    // The camera that the menu's world objects (showroom tanks, chests, particles) and its camera
    // canvases draw through.
    GameObject* camera = GameObject::create("Main Camera");
    camera->tag = "MainCamera";
    camera->addComponent<platform::Camera>();
    // The controller is enabled once its references are bound, so its subscriptions see the friends panel.
    GameObject* controllerObject = GameObject::create("UIManagerMenu");
    // Switched off before the component is added, so the component never exists on an active
    // object with empty fields.
    controllerObject->setActive(false);
    auto* controller = controllerObject->addComponent<UIManagerMenu>();
    GameObject* ui = platform::UiLayout::load("Screens/Menu");
    // Without the layout the controller is still enabled, with its fields unbound, and the news,
    // the exit prompt and the drop-down are not built.
    if (!ui) {
        controllerObject->setActive(true);
        return;
    }
    controller->canvasTop = ui->getComponent<platform::Canvas>();
    const Nodes nodes{*ui};
    bindTabs(*controller, nodes);
    bindStatusBar(*controller, nodes);
    bindBattleTab(*controller, nodes);
    bindShops(*controller, nodes);
    bindPanels(*controller, nodes);
    bindActions(*controller, *ui);
    // Comes after bindActions, which is possible because the actions read the controller's fields
    // when they fire.
    findOtherTabs(*controller, nodes);
    if (NotEnoughBulletsPanel* shells = NotEnoughBulletsPanel::build(ui->transform()))
        controller->youDontHaveEnoughBulletsPanel = &shells->gameObject();
    // Loaded below the menu's root and hidden straight away; the controller gets the reference
    // through which it can show the panel.
    if (GameObject* lost = platform::UiLayout::load("Screens/ConnectionLostPanel", &ui->transform())) {
        lost->setActive(false);
        controller->connectionLostPanel = lost;
    }
    auto* news = GameObject::create("NewsManager")->addComponent<NewsManager>();
    // The news manager gets the menu's root as the parent for what it shows.
    news->newsParent = ui;
    // The prompt is built up front below the menu's root. Its callback goes to the controller's
    // exitGameClicked and tests the Ref first, like the other listeners.
    controller->areYouSureToExitPanel = AreYouSurePanel::build(AreYouSurePanel::exitLayoutPath, ui->transform(), "ExitButton",
                                                               [c = platform::Ref<UIManagerMenu>(controller)] {
                                                                   if (c) c->exitGameClicked();
                                                               });
    // The settings drop-down goes last, over every other part of the menu.
    if (GameObject* dropdown = SettingsDropdown::build()) bindDropdown(*controller, *dropdown);
    // This must stay the last step: anything bound after it would be missing when the controller
    // starts up.
    controllerObject->setActive(true);
}
