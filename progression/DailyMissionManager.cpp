/*
 * Draws the daily missions from the server's list reply and turns clicks into claim requests.
 * Enabling subscribes to the replies and asks for the list; OnGetPlayerDailyMissionsDataReady then
 * rebuilds the rows, counters, timers and chest looks. A claim's reply handler hands over the
 * reward or shows the refusal, and both outcomes ask for the list again, so the screen changes by
 * redrawing and not by local edits. EndTime hides the panel and its button and starts a delayed
 * request. Live and queued notices share createNotice.
 */
#include "progression/DailyMissionManager.h"

#include "progression/DailyMissionChestOpeningPanel.h"
#include "progression/DailyMissionPanel.h"

#include "data/GameAnalyticsScript.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "protocol/game/EnumNames.h"
#include "screens/DailyMissionShopParts.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <map>

using namespace common::duneforge;

namespace {

// Finds a child by position and gives null when the parent is null or has too few children. Calls
// can therefore be chained: with no status area, part(status, ClaimButton) is null too, and show
// ignores it.
platform::GameObject* part(platform::GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().getChild(index)->gameObject();
}

void show(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void write(platform::Text* label, const std::string& text) {
    if (label) label->setText(text);
}

// The three looks of a final chest: exactly one of them shows.
void looks(platform::GameObject* locked, platform::GameObject* active, platform::GameObject* received, bool ready,
           bool taken) {
    // Taken outranks ready: with both flags set, only the received look shows.
    show(locked, !taken && !ready);
    show(active, !taken && ready);
    show(received, taken);
}

// Keeps "no weapons field" apart from an empty list: the first gives nullopt, the second an empty
// map.
std::optional<std::map<int, int>> weaponsOf(const Lootbox& loot) {
    if (!loot.Weapons) return std::nullopt;
    std::map<int, int> out;
    for (const auto& [shell, count] : *loot.Weapons) out[shell] = count;
    return out;
}

void reportSources(const Lootbox& loot, FlowReason reason) {
    GameAnalyticsScript* a = GameAnalyticsScript::instance.get();
    if (!a) return;
    a->coinSource(loot.Coin, reason);
    a->gemSource(loot.Gem, reason);
    a->ticketSource(loot.Ticket, reason);
}

} // namespace

void DailyMissionManager::awake() {
    platform::GameObject& root = gameObject();
    dailyMissionPanel = PanelParts::node(root, "DailyMissionPanel");
    missionCompletedNotificationPrefab = PanelParts::node(root, "Templates/MissionCompletedNotification");
    if (auto* panel = dailyMissionPanel ? dailyMissionPanel->getComponent<DailyMissionPanel>() : nullptr) {
        // The lines below copy the panel's fields, which would still be empty if the panel's own
        // awake had not run yet.
        panel->bindLayout();
        missionPrefab = panel->missionPrefab;
        contentParent = panel->contentParent;
        timerText = panel->timerText;
        counterText = panel->counterText;
        chestLocked = panel->chestLocked;
        chestActive = panel->chestActive;
        chestReceived = panel->chestReceived;
        ChestOpeningPanel = panel->ChestOpeningPanel;
    }
    // The listeners hold a Ref and test it, because a button such as the status bar's lies outside
    // this layout and may outlive the manager.
    const platform::Ref<DailyMissionManager> self(this);
    if (auto* claim = chestActive ? chestActive->getComponent<platform::Button>() : nullptr)
        claim->onClick.addListener([self] {
            if (self) self->ClaimFinalReward();
        });
    // The status-bar button lies in the menu's status bar, beside this layout.
    platform::Transform* top = &transform();
    while (top->parent()) top = top->parent();
    if (platform::Transform* button = top->find(StatusBarButtonPath)) {
        dailyMissionStatusBarBtn = &button->gameObject();
        counterTextInStatusBar = PanelParts::text(button->gameObject(), "Counter/Text");
        if (auto* b = button->gameObject().getComponent<platform::Button>())
            b->onClick.addListener([self] {
                if (self) self->OpenDailyMissionPanel();
            });
    }
}

void DailyMissionManager::onEnable() {
    if (auto* s = ScreenNetwork::service()) {
        // Subscribing comes before askList below, so that the list reply finds its handler in
        // place.
        list_ = s->OnGetPlayerDailyMissionsDataReady.listen(this, &DailyMissionManager::OnGetPlayerDailyMissionsDataReady);
        claim_ = s->OnClaimDailyMissionRewardDataReady.listen(this, &DailyMissionManager::OnClaimDailyMissionRewardDataReady);
        finalClaim_ = s->OnClaimDailyMissionsFinalRewardDataReady.listen(
            this, &DailyMissionManager::OnClaimDailyMissionsFinalRewardDataReady);
        completed_ = s->OnMissionCompleted.listen(this, &DailyMissionManager::OnMissionCompleted);
    }
    askList();
    auto* common = MenuAndGameplayCommonThings::instance.get();
    if (common && !common->completedDailyMissionsInGameplay.empty()) startRoutine(ShowCompletedMissinsNotifs());
}

void DailyMissionManager::onDisable() {
    // Empty subscriptions replace the ones onEnable made; the next enabling subscribes afresh.
    list_ = {};
    claim_ = {};
    finalClaim_ = {};
    completed_ = {};
}

void DailyMissionManager::askList() {
    if (auto* s = ScreenNetwork::service()) s->SendGetPlayerDailyMissions();
}

void DailyMissionManager::OpenDailyMissionPanel() {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(true);
    show(dailyMissionPanel.get(), true);
    askList();
}

// Redraws everything from one reply. The status-bar button is shown first and hidden again further
// down if enough missions are completed, so those two steps must keep their order.
void DailyMissionManager::OnGetPlayerDailyMissionsDataReady(const GetPlayerDailyMissionsRes& data) {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(false);
    DailyMissionShopParts* shop = MenuHub::current() ? MenuHub::current()->dailyMissionShopParts() : nullptr;
    const platform::Ref<DailyMissionManager> self(this);
    if (timerText)
        timerText->startTimer(data.EndTime, [self] {
            if (self) self->EndTime();
        }, false, false);
    // The shop's timer gets an empty callback: the panel's timer already calls EndTime, and one
    // call per day's end is enough.
    if (shop && shop->dailyMissionTimerTextInShop) shop->dailyMissionTimerTextInShop->startTimer(data.EndTime, {}, false, false);
    // A new day's list brings back what the last day's end hid.
    show(dailyMissionStatusBarBtn.get(), true);
    setFinalChest(data.DailyMissionsFinalRewardIsReady, data.PlayerTakenDailyMissionFinalReward);

    if (contentParent) Utility::destroyChildren(contentParent->transform());
    // The old row objects were just destroyed, so their references go before the new rows are
    // added.
    rows_.clear();
    int completed = 0;
    if (data.DailyMissions && missionPrefab && contentParent)
        for (const auto& mission : *data.DailyMissions) {
            if (!mission) continue;
            platform::GameObject* row = platform::instantiate(*missionPrefab, &contentParent->transform());
            row->setActive(true);
            rows_.emplace_back(row);
            drawRow(*row, *mission);
            // Counts by Completed and ignores Claimed, so a mission whose reward was collected
            // still counts while the server keeps it marked completed.
            if (mission->Completed) ++completed;
        }
    // The limit is higher than the counter's total: with 8 completed the counter reads "7/7" and
    // the button stays, with 10 the button goes.
    if (completed >= HideButtonAtCompleted) show(dailyMissionStatusBarBtn.get(), false);
    setCounters(completed);
}

// Fills a fresh row in two passes: first by Completed (claim button or progress), then by Claimed,
// which overrides the first. The parts are found by child position, so the enums in the header
// must match the template's child order.
void DailyMissionManager::drawRow(platform::GameObject& row, const DailyMission& mission) {
    if (auto* name = part(&row, NameLabel)) write(name->getComponent<platform::Text>(), mission.NameFa.value_or(""));
    platform::GameObject* status = part(&row, StatusArea);
    platform::GameObject* progress = part(status, ProgressGroup);
    platform::GameObject* claim = part(status, ClaimButton);
    platform::GameObject* claimed = part(status, ClaimedMark);
    if (mission.Completed) {
        show(progress, false);
        show(claimed, false);
        show(claim, true);
        if (auto* button = claim ? claim->getComponent<platform::Button>() : nullptr) {
            button->onClick.removeAllListeners();
            // Captures the id by value, because `mission` belongs to the reply and may be gone by
            // the time of the click.
            button->onClick.addListener([self = platform::Ref<DailyMissionManager>(this), id = mission.ID] {
                if (self) self->ClaimMissionReward(id);
            });
        }
    } else {
        show(progress, true);
        if (auto* count = part(progress, 0))
            write(count->getComponent<platform::Text>(),
                  std::to_string(mission.CurrentCount) + "/" + std::to_string(mission.TotalCount));
        show(claim, false);
        show(claimed, false);
    }
    platform::GameObject* reward = part(&row, RewardArea);
    platform::GameObject* preview = part(reward, Preview);
    platform::GameObject* received = part(reward, ReceivedMark);
    // A claimed mission is normally completed as well, so the claim button shown above has to be
    // hidden again here. The return leaves out the amount and icon, since the preview is hidden.
    if (mission.Claimed) {
        show(progress, false);
        show(claim, false);
        show(claimed, true);
        show(preview, false);
        show(received, true);
        return;
    }
    show(preview, true);
    show(received, false);
    const Lootbox loot = mission.Lootbox.value_or(Lootbox{});
    // Counts the entries, not the pieces: two kinds of weapon with 10 and 20 pieces give 2, shown
    // as "x 2".
    const int weapons = loot.Weapons ? static_cast<int>(loot.Weapons->size()) : 0;
    int amount = 0;
    // AmountLabel is not an icon, so here it stands for "no reward kind found" and is tested after
    // the chain.
    PreviewPart icon = AmountLabel;
    // The first kind present wins, in the order coin, gem, ticket, weapon. A reward of 50 coins
    // and 2 gems shows "x 50" with the coin icon, and the gems are not previewed.
    if (loot.Coin >= 1) amount = loot.Coin, icon = CoinIcon;
    else if (loot.Gem >= 1) amount = loot.Gem, icon = GemIcon;
    else if (loot.Ticket >= 1) amount = loot.Ticket, icon = TicketIcon;
    else if (weapons >= 1) amount = weapons, icon = WeaponIcon;
    // A reward of none of these leaves the preview as the template has it.
    if (icon == AmountLabel) return;
    if (auto* label = part(preview, AmountLabel)) write(label->getComponent<platform::Text>(), "x " + std::to_string(amount));
    for (PreviewPart p : {CoinIcon, GemIcon, WeaponIcon, TicketIcon}) show(part(preview, p), p == icon);
}

void DailyMissionManager::setFinalChest(bool ready, bool taken) {
    DailyMissionShopParts* shop = MenuHub::current() ? MenuHub::current()->dailyMissionShopParts() : nullptr;
    if (ready) flashStatusBarButton(true);
    // Comes after the ready test so that a chest both ready and taken ends up not flashing.
    if (taken) flashStatusBarButton(false);
    looks(chestLocked.get(), chestActive.get(), chestReceived.get(), ready, taken);
    if (shop) looks(shop->finalChestLocked.get(), shop->finalChestActive.get(), shop->finalChestReceived.get(), ready, taken);
}

void DailyMissionManager::flashStatusBarButton(bool flash) {
    auto* animator = dailyMissionStatusBarBtn ? dailyMissionStatusBarBtn->getComponent<platform::Animator>() : nullptr;
    // A fade time of 0 switches the state without blending.
    if (animator) animator->crossFade(flash ? FlashState : NoFlashState, 0);
}

void DailyMissionManager::setCounters(int completed) {
    // Caps the shown number: 3 completed read "3/7", 9 read "7/7".
    const std::string text = std::to_string(std::min(completed, CounterTotal)) + "/" + std::to_string(CounterTotal);
    write(counterText.get(), text);
    write(counterTextInStatusBar.get(), text);
    DailyMissionShopParts* shop = MenuHub::current() ? MenuHub::current()->dailyMissionShopParts() : nullptr;
    if (shop) write(shop->dailyMissionCounterTextInShop.get(), text);
}

void DailyMissionManager::EndTime() {
    show(dailyMissionPanel.get(), false);
    show(dailyMissionStatusBarBtn.get(), false);
    // The next day's list, a moment after the server's day has turned too.
    if (dayEnd_) stopRoutine(dayEnd_);
    dayEnd_ = startRoutine(askAfterDayEnd());
}

platform::Routine DailyMissionManager::askAfterDayEnd() {
    co_await platform::seconds(DayEndReaskSeconds);
    // Clears its own handle before asking, so a later EndTime does not try to stop a routine that
    // has finished.
    dayEnd_ = {};
    askList();
}

void DailyMissionManager::ClaimMissionReward(DailyMissionItem id) {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(true);
    // Remembered for the reply handler, which takes the mission's name for the inventory and
    // analytics from this field and not from the reply.
    clickedItemToClaimReward = id;
    if (auto* s = ScreenNetwork::service()) s->SendClaimDailyMissionReward(id);
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent("DailyMissionItem:" + nameOf(id));
}

void DailyMissionManager::OnClaimDailyMissionRewardDataReady(const ClaimDailyMissionRewardRes& data) {
    MenuHub* hub = MenuHub::current();
    if (hub) hub->showOrHideLoading(false);
    // Both a refusal and an approval without a lootbox end here, with the failure panel and a new
    // list; only the second is also reported as critical, because the server said yes but sent
    // nothing to grant.
    if (!data.Result || !data.Lootbox) {
        // Refused (or nothing to grant): the server's reason, no reward.
        if (data.Result) GameAnalyticsScript::reportCritical("A daily mission's reward came without its reward.");
        if (hub) hub->showSuccessOrFailurePanel(false, data.Message.value_or(""));
        askList();
        return;
    }
    const Lootbox& loot = *data.Lootbox;
    const std::string name = nameOf(clickedItemToClaimReward);
    if (PlayerPropsManager::instance)
        PlayerPropsManager::instance->openLootbox(loot, "DailyMission", name, "Weapon_Mission_Chests",
                                                  "WPN_Mission_Chests:Mission_" + name);
    if (hub) hub->showPurchaseSucceedPanel(loot.Coin, loot.Gem, loot.Ticket, 0, 0, weaponsOf(loot), data.Message.value_or(""));
    // The new list is what turns the row's claim button into the claimed mark; the row is not
    // touched here.
    askList();
    reportSources(loot, FlowReason::DAILY_MISSION);
}

void DailyMissionManager::ClaimFinalReward() {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(true);
    if (auto* s = ScreenNetwork::service()) s->SendClaimDailyMissionsFinalReward();
}

void DailyMissionManager::OnClaimDailyMissionsFinalRewardDataReady(const ClaimDailyMissionsFinalRewardRes& data) {
    MenuHub* hub = MenuHub::current();
    if (hub) hub->showOrHideLoading(false);
    // Handled as for a single mission: either a missing approval or a missing lootbox ends the
    // claim without opening the chest.
    if (!data.Result || !data.Lootbox) {
        if (data.Result) GameAnalyticsScript::reportCritical("The daily missions' final chest came without its reward.");
        if (hub) hub->showSuccessOrFailurePanel(false, data.Message.value_or(""));
        askList();
        return;
    }
    const Lootbox& loot = *data.Lootbox;
    if (PlayerPropsManager::instance)
        PlayerPropsManager::instance->openLootbox(loot, "Chest", "Daily_Mission_Chest", "Weapon_Mission_Chests",
                                                  "WPN_Mission_Chests:Daily_Mission_Chest");
    if (hub) hub->refreshArmoryShells();
    if (ChestOpeningPanel) {
        // Must be set before the object is activated: enabling starts the animation, and
        // AnimEvent_ShowRewards does nothing without a lootbox.
        ChestOpeningPanel->lootbox = loot;
        ChestOpeningPanel->gameObject().setActive(true);
    }
    askList();
    reportSources(loot, FlowReason::DAILY_MISSION_CHEST);
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent("DailyMissionItem:FinalChest");
}

void DailyMissionManager::OnMissionCompleted(const MissionCompleted& data) {
    // Each live notice gets its own delayed destroy, so several missions completed close together
    // can have notices on screen at once, unlike the queued ones.
    if (platform::GameObject* notice = createNotice(data.Message.value_or(""))) platform::destroy(notice, NoticeSeconds);
    askList();
}

platform::GameObject* DailyMissionManager::createNotice(const std::string& message) {
    if (!missionCompletedNotificationPrefab) return nullptr;
    // The notice hangs beside the panel and not inside it, so it can be seen while the panel is
    // hidden; without a panel or a parent it goes under this object.
    platform::Transform* parent = dailyMissionPanel && dailyMissionPanel->transform().parent()
                                      ? dailyMissionPanel->transform().parent()
                                      : &transform();
    platform::GameObject* notice = platform::instantiate(*missionCompletedNotificationPrefab, parent);
    notice->setActive(true);
    // Drops references to notices already destroyed, so the list does not grow with every mission
    // completed.
    std::erase_if(notices_, [](const platform::Ref<platform::GameObject>& n) { return !n; });
    notices_.emplace_back(notice);
    if (auto* text = part(notice, 1)) write(text->getComponentInChildren<platform::Text>(true), message);
    return notice;
}

// Shows the queue one notice at a time: a 1 second gap, then 4 seconds on screen. Three queued
// notices appear at about 1, 6 and 11 seconds, and the last goes at 15.
platform::Routine DailyMissionManager::ShowCompletedMissinsNotifs() {
    auto* common = MenuAndGameplayCommonThings::instance.get();
    while (common && !common->completedDailyMissionsInGameplay.empty()) {
        co_await platform::seconds(NoticeGapSeconds);
        // Fetched again after each wait, because the shared object may be gone or its queue
        // emptied in the meantime.
        common = MenuAndGameplayCommonThings::instance.get();
        if (!common || common->completedDailyMissionsInGameplay.empty()) break;
        // Copied before the erase, which would leave a reference to the front entry invalid. The
        // entry leaves the queue after the gap, so a routine ended during the gap loses no notice.
        const MissionCompleted first = common->completedDailyMissionsInGameplay.front();
        common->completedDailyMissionsInGameplay.erase(common->completedDailyMissionsInGameplay.begin());
        platform::Ref<platform::GameObject> notice = createNotice(first.Message.value_or(""));
        co_await platform::seconds(NoticeSeconds);
        // Tested first, as the notice may have been destroyed with its parent during the wait.
        if (notice) platform::destroy(notice.get());
        common = MenuAndGameplayCommonThings::instance.get();
    }
}

// Leaves out rows destroyed since the last reply, so the callers get no null pointers.
std::vector<platform::GameObject*> DailyMissionManager::rows() const {
    std::vector<platform::GameObject*> out;
    for (const auto& row : rows_)
        if (row) out.push_back(row.get());
    return out;
}

std::vector<platform::GameObject*> DailyMissionManager::notices() const {
    std::vector<platform::GameObject*> out;
    for (const auto& notice : notices_)
        if (notice) out.push_back(notice.get());
    return out;
}
