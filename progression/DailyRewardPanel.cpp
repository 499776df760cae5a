/*
 * Draws a row of day boxes from the shared DailyRewardManager state and the configured amounts,
 * and runs one claim from tap to close. Enabling the panel redraws the boxes; a tap on the due box
 * sends the request and raises claimInFlight_. The reply lowers it, books the reward and starts a
 * routine that flies the items out and then hides the panel. The box references and the fly-out
 * are set in awake, so the other steps depend on it having run.
 */
#include "progression/DailyRewardPanel.h"

#include "progression/ChestOpeningScreen.h"
#include "progression/DailyRewardManager.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/RewardFlyOut.h"
#include "screens/ScreenNetwork.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace {

platform::GameObject* partOf(const platform::GameObject& box, int index) {
    // A box with too few children yields null, so callers test each part before using it.
    return index < box.transform().childCount() ? &box.transform().getChild(index)->gameObject() : nullptr;
}

// The sounds are sources on the panel's first child, picked by component order: 0 plays as the
// fly-out starts, 1 on each onItem call.
platform::AudioSource* soundOf(const platform::Component& panel, int index) {
    const platform::Transform& root = panel.transform();
    if (root.childCount() == 0) return nullptr;
    const auto sources = root.getChild(0)->gameObject().getComponents<platform::AudioSource>();
    return static_cast<std::size_t>(index) < sources.size() ? sources[static_cast<std::size_t>(index)] : nullptr;
}

// A day past the end of a list counts as 0, which makes preview hide that item: with amounts {50,
// 0}, day 0 gives 50 and days 1 and 2 give 0.
int configured(const std::vector<int>& amounts, std::size_t day) { return day < amounts.size() ? amounts[day] : 0; }

// A preview shows its amount, or hides when there is none.
void preview(platform::GameObject* group, const char* name, int amount) {
    platform::GameObject* item = group ? PanelParts::node(*group, name) : nullptr;
    if (!item) return;
    item->setActive(amount > 0);
    if (auto* label = item->getComponentInChildren<platform::Text>(true)) label->setText(std::to_string(amount));
}

} // namespace

void DailyRewardPanel::awake() {
    DailyRewardManager::ensure();
    platform::GameObject& root = gameObject();
    if (platform::GameObject* row = PanelParts::node(root, "Boxes"))
        for (platform::Transform* box : row->transform().children()) boxes.emplace_back(&box->gameObject());
    // Names already present are kept and the gaps at the end are filled, so both lists reach at
    // least the number of boxes and can be indexed by box without a check. With three boxes and
    // one opened name, Opened1 and Opened2 are added.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (openedBoxSprites.size() <= i) openedBoxSprites.push_back(fmt::format("DailyReward/Opened{0}", i));
        if (closedBoxSprites.size() <= i) closedBoxSprites.push_back(fmt::format("DailyReward/Closed{0}", i));
    }
    waitPanel = PanelParts::node(root, "WaitPanel");
    rewardedShellsPanel = PanelParts::node(root, "Rewards");
    rewardedShellsPanelForChildrenPositions = PanelParts::node(root, "Places");
    shellCountPrefab = PanelParts::node(root, "Templates/Shell");
    flyOut_ = root.addComponent<RewardFlyOut>();
    flyOut_->itemsParent = rewardedShellsPanel;
    flyOut_->places = rewardedShellsPanelForChildrenPositions;
    flyOut_->makeItem = RewardFlyOut::copiesOf({.shell = shellCountPrefab});
    // The callback holds a Ref and tests it, so a call that comes after the panel is gone does
    // nothing.
    flyOut_->onItem = [self = platform::Ref<DailyRewardPanel>(this)](int) {
        if (!self) return;
        if (auto* item = soundOf(*self, 1)) item->play();
    };
    PanelParts::onClick(root, "CloseButton", [self = platform::Ref<DailyRewardPanel>(this)] {
        // Ignored while a claim waits, because the reply starts the fly-out only on an active
        // panel.
        if (self && !self->claimInFlight_) self->gameObject().setActive(false);
    });
}

void DailyRewardPanel::start() {
    if (auto* s = ScreenNetwork::service())
        claimReply_ = s->OnClaimDailyRewardDataReady.listen(this, &DailyRewardPanel::NetworkService_OnClaimDailyRewardDataReady);
}

void DailyRewardPanel::onEnable() { setBoxesState(); }

void DailyRewardPanel::setBoxesState() {
    // Items left from an earlier fly-out are cleared before the row is shown again.
    if (rewardedShellsPanel) Utility::destroyChildren(rewardedShellsPanel->transform());
    // Static, so that config can refer to it when there is no resources holder; the reference must
    // outlive the statement that picks it.
    static const GameDetails defaults;
    const GameDetails& config = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
    // A day counts when all three lists cover it: sizes 7, 7 and 5 give 5 days, so the boxes from
    // index 5 on are hidden below.
    const std::size_t days = std::min({config.dailyRewardCoins.size(), config.dailyRewardGems.size(),
                                       config.dailyRewardTickets.size()});
    if (boxes.size() > days)
        GameAnalyticsScript::reportCritical(fmt::format("The daily reward has {0} boxes but {1} configured days.",
                                                        boxes.size(), days));
    const DailyRewardManager& state = DailyRewardManager::ensure();
    const platform::Ref<DailyRewardPanel> self(this);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        platform::GameObject* box = boxes[i].get();
        if (!box) continue;
        box->setActive(i < days);
        if (i >= days) continue;
        auto* picture = partOf(*box, Picture) ? partOf(*box, Picture)->getComponent<platform::Image>() : nullptr;
        platform::GameObject* previews = partOf(*box, Preview);
        platform::GameObject* mark = partOf(*box, OpenedMark);
        auto* button = box->getComponent<platform::Button>();
        // The boxes are redrawn on every enable, so old listeners go first; otherwise they would
        // pile up, and a box that is no longer due would still claim.
        if (button) button->onClick.removeAllListeners();
        auto* animator = box->getComponent<platform::Animator>();
        const int day = static_cast<int>(i);
        // With readyDay 2, boxes 0 and 1 show opened, box 2 gets its listener if the reward is
        // ready, and later boxes stay closed and without one.
        if (day < state.readyDay()) {
            if (picture) picture->setSprite(openedBoxSprites[i]);
            if (previews) previews->setActive(false);
            if (mark) mark->setActive(true);
            if (animator) animator->play(IdleState);
            continue;
        }
        if (picture) picture->setSprite(closedBoxSprites[i]);
        if (previews) previews->setActive(true);
        if (mark) mark->setActive(false);
        preview(previews, "Coin", configured(config.dailyRewardCoins, i));
        preview(previews, "Gem", configured(config.dailyRewardGems, i));
        preview(previews, "Ticket", configured(config.dailyRewardTickets, i));
        const bool due = day == state.readyDay() && state.isDailyRewardReady();
        if (animator) animator->play(due ? ReadyState : IdleState);
        if (due && button)
            button->onClick.addListener([self, day] {
                if (self) self->claim(day);
            });
    }
}

void DailyRewardPanel::claim(int day) {
    if (claimInFlight_) return;
    // Raised before sending, so a quick second tap returns above instead of sending again.
    claimInFlight_ = true;
    if (waitPanel) waitPanel->setActive(true);
    if (auto* s = ScreenNetwork::service()) s->SendClaimDailyReward();
    // The request carries no day and is already out here; a day without a box only skips the
    // change of looks.
    if (day < 0 || day >= static_cast<int>(boxes.size()) || !boxes[static_cast<std::size_t>(day)]) return;
    platform::GameObject& box = *boxes[static_cast<std::size_t>(day)];
    // The box shows opened at once, ahead of the reply.
    if (platform::GameObject* picture = partOf(box, Picture))
        if (auto* image = picture->getComponent<platform::Image>()) image->setSprite(openedBoxSprites[static_cast<std::size_t>(day)]);
    if (auto* button = box.getComponent<platform::Button>()) button->onClick.removeAllListeners();
    if (auto* animator = box.getComponent<platform::Animator>()) animator->play(IdleState);
}

void DailyRewardPanel::NetworkService_OnClaimDailyRewardDataReady(const common::duneforge::ClaimDailyRewardRes& res) {
    // Lowered before the reward is checked, so a reply without one also ends the wait and lets the
    // panel be closed.
    claimInFlight_ = false;
    if (waitPanel) waitPanel->setActive(false);
    DailyRewardManager& state = DailyRewardManager::ensure();
    if (!res.lootbox) {
        GameAnalyticsScript::reportCritical("A daily reward came without its reward.");
        return;
    }
    const common::duneforge::Lootbox& reward = *res.lootbox;
    if (PlayerPropsManager::instance)
        PlayerPropsManager::instance->openLootbox(reward, "Chest", "Daily_Reward", "Weapon_LvLUp_Free_DR_LB_Chests",
                                                  "WPN_LvLUp_Free_DR_LB_Chests:Daily_Reward_Chest");
    if (MenuHub* hub = MenuHub::current()) hub->refreshArmoryShells();
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->lootboxOpened(reward, common::duneforge::FlowReason::DAILY_REWARD);
    const int places = rewardedShellsPanelForChildrenPositions ? rewardedShellsPanelForChildrenPositions->transform().childCount() : 0;
    // The routine is for show: an inactive panel skips it, while the state below is updated either
    // way. The day is copied into the routine here, so a later status reply that moves readyDay
    // does not change the box the items fly from.
    if (gameObject().activeInHierarchy())
        startRoutine(closeAfterFlyOut(ChestOpeningScreen::shownItems(reward, places, false), state.readyDay()));
    // The flag drops before the hub redraws its button, so anything that asks the manager then
    // sees the reward as taken.
    state.setDailyRewardReady(false);
    DailyRewardManager::editDailyRewardHelper();
    if (MenuHub* hub = MenuHub::current()) hub->setSettingAndDailyRewardButton();
}

// Items are taken by value because the routine goes on after the reply handler has returned.
platform::Routine DailyRewardPanel::closeAfterFlyOut(std::vector<RewardItem> items, int day) {
    if (auto* start = soundOf(*this, 0)) start->play();
    // A day without a box is reported but still played, with the items flying from the panel's own
    // position.
    const bool known = day >= 0 && day < static_cast<int>(boxes.size()) && boxes[static_cast<std::size_t>(day)];
    if (!known) GameAnalyticsScript::reportCritical(fmt::format("The daily reward's due day {0} has no box.", day));
    const platform::Vector2 from = known ? boxes[static_cast<std::size_t>(day)]->transform().position() : transform().position();
    // Lowered before play, so a finish callback that comes during the call is not overwritten and
    // the wait below still ends.
    flownOut_ = false;
    flyOut_->play(std::move(items), from, {.interval = ItemSeconds, .moveDuration = ItemSeconds, .scaleDuration = ItemSeconds},
                  [self = platform::Ref<DailyRewardPanel>(this)] {
                      if (self) self->flownOut_ = true;
                  });
    co_await platform::until([this] { return flownOut_; });
    co_await platform::seconds(CloseDelaySeconds);
    // Nothing is awaited after hiding the panel, so CloseBtn runs in the same step.
    gameObject().setActive(false);
    CloseBtn();
}

void DailyRewardPanel::CloseBtn() {
    if (MenuHub* hub = MenuHub::current()) hub->OkInPurchaseSuccededPanel();
}
