/*
 * Runs the main menu scene: it subscribes to server answers, applies what the previous scene
 * handed over, and keeps mode buttons, badges and the XP factor in line with the player's data.
 * onEnable and onDisable own the subscriptions, while start does the one-time setup and launches
 * two polling routines. The handed-over tab and popup live in MenuAndGameplayCommonThings and are
 * reset once used. Most widgets are optional references tested before use, so a layout lacking
 * some of them still works. The redraw methods read the current configuration and level and can be
 * called again.
 */
#include "menu/UIManagerMenu.h"

#include "battle_ui/MenuTutorialManager.h"
#include "menu/FriendsPanel.h"
#include "menu/MenuNodes.h"
#include "menu/MenuTexts.h"
#include "menu/ProfilePanel.h"
#include "progression/EventManager.h"
#include "screens/CountDown.h"
#include "screens/MatchMakingPanel.h"
#include "screens/PanelMessage.h"
#include "screens/RealtimeBattleButton.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"

#include "data/FriendHandOver.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "net/ApplicationQuit.h"
#include "net/NewNetworkConnector.h"
#include "net/NewNetworkService.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/render/Animator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

platform::Ref<UIManagerMenu> UIManagerMenu::instance;

namespace {

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void analytics(const std::string& customEvent) {
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent(customEvent);
}

// Before the configuration is loaded, a default-built one is returned. It is static so that the
// reference stays valid after the call.
const GameDetails& config() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

// Level 0 also stands for player data that is not there yet, so callers treat both cases as a
// player who has not advanced.
int playerLevel() { return PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayerLevel() : 0; }

bool connected() {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    return service && service->IsConnected();
}

} // namespace

// The friends panel gets its listeners before the service is tested, so it is asked to subscribe
// even when the menu itself has no service to listen to.
void UIManagerMenu::onEnable() {
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    if (friendsPanel) friendsPanel->addNetworkListeners();
    if (!service) return;
    // The first assignment starts a new group and the later ones add to it. Enabling again
    // therefore replaces the old group and does not pile up a second set, and onDisable drops all
    // of them with one reset.
    network_ = service->OnGetPlayerLeaderboardRewardsDataReady.listen(this, &UIManagerMenu::onLeaderboardRewards);
    network_ += service->OnGetDailyRewardStatusDataReady.listen(this, &UIManagerMenu::onDailyRewardStatus);
    network_ += service->OnRoomStarted.listen(this, &UIManagerMenu::onRoomStarted);
    network_ += service->OnGetSocialPrizeDataReady.listen(this, &UIManagerMenu::onSocialPrize);
    network_ += service->OnIncreaseCoinOnWatchedAdDataReady.listen(this, &UIManagerMenu::onIncreaseCoinOnWatchedAd);
    network_ += service->OnCheckAnyoneSubmittedInviteCodesDataReady.listen(this, &UIManagerMenu::onInviteCodes);
    network_ += service->OnPurchaseDataReady.listen(this, &UIManagerMenu::onPurchase);
    network_ += service->OnClaimLeaderboardRewardDataReady.listen(this, &UIManagerMenu::onClaimLeaderboardReward);
    network_ += service->OnGetLostWeaponsCostDataReady.listen(this, &UIManagerMenu::onLostWeaponsCost);
}

void UIManagerMenu::onDisable() {
    if (friendsPanel) friendsPanel->removeNetworkListeners();
    network_.reset();
}

// The order matters in places: the instance is registered before other code can ask for it, and
// the handed-over tab and popup are applied before they are reset.
void UIManagerMenu::start() {
    analytics("View:MainMenu");
    platform::registerSceneInstance(this, instance);
    MenuHub::setCurrent(this);
    ConnectionScreen::registerFor(Utility::menuSceneName, this);
    // The query captures nothing and reads the static instance on each call, so it answers false
    // when there is no menu or no tutorial panel.
    MenuAndGameplayCommonThings::setTutorialForegroundQuery([] {
        return instance && instance->blackPanelForTutorial && instance->blackPanelForTutorial->activeSelf();
    });

    if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) {
        service->SendGetLostWeaponsCost();
        service->SendGetTankState(0);
        service->SendCheckAnyoneSubmittedInviteCodes();
    }
    // These two requests are repeated because their answers can change while the menu stays open.
    // The requests above are sent once per start.
    startRoutine(poll([] {
        if (auto* s = ScreenNetwork::service()) s->SendGetDailyRewardStatus();
    }));
    startRoutine(poll([] {
        if (auto* s = ScreenNetwork::service()) s->SendGetPlayerLeaderboardRewards();
    }));

    openHandedOverTab();
    showHandedOverPopup();
    if (MenuAndGameplayCommonThings::instance) {
        // Resetting the hand-over makes the next visit to the menu open on the battle tab with no
        // popup, unless another scene sets them again.
        MenuAndGameplayCommonThings::instance->tabToOpenInMenu = MenuTab::BATTLE;
        MenuAndGameplayCommonThings::instance->popupToShow = PopUp::NOTHING;
    }
    setModesButtonState();
    tutorialRedirect();
    if (menuTutorialManager) menuTutorialManager->showMenuTutorials();
    MenuNodes::setText(telegramPrizeHolder.get(), {0}, std::to_string(config().telegramPrize));
    MenuNodes::setText(instagramPrizeHolder.get(), {0}, std::to_string(config().instagramPrize));
    sendLoadingTimeOnce();
    setSocialPrizeMarkers();
    auto* connector = NewNetworkConnector::instance.get();
    // The panel is raised for a service that exists but is not connected. With no service at all
    // there is nothing to report here.
    if (connector && connector->networkService && !connector->networkService->IsConnected())
        connector->showOrHideConnectionLostPanel(true);
    requestRegisterAtLevel();
    setTurboBadges();
    setXpFactor();
}

void UIManagerMenu::onDestroy() {
    MenuHub::clearCurrent(this);
    // If another menu has already taken over as the instance, its query must stay, so only the
    // current instance removes it.
    if (instance.get() == this) MenuAndGameplayCommonThings::setTutorialForegroundQuery({});
}

// Sends at once if connected, then tries again after each interval. A turn without connection is
// skipped, and a reconnection is noticed at the next turn. The function is taken by value so that
// the coroutine owns it across its waits.
platform::Routine UIManagerMenu::poll(std::function<void()> send) {
    for (;;) {
        if (connected()) send();
        co_await platform::seconds(PollInterval);
    }
}

void UIManagerMenu::openHandedOverTab() {
    if (!MenuAndGameplayCommonThings::instance) return;
    const MenuTab tab = MenuAndGameplayCommonThings::instance->tabToOpenInMenu;
    const auto index = static_cast<size_t>(tab);
    // The enum's value is the position in menuTabsToggles, so the toggles must be listed in the
    // order of MenuTab. A value beyond the list is ignored.
    if (index < menuTabsToggles.size() && menuTabsToggles[index]) menuTabsToggles[index]->setIsOn(true);
    if (tab == MenuTab::LEADERBOARD_EVENT) {
        if (hourlyToggleInLeaderboard) hourlyToggleInLeaderboard->setIsOn(false);
        if (eventToggleInLeaderboard) eventToggleInLeaderboard->setIsOn(true);
    }
    if (tab != MenuTab::FRIENDS) return;
    // A real friend goes through the same field and method as one typed by hand, so the field must
    // be filled before addNewFriend. Without an id, the opponent is handled as a bot and kept on
    // the device.
    if (FriendHandOver::friendId && !FriendHandOver::friendId->empty()) {
        if (addFriendField) addFriendField->setText(*FriendHandOver::friendId);
        if (friendsPanel) friendsPanel->addNewFriend();
        return;
    }
    Utility::printInDebugText("friendId is empty: adding the bot friend " +
                              (FriendHandOver::botFriend ? FriendHandOver::botFriend->Username : std::string()));
    // The stored list is loaded, extended and written back whole, and only if the append reports a
    // change.
    auto friends = DataPersistanceUtility::loadDataFromPlayerPrefs<std::vector<BotFriend>>(StorageKeys::botFriends);
    // Only a befriended bot is kept, and only once.
    if (FriendHandOver::appendBotFriendTo(friends))
        DataPersistanceUtility::saveDataToPlayerPrefs(friends, StorageKeys::botFriends);
}

// Only the two ticket popups are handled here; any other value leaves the menu as it is. Both
// panels belong to the event manager, so without it nothing opens.
void UIManagerMenu::showHandedOverPopup() {
    if (!MenuAndGameplayCommonThings::instance || !eventManager) return;
    const PopUp popup = MenuAndGameplayCommonThings::instance->popupToShow;
    platform::GameObject* panel = popup == PopUp::NOT_ENOUGH_TICKET         ? eventManager->notEnoughTicketsPanel.get()
                                  : popup == PopUp::NOT_ENOUGH_TICKET_NO_AD ? eventManager->notEnoughTicketsPanelNoAd.get()
                                                                            : nullptr;
    if (!panel) return;
    panel->setActive(true);
    MenuNodes::setActive(MenuNodes::child(panel, {0, 0}), false);
}

// A player above level 0 has the phase moved on before it is read. A stored phase above 1 removes
// the black panel; otherwise the panel covers the menu and a match in mode 0 starts at once. At
// level 0 with phase 1 the match starts, with phase 2 the menu stays.
void UIManagerMenu::tutorialRedirect() {
    auto& store = platform::PreferenceStore::current();
    if (playerLevel() > 0) store.setInt(StorageKeys::currentTutorialPhase, afterTutorialPhase);
    if (store.getInt(StorageKeys::currentTutorialPhase, StorageKeys::currentTutorialPhaseDefault) > 1) {
        setActive(blackPanelForTutorial, false);
        return;
    }
    setActive(blackPanelForTutorial, true);
    if (matchMakingPanel) matchMakingPanel->startMatchMaking(0);
}

// The flag is kept on the connector and not on the menu, so a newly created menu does not report
// again while that connector lives.
void UIManagerMenu::sendLoadingTimeOnce() {
    auto* connector = NewNetworkConnector::instance.get();
    if (!connector || connector->isLoadingTimeSent) return;
    const double seconds = platform::Time::time();
    // Rounds to the nearest second, with halves going up for positive times: 7.46 is sent as 7 and
    // 7.5 as 8.
    const auto whole = static_cast<std::int32_t>(std::lround(seconds));
    platform::Log::info(fmt::format("Loading time: {:.2f}=>{}", seconds, whole));
    if (auto* service = ScreenNetwork::service()) service->SendSaveLoadingTime(whole);
    connector->isLoadingTimeSent = true;
}

// Asks an unregistered player to register on reaching one of the configured levels, once for each
// level. A stored password counts as registered. With levels 3 and 7, a player who declines at 3
// is asked again at 7.
void UIManagerMenu::requestRegisterAtLevel() {
    const int level = playerLevel();
    const auto& levels = config().saveAccountRequestLevels;
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
    if (PlayerPropsManager::getPassword()) return;
    auto& store = platform::PreferenceStore::current();
    const std::string key = StorageKeys::seenRaveAccountRequest(level);
    if (store.hasKey(key)) return;
    platform::Log::info("Request Register For Prize");
    // The profile tab is switched on first, so the registration window appears on the visible tab.
    // The level is marked as seen afterwards, and later starts at the same level stop at the key
    // test.
    if (profileToggle) profileToggle->setIsOn(true);
    if (profilePanel) profilePanel->openRegisterPanel();
    store.setInt(key, 1);
}

// The second badge also needs a level above 3, so at level 3 an active turbo mode shows just the
// first one.
void UIManagerMenu::setTurboBadges() {
    const bool active = PlayerPropsManager::instance && PlayerPropsManager::instance->GetTurboModeActive();
    setActive(turboModeBadge, active);
    setActive(turboModeBadge2, active && playerLevel() > 3);
    analytics(active ? "TurboMode:Active" : "TurboMode:NotActive");
}

// Redraws costs and locks from the configuration and level. It runs at start and again when fresh
// initial data arrives, since either may have changed.
void UIManagerMenu::setModesButtonState() {
    ++modesRefreshCount_;
    const GameDetails& c = config();
    const GameCosts costs = c.gameCosts.value_or(GameCosts{});
    // A price of 0 hides the cost panel and leaves its label alone, so a free mode shows no
    // number.
    auto cost = [](const platform::Ref<platform::GameObject>& panel, const platform::Ref<platform::Text>& label, int price) {
        setActive(panel, price > 0);
        if (price > 0 && label) label->setText(std::to_string(price));
    };
    cost(oneVsOneCostPanel, oneVsOneTicketAmount, costs.withStranger1vs1.Ticket);
    cost(twoVstwoCostPanel, twoVstwoTicketAmount, costs.withStranger2vs2.Ticket);

    const int level = playerLevel();
    if (TwoVsTwoButton) {
        TwoVsTwoButton->gameObject().setActive(c.enable2vs2);
        // Reaching the needed level is enough: with 5 needed, level 4 is locked and level 5 can
        // play. The configuration switch above is separate and hides the whole button whatever the
        // level.
        const bool locked = level < c.levelNeededFor2vs2;
        TwoVsTwoButton->setInteractable(!locked);
        setActive(twoVsTwoLock, locked);
        setActive(twoVsTwoPlayMarker, !locked);
        if (twoVsTwoLevelNeededText) twoVsTwoLevelNeededText->setText(std::to_string(c.levelNeededFor2vs2));
        if (twoVsTwoPlayerLevelText) twoVsTwoPlayerLevelText->setText(std::to_string(level));
    }
    if (realtime1vs1Button) realtime1vs1Button->set(c.realtime1vs1MinLevel, level, costs.realtime1vs1.Ticket);
    if (realtime2vs2Button) realtime2vs2Button->set(c.realtime2vs2MinLevel, level, costs.realtime2vs2.Ticket);
}

void UIManagerMenu::modeClicked(int mode) {
    if (matchMakingPanel) matchMakingPanel->startMatchMaking(mode);
    else platform::Log::info("[UIManagerMenu] no matchmaking panel for mode " + std::to_string(mode));
}

void UIManagerMenu::startRealtimeBattle(int mode) {
    if (matchMakingPanel) matchMakingPanel->startRealtimeBattle(mode);
}

// Shows either a running XP factor with its countdown or the plain state. A factor of 1 or less,
// or missing player data, counts as no factor.
void UIManagerMenu::setXpFactor() {
    const auto& record = PlayerPropsManager::instance ? PlayerPropsManager::instance->player->playerXpFactor
                                                      : common::duneforge::XpFactor{};
    if (record.Factor > 1) {
        // The end is fixed when the record arrives; a redraw counts on to it.
        if (!countedXpFactor_ || !(*countedXpFactor_ == record)) {
            countedXpFactor_ = record;
            // The duration is added only for a record not yet counted. If ten minutes arrive at
            // 12:00, a redraw at 12:04 still ends at 12:10; adding it on each redraw would keep
            // pushing the end back.
            xpFactorEnd_ = platform::Time::utcNow() + record.Duration;
        }
        if (xpFactorRemainingTime) {
            xpFactorRemainingTime->startTimer(xpFactorEnd_, [self = platform::Ref<UIManagerMenu>(this)] {
                if (!self || !PlayerPropsManager::instance) return;
                // The factor is put back to 1 before the redraw, so that the redraw shows the
                // plain state and does not start the countdown again.
                PlayerPropsManager::instance->setXpFactor(1, 1);
                self->setXpFactor();
            }, false, true);
        }
        if (xpFactorDescription) xpFactorDescription->setText(MenuTexts::xpFactor(record.Factor));
        // The value 1.5 is exact in binary floating point, so the equality test is reliable. Any
        // other factor above 1 gets the second sprite.
        if (xpFactorImage) xpFactorImage->setSprite(record.Factor == 1.5f ? xpFactorSprite1 : xpFactorSprite2);
        return;
    }
    // Forgetting the counted record lets an identical one arriving later start a full countdown of
    // its own.
    countedXpFactor_.reset();
    if (xpFactorRemainingTime) {
        // The timer is stopped before its label is rewritten, because both sit on the same object
        // and a later tick could replace the title.
        xpFactorRemainingTime->stopTimer();
        if (auto* label = xpFactorRemainingTime->gameObject().getComponent<platform::Text>())
            label->setText(MenuTexts::noXpFactorTitle);
    }
    if (xpFactorDescription) xpFactorDescription->setText(MenuTexts::noXpFactorDescription);
    if (xpFactorImage) xpFactorImage->setSprite(noXpFactorSprite);
}

void UIManagerMenu::showConnectionLostPanel(bool show) { setActive(connectionLostPanel, show); }

platform::Transform* UIManagerMenu::topCanvas() { return canvasTop ? &canvasTop->transform() : nullptr; }

// Fresh data can change the armory's shells as well as levels and costs, so both displays are
// drawn again without repeating the one-time setup in start.
void UIManagerMenu::refreshAfterInitialData() {
    if (armoryPanelScript) armoryPanelScript->setArmoryShells();
    setModesButtonState();
}

void UIManagerMenu::showOrHideLoading(bool show) { setActive(loadingPanel, show); }

void UIManagerMenu::showSuccessOrFailurePanel(bool success, const std::string& message) {
    PanelMessage::show(success ? successPanel.get() : failurePanel.get(), message);
}

void UIManagerMenu::showOrHideNotEnoughCoins(bool show) { setActive(notEnoughCoinPanel, show); }
void UIManagerMenu::showOrHideNotEnoughGems(bool show) { setActive(notEnoughGemPanel, show); }

// The returned handle is what stopCountDown needs to end the count early; an empty handle is
// ignored there.
platform::RoutineHandle UIManagerMenu::countDown(int endValue, std::function<void(int)> onEachSecond) {
    return startRoutine(CountDown::run(endValue, std::move(onEachSecond)));
}

void UIManagerMenu::stopCountDown(platform::RoutineHandle handle) {
    if (handle) stopRoutine(handle);
}

// Puts both buttons back to their "Idle" animation. A button that is missing or has no animator is
// passed over.
void UIManagerMenu::setSettingAndDailyRewardButton() {
    for (const auto& button : {settingButton, dailyRewardButton})
        if (button)
            if (auto* animator = button->getComponent<platform::Animator>()) animator->play("Idle");
}

// This only opens the question; the application quits through exitGameClicked.
void UIManagerMenu::showAreYouSureToExitPanel() { setActive(areYouSureToExitPanel, true); }

void UIManagerMenu::exitGameClicked() { ApplicationQuit::quit(); }
