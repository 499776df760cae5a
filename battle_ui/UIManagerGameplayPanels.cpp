/*
 * Drives the battle HUD's turn displays and lower panel: the timer, the turn counter, the move and
 * shoot buttons, the shell button and the aiming helpers. A shot starts in shootButtonPressed,
 * which hides the helpers, fires and locks the panel. afterShoot does the bookkeeping: it reports
 * the weapon used, takes the shell from the player's stock and leaves a marker where the red line
 * stood. setDownPanelButtonsState opens the panel again for the player's turn, after which a
 * running tutorial step may override what is visible.
 */
#include "battle_ui/UIManagerGameplay.h"

#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/PlayerController.h"
#include "battle/RedLineInputHandler.h"
#include "battle/TankController.h"
#include "battle/Trajectory.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "battle_ui/TankUiController.h"
#include "battle_ui/tutorial/TutorialManager.h"
#include "data/AbsShell.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "services/MusicManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

std::string UIManagerGameplay::turnTimerLabel(float seconds) {
    const float t = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const int m = static_cast<int>(std::floor(t / 60));
    const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
    // The clamp keeps float rounding in the subtraction above from showing a second outside 0 to
    // 59.
    return fmt::format("{}:{:02}", m, std::clamp(s, 0, 59));
}

// Halves the count and rounds up: r of 5 shows 3, 4 shows 2, and 1 still shows 1. Zero or less
// shows 0.
int UIManagerGameplay::turnsShown(int r) { return r <= 0 ? 0 : (r + 1) / 2; }

void UIManagerGameplay::setTurnTimerText(float seconds) {
    if (turnTimerText) turnTimerText->setText(turnTimerLabel(seconds));
}

void UIManagerGameplay::setTurnsNumber(int r) {
    if (turnsCountText) turnsCountText->setText(std::to_string(turnsShown(r)));
    // r of 2 and r of 1 both display as 1, so the effect comes on with the last displayed turn. A
    // higher r switches it off again.
    if (lastShootVfx) lastShootVfx->setActive(r < 3);
    const BattleDetails* bd = BattleDetails::instance.get();
    if (!bd || !bd->isTurboMode || !GameResourcesHolder::instance) return;
    const auto& turbo = GameResourcesHolder::instance->gameDetails.turboModeData;
    // Turbo begins once r has come down to turboModeTurn: with a threshold of 6, r of 7 returns
    // here and r of 6 goes on.
    if (!turbo || turbo->turboModeTurn < r) return;
    if (turboModeVfx) turboModeVfx->setActive(true);
    if (MusicManager::instance) MusicManager::instance->IncreasePitch();
    turboMode_ = true;
}

// The animator is looked up on the button's parent, the same object that the lock and unlock paths
// show and hide. Without a parent, an animator or a controller the call does nothing.
void UIManagerGameplay::crossFadeShootButton(const std::string& state) {
    platform::Transform* parent = shootButton ? shootButton->transform().parent() : nullptr;
    auto* animator = parent ? parent->gameObject().getComponent<platform::Animator>() : nullptr;
    if (animator && animator->controller()) animator->crossFade(state, 0, 0);
}

// Opens the panel only for the player's turn with a living tank. A dead or absent tank gets the
// same locked look as the enemy's turn, so the buttons cannot act for it.
void UIManagerGameplay::setDownPanelButtonsState(Turn turn) {
    TankController* player = playerTank();
    if (turn != Turn::PLAYER || !player || player->health <= 0) {
        lockedLook(enemyTurnSprite);
        crossFadeShootButton("ShootBTN_Def");
        return;
    }
    if (leftButtonFrontImage) leftButtonFrontImage->setActive(false);
    if (rightButtonFrontImage) rightButtonFrontImage->setActive(false);
    if (shootButton) {
        shootButton->setInteractable(true);
        if (platform::Transform* parent = shootButton->transform().parent()) parent->gameObject().setActive(true);
    }
    crossFadeShootButton("ShootBTN_Def");
    if (enemyTurnAnimation) enemyTurnAnimation->setActive(false);
    // This has to come last: a tutorial step that set the controls applies its own state again
    // here, and may hide the shoot button that was just shown.
    keepTutorialControls();
}

// Shared by the enemy's turn and by the wait after a shot, which differ in the banner picture they
// pass. Switching interactable off matters beyond looks, because areMoveAndShootButtonsLocked
// reads it.
void UIManagerGameplay::lockedLook(const std::string& bannerSprite) {
    if (leftButtonFrontImage) leftButtonFrontImage->setActive(true);
    if (rightButtonFrontImage) rightButtonFrontImage->setActive(true);
    if (shootButton) {
        shootButton->setInteractable(false);
        if (platform::Transform* parent = shootButton->transform().parent()) parent->gameObject().setActive(false);
    }
    if (!enemyTurnAnimation) return;
    enemyTurnAnimation->setActive(true);
    // The banner is found by position, as the second child of the animation object, so reordering
    // those children would change or lose the picture.
    if (platform::Transform* banner = enemyTurnAnimation->transform().getChild(1))
        if (auto* image = banner->gameObject().getComponent<platform::Image>()) image->setSprite(bannerSprite);
}

void UIManagerGameplay::setDownPanelButtonsStateToLocked() { lockedLook(shootLockedSprite); }

// The shoot button stands for the whole panel, since the lock and unlock paths switch it together
// with the covers of the move buttons. With no shoot button the panel counts as locked.
bool UIManagerGameplay::areMoveAndShootButtonsLocked() const { return !shootButton || !shootButton->interactable(); }

void UIManagerGameplay::setMoveTankButtonsEvents(TankController& player) {
    setMoveTankButtonsEvents(player, leftButton.get(), rightButton.get());
}

void UIManagerGameplay::setMoveTankButtonsEvents(TankController& player, platform::Button* left, platform::Button* right) {
    // The listeners capture a Ref and test it, so that a press arriving after the tank is gone is
    // ignored.
    platform::Ref<TankController> tank = &player;
    // Pressing left sends -1 and right sends 1; releasing either button sends 0. Listeners are
    // added without removing earlier ones, so each call adds another set to the same buttons.
    for (auto [button, state] : {std::pair{left, -1}, std::pair{right, 1}}) {
        if (!button) continue;
        button->onPressed.addListener([tank, state = state] {
            if (tank) tank->setMoveTankButtonStatePressed(state);
        });
        button->onReleased.addListener([tank] {
            if (tank) tank->setMoveTankButtonStatePressed(0);
        });
    }
}

void UIManagerGameplay::shootButtonPressed() {
    TutorialManager* tutorial = TutorialManager::instance.get();
    // A step that locks shooting stops the press before anything changes: the helpers stay, and
    // the turn timer keeps running.
    if (tutorial && tutorial->isShootLocked()) return;
    showOrHideAimingHelpers(false);
    if (TankController* player = playerTank())
        if (auto* pc = player->getComponent<PlayerController>()) pc->shoot();
    setDownPanelButtonsStateToLocked();
    // The tutorial is told after the panel is locked, so a step that sets the controls in answer
    // to the shot has the last word on what is visible.
    if (tutorial) tutorial->shootClicked();
    if (GameplayManager::instance) GameplayManager::instance->stopTurnTimer();
}

// A tutorial battle uses dots whatever the player's setting is, and so does a battle without
// stored player properties.
bool UIManagerGameplay::dotsStyle() const {
    const bool tutorial = GameplayManager::instance && GameplayManager::instance->isTutorial;
    return tutorial || !PlayerPropsManager::instance || PlayerPropsManager::instance->getInputType() == "dots";
}

void UIManagerGameplay::showOrHideAimingHelperDots(bool show) {
    if (controls && controls->aids.trajectory) controls->aids.trajectory->gameObject().setActive(show);
}

void UIManagerGameplay::changeDotsColor(float r, float g, float b, float a) {
    if (controls && controls->aids.trajectory) controls->aids.trajectory->changeDotsColor(r, g, b, a);
}

void UIManagerGameplay::showOrHideAimingHelpers(bool show) {
    if (GameplayManager::instance && GameplayManager::instance->isTutorial) showOrHideAimingHelperDots(show);
    if (TankUiController* ui = playerTankUi()) ui->setActiveOfDegreeAndPowerText(show);
    if (controls) controls->showOrHideAimingHelpers(show);
    // The marker of the last shot belongs to the red line style, so with dots it stays hidden even
    // when the helpers are shown.
    if (shootInputHandlerOfLastShot) shootInputHandlerOfLastShot->setActive(show && !dotsStyle());
}

void UIManagerGameplay::afterShoot() {
    TankController* player = playerTank();
    // This copy keeps the fired shell alive and unchanged while accountShot may select another one
    // on the tank.
    const std::shared_ptr<AbsShell> shell = player ? player->selectedShell : nullptr;
    const BattleDetails* bd = BattleDetails::instance.get();
    if (!shell || !bd) return;
    const GameMode mode = bd->gameMode;
    if (GameAnalyticsScript* ga = GameAnalyticsScript::instance.get()) {
        ga->designEvent("Weapon:WeaponUsed:" +
                        MenuAndGameplayCommonThings::getGameModeForGA(mode, bd->eachTeamPlayerCount) + ":" +
                        shell->shellNameEn);
        ga->weaponSink("Battle", weaponSinkItem(mode, bd->eachTeamPlayerCount), 1, weaponSinkCurrency(mode));
    }
    // Training battles and events with infinite bullets leave the stock alone, though the
    // analytics above are still sent for them.
    if (mode != GameMode::Training && !bd->currentEventData.IsBulletInfinite) accountShot(shell);
    if (controls && controls->aids.redLine && shootInputHandlerOfLastShot) {
        const platform::Transform& line = controls->aids.redLine->transform();
        // The line's x scale is used for both axes of the marker, so the marker is scaled evenly
        // even if the line is not.
        lastShotShootInputHandlerScale = line.localScale().x;
        lastShotShootInputHandlerZRotation = line.rotation();
        platform::Transform& marker = shootInputHandlerOfLastShot->transform();
        marker.setPosition(line.position());
        marker.setLocalScale({lastShotShootInputHandlerScale, lastShotShootInputHandlerScale});
        marker.setRotation(lastShotShootInputHandlerZRotation);
    }
}

std::string UIManagerGameplay::weaponSinkItem(GameMode mode, int eachTeamPlayerCount) {
    switch (mode) {
    case GameMode::WithFriend: return "Friendly_Battle";
    case GameMode::Event: return "Weekend_Event_Battle";
    case GameMode::Realtime: return "Real_Time_Battle";
    default: break;
    }
    // Modes without a name of their own are told apart by team size: 1 gives "1vs1", 2 gives
    // "2vs2" and other sizes give "None".
    return eachTeamPlayerCount == 1 ? "1vs1" : eachTeamPlayerCount == 2 ? "2vs2" : "None";
}

std::string UIManagerGameplay::weaponSinkCurrency(GameMode mode) {
    return mode == GameMode::Event || mode == GameMode::Realtime ? "FreeWeapon" : "WeaponCard";
}

// Takes one shell from both the owned stock and the stock for this battle, then brings the shell
// buttons in line. Without player properties nothing is counted or redrawn.
void UIManagerGameplay::accountShot(const std::shared_ptr<AbsShell>& shell) {
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props) return;
    props->decreaseShell(shell->id, 1);
    props->decreaseInGameShell(shell->id, 1);
    ShellButtonScript* button = shellsPanelScript ? shellsPanelScript->buttonOf(shell->id) : nullptr;
    if (button) button->removeOnePip();
    // Asked after the decrease, so the answer already includes this shot. When the kind has run
    // out, the first shell still in stock becomes the selection on both the button and the tank;
    // if there is none, the old selection stays.
    if (!props->hasInGameShell(*shell)) {
        if (button) button->setSpent();
        if (auto next = props->getFirstHavingInGameShell()) {
            if (currentShellButton) currentShellButton->shell = next;
            if (TankController* player = playerTank()) player->setSelectedShell(next);
        }
    }
    // Called after the possible switch, so the button is set up for the shell that is now
    // selected.
    if (currentShellButton) currentShellButton->setButton();
}

void UIManagerGameplay::showOrHideChatPanel() {
    if (chatPanel) chatPanel->setActive(!chatPanel->activeSelf());
}

void UIManagerGameplay::currentShellButtonClicked() {
    if (TutorialManager::instance) TutorialManager::instance->shellSelectionButtonClicked();
    if (shellsPanelScript) shellsPanelScript->showOrHideShellsPanel();
}
