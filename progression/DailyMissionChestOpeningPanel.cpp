/*
 * Plays the opening of the final daily chest and sends its reward flying out. The owner sets
 * `lootbox` and then activates the object: onEnable resets the screen, starts the animation and
 * the watchdog, and the animation's events come back through onAnimationEvent to trigger sound,
 * rewards and the watchdog's end. A skip jumps ahead in the same animation, so the rewards still
 * come from its event. OkButton deactivates the object, which stops the watchdog through
 * onDisable.
 */
#include "progression/DailyMissionChestOpeningPanel.h"

#include "progression/ChestOpeningScreen.h"

#include "data/Utility.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/RewardFlyOut.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void DailyMissionChestOpeningPanel::awake() {
    platform::GameObject& root = gameObject();
    const RewardFlyOut::Templates templates = ChestOpeningScreen::templatesOf(root);
    coinCountPrefab = templates.coin;
    gemCountPrefab = templates.gem;
    ticketCountPrefab = templates.ticket;
    shellCountPrefab = templates.shell;
    // Kept for showRewards, which uses it without a null check, so awake must have run before any
    // reward is shown.
    flyOut_ = &ChestOpeningScreen::flyOutOf(root, templates);
    rewardsPanel = flyOut_->itemsParent;
    rewardsPanelForChildrenPositions = flyOut_->places;
    createPos = PanelParts::node(root, "CreatePos");
    skipBtn = PanelParts::node(root, "SkipButton");
    PanelParts::onClick(root, "OkButton", [self = platform::Ref<DailyMissionChestOpeningPanel>(this)] {
        if (self) self->OkButton();
    });
}

void DailyMissionChestOpeningPanel::start() {
    if (auto* skip = PanelParts::button(gameObject(), "SkipButton")) {
        skip->onClick.removeAllListeners();
        skip->onClick.addListener([self = platform::Ref<DailyMissionChestOpeningPanel>(this)] {
            if (self) self->SkipAnim();
        });
    }
}

void DailyMissionChestOpeningPanel::onEnable() {
    // Cleared at each enabling, since the object is reused and a flag left set would hold back the
    // next chest's items.
    rewardsShown_ = false;
    if (rewardsPanel) Utility::destroyChildren(rewardsPanel->transform());
    if (skipBtn) skipBtn->setActive(true);
    if (auto* animator = getComponent<platform::Animator>()) animator->play(UnlockState);
    lootboxErrorCor.restart(*this);
}

void DailyMissionChestOpeningPanel::onDisable() { lootboxErrorCor.stop(); }

platform::AudioSource* DailyMissionChestOpeningPanel::sound(Sound s) const {
    // The enum value is the index among the object's AudioSource components, so their order
    // matters; a missing one gives null and the callers stay silent.
    const auto sources = gameObject().getComponents<platform::AudioSource>();
    return static_cast<std::size_t>(s) < sources.size() ? sources[static_cast<std::size_t>(s)] : nullptr;
}

void DailyMissionChestOpeningPanel::onAnimationEvent(const std::string& name) {
    if (name == "AnimEvent_PlayOpenSfx") AnimEvent_PlayOpenSfx();
    else if (name == "AnimEvent_ShowRewards") AnimEvent_ShowRewards();
    else if (name == "stopLootboxErrorCor") stopLootboxErrorCor();
}

void DailyMissionChestOpeningPanel::AnimEvent_PlayOpenSfx() {
    if (auto* opening = sound(Opening)) opening->play();
}

void DailyMissionChestOpeningPanel::SkipAnim() {
    // Restarts the state at 0.44 of its length, 44% of the way through.
    if (auto* animator = getComponent<platform::Animator>()) animator->play(UnlockState, SkipNormalizedTime);
    if (auto* opening = sound(Opening)) opening->stop();
    if (skipBtn) skipBtn->setActive(false);
}

void DailyMissionChestOpeningPanel::AnimEvent_ShowRewards() {
    // The items come out once per opening, whatever the animation replays.
    if (rewardsShown_ || !lootbox) return;
    rewardsShown_ = true;
    startRoutine(showRewards(*lootbox));
}

// Takes the lootbox by value, so the routine keeps its own copy across the wait even if the field
// changes.
platform::Routine DailyMissionChestOpeningPanel::showRewards(common::duneforge::Lootbox reward) {
    co_await platform::nextFrame();
    if (auto* prizes = sound(Prizes)) prizes->play();
    ChestOpeningScreen::flyOutAtOnce(*flyOut_, reward, createPos ? createPos->transform().position() : transform().position());
}

void DailyMissionChestOpeningPanel::OkButton() {
    if (MenuHub* hub = MenuHub::current()) hub->OkInPurchaseSuccededPanel();
    gameObject().setActive(false);
}
