// The result screen's level-up chest: granted at once, shown after the XP bar's refill, opened by a tap.
#include "battle_ui/MatchResultPanel.h"

#include "battle/GameplayManager.h"
#include "battle_ui/tutorial/TutorialManager.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "screens/RewardFlyOut.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace {

bool contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

int playerLevel() { return PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayerLevel() : 0; }

} // namespace

// The chest is opened in the player's data here, before it appears on screen. The later tap only
// plays the presentation, so a player who leaves without tapping has already been through the
// grant. With no chest for this level, only the level is recorded and reported.
void MatchResultPanel::playerLeveluped(int newLevel) {
    playerNewLevel = newLevel;
    GameAnalyticsScript* ga = GameAnalyticsScript::instance.get();
    if (ga) ga->playerLeveluped(newLevel);
    if (!onLevelupLootbox) return;
    if (PlayerPropsManager* p = PlayerPropsManager::instance.get())
        p->openLootbox(*onLevelupLootbox, "Chest", "Level_Up_Chest", "Weapon_LvLUp_Free_DR_LB_Chests",
                       "WPN_LvLUp_Free_DR_LB_Chests:Level_Up_Chest");
    if (ga) ga->lootboxOpened(*onLevelupLootbox, common::duneforge::FlowReason::LEVELUP_CHEST);
}

// Paces the chest's entrance and then enables the buttons. They come on after 2 seconds when the
// chest panel is already open or the player has reached TapHintLevel, and after 5 seconds (1 + 3 +
// 1) when a newer player also gets the tap hint.
platform::Routine MatchResultPanel::showLevelupLootbox() {
    co_await platform::seconds(1);
    playSfx(levelupLootboxAppearClip);
    if (lootboxPanel && lootboxPanel->activeSelf()) {
        co_await platform::seconds(1);
    } else {
        if (lootboxPanel) lootboxPanel->setActive(true);
        if (playerLevel() < TapHintLevel) {
            co_await platform::seconds(3);
            if (tapOnLootboxText) tapOnLootboxText->setActive(true);
        }
        co_await platform::seconds(1);
    }
    // Both branches end here, so the buttons are enabled even when there is no chest panel.
    setButtonsInteractable(true);
}

void MatchResultPanel::lootboxClicked() {
    // A second tap would start the fly-out and the prompts again, so the flag is set before
    // anything else happens.
    if (lootboxIsClicked) return;
    lootboxIsClicked = true;
    playSfx(levelupLootboxOpeningClip);
    if (lootboxLoading) lootboxLoading->setActive(false);
    if (tapOnLootboxText) tapOnLootboxText->setActive(false);
    if (platform::Transform* tap = lootbox ? lootbox->transform().getChild(2) : nullptr)
        if (auto* button = tap->gameObject().getComponent<platform::Button>()) {
            // Handlers added in code and actions bound to the button are held separately, so both
            // lists are emptied.
            button->onClick.removeAllListeners();
            button->onClick.removeAllActions();
        }
    if (lootboxAnimator) lootboxAnimator->play("LootBox_Opening");
    showRewards();
    startRoutine(promptsAfterOpening());
    if (TutorialManager::instance) TutorialManager::instance->buttonClicked();
}

// Sends the chest's items flying out and chains what follows them. Moving and scaling share one
// duration, so an item finishes growing as it reaches its place.
void MatchResultPanel::showRewards() {
    if (!flyOut || !onLevelupLootbox) return;
    RewardFlyOut::Timeline timeline;
    timeline.startDelay = ItemsStartDelay;
    timeline.interval = ItemInterval;
    timeline.moveDuration = ItemMoveDuration;
    timeline.scaleDuration = ItemMoveDuration;
    timeline.startScale = 0.1f;
    const platform::Ref<MatchResultPanel> self(this);
    flyOut->onItem = [self](int) {
        if (self) self->playSfx(self->levelupLootboxItemGrabClip);
    };
    const platform::Vector2 from = lootbox ? lootbox->transform().position() : transform().position();
    // The callbacks run well after this method has returned, so each one checks that the panel
    // still exists. The inner one checks again because RewardsButtonDelay passes in between.
    flyOut->play(RewardItem::itemsOf(*onLevelupLootbox), from, timeline, [self] {
        if (!self) return;
        if (GameplayManager::instance && GameplayManager::instance->isTutorial && TutorialManager::instance)
            TutorialManager::instance->showChooseNicknameStep();
        self->invoke([self] {
            if (self && self->getRewardsBtn) self->getRewardsBtn->setActive(true);
        }, RewardsButtonDelay);
    });
}

// Waits out PromptsDelay, then decides on the two prompts independently, so both can open at the
// same level.
platform::Routine MatchResultPanel::promptsAfterOpening() {
    co_await platform::seconds(PromptsDelay);
    const int level = playerLevel();
    const GameResourcesHolder* res = GameResourcesHolder::instance.get();
    // Static so that the reference below stays valid across the routine's life when there is no
    // resource holder; neither case copies the details.
    static const GameDetails defaults;
    const GameDetails& details = res ? res->gameDetails : defaults;
    platform::PreferenceStore& store = platform::PreferenceStore::current();
    // The rate key is only read here. Until it is stored elsewhere, the panel comes back at each
    // listed level.
    if (contains(details.rateRequestLevels, level) && !store.hasKey(StorageKeys::rate) && ratePanel)
        ratePanel->setActive(true);
    // The key includes the level, so the request is remembered per level: with 4 and 7 listed, a
    // player without a password is asked once at 4 and once more at 7.
    const std::string seen = StorageKeys::seenChangeUsernameRequest(level);
    if (contains(details.changeUsernameRequestLevels, level) && !PlayerPropsManager::getPassword() &&
        !store.hasKey(seen)) {
        if (changeUsernamePanel) changeUsernamePanel->setActive(true);
        store.setInt(seen, 1);
    }
}
