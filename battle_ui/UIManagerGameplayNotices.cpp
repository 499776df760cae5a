/*
 * Shows the HUD's messages and its short timed effects: battle notices, the low-motor hint, the
 * victory lootbox, and the look and description of an event. Text goes to a panel through
 * PanelMessage. Longer effects run as routines that test their references again after each wait,
 * because the scene may have changed meanwhile. update() passes presses on to the hint, and the
 * lootbox finds its target through the player ids in the avatar holders. How often an event was
 * described is kept in the preference store, so the count carries over from battle to battle.
 */
#include "battle_ui/UIManagerGameplay.h"

#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "battle_ui/AvatarHolderScript.h"
#include "battle_ui/LowMotorPanel.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "data/AbsShell.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "screens/PanelMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Animator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

using namespace common::duneforge;

// The resign, disconnect and turns-finished notices share this one panel. Each call also books
// hideResignPanel() to run after `noticeTime`, 6 seconds; without a panel nothing is booked.
void UIManagerGameplay::showNotice(const std::string& text) {
    if (!enemyResignedPanel) return;
    PanelMessage::show(enemyResignedPanel.get(), text);
    invoke([this] { hideResignPanel(); }, noticeTime);
}

void UIManagerGameplay::hideResignPanel() {
    if (enemyResignedPanel) enemyResignedPanel->setActive(false);
}

void UIManagerGameplay::showTankResign(const std::string& name) {
    showNotice("تانک " + name + " میدان نبرد را ترک کرد!");
}

void UIManagerGameplay::showTankDisconneced(const std::string& name, bool itsMe) {
    // The player's own disconnection has a text that addresses them directly, so `name` is not
    // used in that case.
    showNotice(itsMe ? std::string("اتصال شما قطع شد!") : "اتصال تانک " + name + " قطع شد!");
}

void UIManagerGameplay::showTurnsFinished(int eachTeamPlayersCount) {
    // With one player per side the text says that the tank with less damage wins; from two per
    // side it speaks of the team's total damage.
    showNotice(eachTeamPlayersCount < 2 ? "نوبت ها تموم شد. تانکی که آسیب کمتری دیده باشه برنده س!"
                                        : "نوبت ها تموم شد. تیمی که مجموعا آسیب کمتری دیده باشه برنده س!");
}

void UIManagerGameplay::showTurnTimeTutorial() {
    if (turnTimeTutorialPanel) turnTimeTutorialPanel->setActive(true);
}

void UIManagerGameplay::showSuccessOrFailurePanel(bool success, const std::string& message) {
    PanelMessage::show(success ? successPanel.get() : failurePanel.get(), message);
}

void UIManagerGameplay::showFailurePanel(const std::string& message) { showSuccessOrFailurePanel(false, message); }

void UIManagerGameplay::showAreYouSureToQuitGamePanel() {
    if (areYouSureToQuitGamePanel) areYouSureToQuitGamePanel->setActive(true);
}

void UIManagerGameplay::showorHideLoading(bool show) {
    if (loadingPanel) loadingPanel->setActive(show);
}

// ---- low-motor hint ----

void UIManagerGameplay::showLowMotorPanel() {
    // A hint already on screen is left alone, so repeated calls do not restart its slide.
    if (!lowMotorPanel || lowMotorPanel->activeSelf() || !hudCanvas) return;
    auto* hint = lowMotorPanel->getComponent<LowMotorPanel>();
    // The hint rests between two showings: with `timeDisabled` at 10 and a rest of 1.5, calls up
    // to and including 11.5 are ignored.
    if (hint && hint->timeDisabled + lowMotorRest >= platform::Time::time()) return;
    TankController* player = playerTank();
    if (!player) return;
    lowMotorPanel->setActive(false);
    lowMotorPanel->setActive(true);
    // The offsets are world units beside the tank, to its left unless it stands on the left half.
    const platform::Vector2 at = player->transform().position();
    // A tank at (-4, 1) puts the hint at (-1, 3), and one at (4, 1) puts it at (-2, 3). A tank at
    // exactly x 0 counts as being on the right.
    const platform::Vector2 offset = at.x < 0 ? platform::Vector2{3, 2} : platform::Vector2{-6, 2};
    const platform::Vector2 target = platform::worldToUISpace(*hudCanvas, at + offset);
    const platform::Vector2 from = platform::worldToUISpace(*hudCanvas, {lowMotorStartX, at.y + offset.y});
    platform::Transform& t = lowMotorPanel->transform();
    // The start takes only its x from `from` and its height from `target`, so the hint slides in
    // level from the left.
    t.setPosition({from.x, target.y});
    platform::Tweening::move(t, target, lowMotorSlideTime);
}

void UIManagerGameplay::OnFingerDown() {
    if (!lowMotorPanel || !lowMotorPanel->activeSelf()) return;
    auto* hint = lowMotorPanel->getComponent<LowMotorPanel>();
    // Presses within 0.1 seconds of `timeEnabled` are ignored, so the press that brought the hint
    // up does not close it again at once.
    if (hint && platform::Time::time() - hint->timeEnabled <= lowMotorTouchGrace) return;
    lowMotorPanel->setActive(false);
}

void UIManagerGameplay::update() {
    if (platform::Input::getMouseButtonDown(0)) OnFingerDown();
}

// ---- victory lootbox ----

void UIManagerGameplay::createVictoryLootbox(platform::Vector2 position, LootboxType type) {
    platform::GameObject* holder = nullptr;
    // The slot is found by the player's id, so setAvatarHolder() must have stored that id before
    // the lootbox is created.
    if (TankController* player = playerTank()) holder = findAvatarHolderByPlayerId(player->tankModel.playerId);
    auto* slot = holder ? holder->getComponent<AvatarHolderScript>() : nullptr;
    // A missing player or holder leaves `slot` null and is caught here as well. The failure is
    // logged and reported, and the battle goes on without the effect.
    if (!slot || !slot->lootboxTarget || !hudCanvas) {
        const std::string message = "UIManagerGameplay: no avatar slot for the player; the victory lootbox is not shown";
        platform::Log::error(message);
        GameAnalyticsScript::reportCritical(message);
        return;
    }
    platform::GameObject* box = platform::UiLayout::load(victoryLootboxPrefab, &hudCanvas->transform());
    if (!box) return;
    // `position` is a point in the battle world, while the box lives under the canvas, so it has
    // to be converted first.
    box->transform().setPosition(platform::worldToUISpace(*hudCanvas, position));
    // Bronze is the fallback for any type other than SILVER and GOLDEN.
    const std::string& sprite = type == LootboxType::SILVER   ? silverLootboxSprite
                                : type == LootboxType::GOLDEN ? goldenLootboxSprite
                                                              : bronzeLootboxSprite;
    if (platform::Transform* c = box->transform().find("Box/Image"))
        if (auto* image = c->gameObject().getComponent<platform::Image>()) image->setSprite(sprite);
    startRoutine(victoryLootboxIE(box, slot->lootboxTarget));
}

// The box waits 1.2 seconds, flies for 0.8 and lingers for 1, so it is destroyed about 3 seconds
// after the start. The flash appears at about 2 seconds and is set to go 3 seconds later, which is
// after the box.
platform::Routine UIManagerGameplay::victoryLootboxIE(platform::Ref<platform::GameObject> box,
                                                      platform::Ref<platform::GameObject> target) {
    co_await platform::seconds(lootboxDelay);
    if (!box || !target) co_return;
    platform::Tweening::move(box->transform(), target->transform().position(), lootboxFlight);
    // Waits exactly as long as the tween flies, so the flash comes on arrival; both must keep
    // using the same constant.
    co_await platform::seconds(lootboxFlight);
    if (!box || !target || !hudCanvas) co_return;
    if (platform::GameObject* flash = platform::UiLayout::load(avatarFlashPrefab, &hudCanvas->transform())) {
        flash->transform().setPosition(target->transform().position());
        platform::destroy(flash, avatarFlashLife);
    }
    co_await platform::seconds(lootboxLinger);
    if (!box) co_return;
    box->setActive(false);
    platform::destroy(box.get());
}

// ---- event look ----

void UIManagerGameplay::showEventLook() {
    const BattleDetails* bd = BattleDetails::instance.get();
    if (!bd) return;
    const GameplayEventData& event = bd->currentEventData;
    const bool oneWeapon = event.UseOneWeapon;
    // The two shell buttons exclude each other: an event with a single weapon shows the fixed one
    // and hides the one that opens the picker.
    if (currentShellButtonInfiniteForEvents) currentShellButtonInfiniteForEvents->setActive(oneWeapon);
    if (currentShellButton) currentShellButton->gameObject().setActive(!oneWeapon);
    if (oneWeapon && currentShellButtonInfiniteForEvents && GameResourcesHolder::instance) {
        if (auto shell = GameResourcesHolder::instance->getShellById(event.OnlyWeaponId)) {
            if (platform::Transform* icon = currentShellButtonInfiniteForEvents->transform().find("Frame/Icon"))
                if (auto* image = icon->gameObject().getComponent<platform::Image>()) image->setSprite(shell->spriteInMenu);
            // The name label is found by its place as the third child, not by path like the icon,
            // so reordering the button's children in the layout would break it.
            if (platform::Transform* name = currentShellButtonInfiniteForEvents->transform().getChild(2))
                if (auto* text = name->gameObject().getComponent<platform::Text>()) text->setText(shell->shellName);
        } else {
            // An unknown weapon id leaves the icon and name as the layout made them, and the
            // mismatch is reported.
            GameAnalyticsScript::reportCritical("UIManagerGameplay: the event's only weapon " +
                                                std::to_string(event.OnlyWeaponId) + " is not in the catalogue");
        }
    }
    // An event without a description stops here, before its counter is read or raised.
    if (!event.Description || event.Description->empty()) return;
    platform::PreferenceStore& store = platform::PreferenceStore::current();
    const std::string key = "OpenEvent" + std::to_string(event.ID);
    // Each event has its own counter, so event 7 uses OpenEvent7. A missing key reads as 0: the
    // first two battles find 0 and 1 and show the text, and the third finds 2 and stops.
    const int shown = store.getInt(key, 0);
    if (shown >= eventDescriptionShows) return;
    // Counted before the routine's delay, so a battle left within the first 3.5 seconds still uses
    // up one showing.
    store.setInt(key, shown + 1);
    // Started on the battle manager if there is one, otherwise on the HUD. The routine is static
    // and takes the text by value, so across its waits it depends neither on the HUD object nor on
    // the event data.
    if (GameplayManager* m = GameplayManager::instance.get())
        m->startRoutine(eventDescriptionIE(eventDescriptionPanel, *event.Description));
    else
        startRoutine(eventDescriptionIE(eventDescriptionPanel, *event.Description));
}

platform::Routine UIManagerGameplay::eventDescriptionIE(platform::Ref<platform::GameObject> panel,
                                                        std::string description) {
    co_await platform::seconds(eventDescriptionDelay);
    if (!panel) co_return;
    PanelMessage::show(panel.get(), description);
    co_await platform::seconds(eventDescriptionTime);
    if (!panel) co_return;
    // With an animator controller the fade-out animation plays and the panel is not deactivated
    // here; without one it is simply hidden.
    if (auto* animator = panel->getComponent<platform::Animator>(); animator && animator->controller())
        animator->play("fadeOut");
    else
        panel->setActive(false);
}
