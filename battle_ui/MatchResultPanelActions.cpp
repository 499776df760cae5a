// The result screen's ways on: menu, new game, rematch, more reward by video, friend request, tabs,
// tickets and the user name, with the server events the screen follows while it is enabled.
#include "battle_ui/MatchResultPanel.h"

#include "battle/BattleDetails.h"
#include "data/DataPersistanceUtility.h"
#include "data/FriendHandOver.h"
#include "data/GameAnalyticsScript.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "screens/MatchMakingPanel.h"
#include "screens/PanelMessage.h"
#include "screens/ScreenNetwork.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

#include <utility>

using common::duneforge::GameMode;

namespace {

// Leaves the choice in the object that menu and gameplay share, so it has to be called before
// loadMenu().
void setTab(MenuTab tab) {
    if (MenuAndGameplayCommonThings::instance) MenuAndGameplayCommonThings::instance->tabToOpenInMenu = tab;
}

void loadMenu() { Utility::loadScene(Utility::menuSceneName); }

void setActive(const platform::Ref<platform::GameObject>& node, bool on) {
    if (node) node->setActive(on);
}

// The room cost's analytics item, as the matchmaking panel reports it.
const char* roomCostItem(GameMode mode) {
    if (mode == GameMode::Event) return "Weekend_Event_Battle";
    if (mode == GameMode::Realtime) return "Real_Time_Battle";
    return "None";
}

} // namespace

// Prepares each new showing of the screen: the chest can be tapped again and the server events are
// followed. Without a network service the screen still opens, but it hears no answers.
void MatchResultPanel::onEnable() {
    lootboxIsClicked = false;
    Holmgate::NewNetworkService* service = ScreenNetwork::service();
    if (!service) return;
    // The plain assignment replaces any earlier subscriptions; the lines after it add to the same
    // holder, which onDisable() empties in one go.
    listening_ = service->OnRoomStarted.listen(this, &MatchResultPanel::onRoomStarted);
    listening_ += service->OnGetMoreRewardDataReady.listen(this, &MatchResultPanel::onGetMoreReward);
    listening_ += service->OnRevengeRejectedOrTimeout.listen(this, &MatchResultPanel::onRevengeRejectedOrTimeout);
    listening_ += service->OnRevengeRequestRecieved.listen(this, &MatchResultPanel::onRevengeRequestRecieved);
    listening_ += service->OnChangeUsernameDataReady.listen(this, &MatchResultPanel::onChangeUsername);
    listening_ += service->OnCanGetTicketByAdDataReady.listen(this, &MatchResultPanel::onCanGetTicketByAd);
    // Sent after the listeners are in place, so that the answer reaches onCanGetTicketByAd().
    service->SendCanGetTicketByAd();
}

void MatchResultPanel::onDisable() { listening_.reset(); }

void MatchResultPanel::goBackToMenu() { loadMenu(); }

MatchMakingPanel* MatchResultPanel::matchMakingPanel() const {
    const auto panels = platform::findObjectsOfType<MatchMakingPanel>(true);
    return panels.empty() ? nullptr : panels.front();
}

void MatchResultPanel::newGameClicked() {
    // checkTicket() runs the action before it returns, so capturing this is enough here, unlike in
    // watchAdClicked().
    checkTicket([this] {
        if (MatchMakingPanel* panel = matchMakingPanel()) panel->startMatchMaking(-1);
    });
}

void MatchResultPanel::cancelNewGame() {
    if (auto* service = ScreenNetwork::service()) service->SendCancelMatchmaking();
}

void MatchResultPanel::checkTicket(const std::function<void()>& action) {
    // Without BattleDetails the battle counts as needing 0 tickets. Without PlayerPropsManager the
    // check fails and the ticket panel opens.
    const int tickets = BattleDetails::instance ? BattleDetails::instance->ticketsNeeded : 0;
    if (PlayerPropsManager::instance && PlayerPropsManager::instance->hasTicket(tickets)) action();
    else showNotEnoughTicketPanel();
}

// Besides answering, it opens the panel that explains a refusal, so callers just return on false.
// Missing battle or player data counts as not having enough.
bool MatchResultPanel::checkShellsForRematch() {
    const BattleDetails* bd = BattleDetails::instance.get();
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    const bool enough = bd && props && props->doesPlayerHaveEnoughShells(bd->currentEventData.EventType, bd->gameMode);
    if (!enough) setActive(youDontHaveEnoughBulletsPanel, true);
    return enough;
}

common::duneforge::JoinRoomProperties MatchResultPanel::rematchProperties() const {
    // Repeats the settings of the battle just played; without BattleDetails the properties keep
    // their defaults.
    common::duneforge::JoinRoomProperties p;
    if (const BattleDetails* bd = BattleDetails::instance.get()) {
        p.EventID = bd->currentEventData.ID;
        p.EventType = bd->currentEventData.EventType;
        p.GameMode = bd->gameMode;
        p.TeamPlayersCount = bd->eachTeamPlayerCount;
        p.IsTurboMode = bd->isTurboMode;
    }
    return p;
}

// Tickets are checked first, then shells, and the loading panel opens only when both suffice. It
// stays until onRoomStarted() or onRevengeRejectedOrTimeout() closes it.
void MatchResultPanel::replayOrRevengeButtonClicked() {
    checkTicket([this] {
        if (!checkShellsForRematch()) return;
        setActive(loadingPanel, true);
        if (auto* service = ScreenNetwork::service()) service->SendRevenge(enemyId, rematchProperties());
    });
}

// Accepting sends the same request as asking for a rematch. It does not open the loading panel, so
// by itself it does not lead to enemyLeftPanel if the rematch falls through.
void MatchResultPanel::acceptReplay() {
    if (!checkShellsForRematch()) return;
    if (auto* service = ScreenNetwork::service()) service->SendRevenge(enemyId, rematchProperties());
}

// Just hides the question; the server is not told.
void MatchResultPanel::cancelReplayRequest() { setActive(enemyRequestedForReplayPanel, false); }

void MatchResultPanel::onRevengeRequestRecieved(const common::duneforge::RevengeRequestRecieved&) {
    setActive(enemyRequestedForReplayPanel, true);
}

void MatchResultPanel::onRevengeRejectedOrTimeout(const common::duneforge::RevengeRejectedOrTimeout&) {
    // The loading panel's state has to be read before the next line hides it: an open one means
    // that this player was waiting for the rematch and should learn that the enemy has left.
    if (loadingPanel && loadingPanel->activeSelf()) setActive(enemyLeftPanel, true);
    setActive(loadingPanel, false);
    setActive(enemyRequestedForReplayPanel, false);
}

// Turns a rematch's room into the next battle: it takes over the server's weapons, fills
// BattleDetails, charges the cost and loads the gameplay scene. The loading panel closes first,
// even when the room turns out to be the matchmaking panel's.
void MatchResultPanel::onRoomStarted(const common::duneforge::RoomStarted& e) {
    setActive(loadingPanel, false);
    // The matchmaking panel's own room (also one that starts just after its search was cancelled).
    if (MatchMakingPanel::ownsRoomStarted()) return;
    BattleDetails* bd = BattleDetails::instance.get();
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!bd || !props || !e.RoomData) return;
    const common::duneforge::RoomData& room = *e.RoomData;
    if (e.Weapons) props->syncWeapons(*e.Weapons);
    props->fillInGameShells();
    // Handed back to fillFromRoom(), so the rematch keeps the turbo setting of the battle before
    // it.
    const bool turbo = bd->isTurboMode;
    bd->fillFromRoom(room, props->getPlayer().id, turbo);
    if (room.Cost) props->decreaseCost(*room.Cost, "Battle", roomCostItem(room.GameMode));
    Utility::loadScene(Utility::gameplaySceneName);
}

void MatchResultPanel::watchAdClicked() {
    if (!MenuAndGameplayCommonThings::instance) return;
    // The video can end after the panel is gone, so the callback tests this Ref before it touches
    // the screen.
    const platform::Ref<MatchResultPanel> self(this);
    MenuAndGameplayCommonThings::instance->watchVideo(
        [self](bool rewarded) {
            if (!self || !rewarded) return;
            // Hidden once the reward is earned, so it cannot be claimed a second time from here. A
            // video without a reward leaves the button in place.
            if (self->watchAdButton) self->watchAdButton->gameObject().setActive(false);
            if (auto* service = ScreenNetwork::service()) service->SendGetMoreReward(self->winCoins);
        },
        loadingAdPanel.get(), "MoreReward", "MatchResult");
}

// Credits the extra coins to the player, then repeats the coin animation without a wait and counts
// the labels up after one second. With 0 extra coins nothing is reported to analytics and no coins
// fly.
void MatchResultPanel::onGetMoreReward(const common::duneforge::GetMoreRewardRes& res) {
    if (PlayerPropsManager* props = PlayerPropsManager::instance.get())
        props->increaseCoin(res.ExtraCoins, "Shop", "After_Battle_Ad");
    if (GameAnalyticsScript::instance && res.ExtraCoins > 0)
        GameAnalyticsScript::instance->coinSource(res.ExtraCoins, common::duneforge::FlowReason::MORE_REWARD_BY_AD);
    showWinningCoins(res.ExtraCoins, 0);
    increaseCoinInUI(1, 1, res.ExtraCoins);
}

void MatchResultPanel::AddFriend() {
    const BattleDetails* bd = BattleDetails::instance.get();
    // No request goes out here: the first enemy's details are recorded for the menu, which opens
    // on its friends tab. With no enemy known, the menu opens all the same.
    if (bd && !bd->enemies.empty()) {
        const TankModel& enemy = bd->enemies.front();
        FriendHandOver::record(enemy.playerId, enemy.inviteCode, enemy.username, enemy.avatar, enemy.level);
    }
    if (GameAnalyticsScript* ga = GameAnalyticsScript::instance.get())
        ga->designEvent("Other:Friend_Req_Sent:Match_Result_Page");
    setTab(MenuTab::FRIENDS);
    loadMenu();
}

void MatchResultPanel::leaderboardButtonClicked() {
    setTab(MenuTab::LEADERBOARD_EVENT);
    loadMenu();
}

void MatchResultPanel::letsGoToGarageOrArmory(int where) {
    // 2 is the garage and 1 the armory; any other value leaves the tab as it was and still loads
    // the menu.
    if (where == 2) setTab(MenuTab::GARAGE);
    else if (where == 1) setTab(MenuTab::ARMORY);
    loadMenu();
}

void MatchResultPanel::showNotEnoughTicketPanel() { setActive(notEnoughTicketsPanel, true); }

// Chooses the popup by the server's last answer on tickets by video. Until one arrives
// canWatchAdToGetTicket is false, which gives the popup without the ad.
void MatchResultPanel::gotoMenuAndPopTicketPanel() {
    if (MenuAndGameplayCommonThings::instance)
        MenuAndGameplayCommonThings::instance->popupToShow =
            canWatchAdToGetTicket ? PopUp::NOT_ENOUGH_TICKET : PopUp::NOT_ENOUGH_TICKET_NO_AD;
    loadMenu();
}

void MatchResultPanel::onCanGetTicketByAd(const common::duneforge::CanGetTicketByAdRes& res) {
    canWatchAdToGetTicket = res.Result;
}

void MatchResultPanel::changeUsername() {
    const std::string text = usernameInput ? usernameInput->text() : std::string();
    // An empty name is refused on the spot, without asking the server.
    if (text.empty()) {
        showSuccessOrFailurePanel(false, invalidUsernameText);
        return;
    }
    // Set before sending, because onChangeUsername() takes a non-empty value as the sign that this
    // screen asked.
    requestedUsername_ = text;
    setActive(loadingPanel, true);
    if (auto* service = ScreenNetwork::service()) service->SendChangeUsername(text);
}

void MatchResultPanel::onChangeUsername(const common::duneforge::ChangeUsernameRes& res) {
    // Only the answer to this screen's own request (the tutorial's name step asks on its own).
    if (requestedUsername_.empty()) return;
    setActive(loadingPanel, false);
    showSuccessOrFailurePanel(res.Result, res.Message.value_or(""));
    if (!res.Result) return;
    setActive(changeUsernamePanel, false);
    // The exchange hands over the name and empties the member in one step, so later answers to
    // requests made elsewhere are ignored again.
    PlayerPropsManager::setUsername(std::exchange(requestedUsername_, {}));
    PlayerPropsManager::updateTextSetters();
    DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::changedUsername);
}

void MatchResultPanel::showSuccessOrFailurePanel(bool success, const std::string& message) {
    PanelMessage::show(success ? successPanel.get() : failurePanel.get(), message);
}
