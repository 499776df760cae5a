/*
 * Connects the on-screen buttons and aiming aids to the local player's tank. The setup in awake
 * wires the listeners once and leaves everything locked and hidden; the tank arrives later through
 * setMoveTankButtonsEvents, and turn changes then unlock the buttons. Firing hides the aids,
 * shoots, locks the buttons and stops the turn timer. Widgets may be missing from the layout, so
 * each use checks its reference first.
 */
#include "battle/BattleControls.h"

#include "battle/BaseInputHandler.h"
#include "battle/GameplayManager.h"
#include "battle/MaxPowerHelperCircle.h"
#include "battle/PlayerController.h"
#include "battle/RedLineInputHandler.h"
#include "battle/TankController.h"
#include "battle/Trajectory.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

// Dots are also the style when there is no PlayerPropsManager.
bool dotsStyle() { return !PlayerPropsManager::instance || PlayerPropsManager::instance->getInputType() == "dots"; }

// Gives null for a missing root or an unknown path, so an incomplete layout leaves an empty
// reference instead of failing.
template <class T>
platform::Ref<T> widget(platform::GameObject* root, const char* path) {
    platform::Transform* t = root ? root->transform().find(path) : nullptr;
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

} // namespace

void BattleControls::awake() {
    // Has to come first: the dots setup and the final hiding below work on these objects.
    aids = AimingAids::build();
    // From the first level on the configuration sets the dots; the tutorial keeps the display's own.
    if (PlayerPropsManager::instance && GameResourcesHolder::instance && aids.trajectory &&
        PlayerPropsManager::instance->getPlayerLevel() > 0) {
        const GameDetails& config = GameResourcesHolder::instance->gameDetails;
        aids.trajectory->setDotsNumber(config.dotsNumber, config.dotsSpacing);
    }
    platform::GameObject* ui = platform::UiLayout::load(layout);
    leftButton = widget<platform::Button>(ui, "LeftButton");
    rightButton = widget<platform::Button>(ui, "RightButton");
    shootButton = widget<platform::Button>(ui, "ShootButton");
    // The state is the driving direction: -1 for left, 1 for right, and 0 on release to stop. Each
    // listener captures its own copy, because the loop variable is gone when the button is
    // pressed.
    for (auto [button, state] : {std::pair{leftButton.get(), -1}, std::pair{rightButton.get(), 1}})
        if (button) {
            button->onPressed.addListener([this, state = state] { press(state); });
            button->onReleased.addListener([this] { press(0); });
        }
    if (shootButton) shootButton->onClick.addListener([this] { shootButtonPressed(); });
    if (ui) {
        // Over the whole screen, in its middle: a label with no rectangle of its own is never drawn.
        auto* label = platform::GameObject::create("Result", &ui->transform());
        label->addComponent<platform::RectTransform>()->stretch();
        resultText = label->addComponent<platform::Text>();
        resultText->fontSize = 72;
        // Stays hidden until openMatchResultPanel sets the text and activates it.
        label->setActive(false);
    }
    // Locked and hidden until the battle announces a turn.
    setButtons(false);
    showOrHideAimingHelpers(false);
}

// Presses before a tank is set do nothing.
void BattleControls::press(int state) {
    if (player_) player_->setMoveTankButtonStatePressed(state);
}

void BattleControls::setButtons(bool playerTurn) {
    for (auto* b : {leftButton.get(), rightButton.get(), shootButton.get()})
        if (b) b->setInteractable(playerTurn);
}

// The lock and the timer stop follow even when there is no player or PlayerController to shoot
// with.
void BattleControls::shootButtonPressed() {
    showOrHideAimingHelpers(false);
    if (player_)
        if (auto* pc = player_->getComponent<PlayerController>()) pc->shoot();
    setDownPanelButtonsStateToLocked();
    if (GameplayManager::instance) GameplayManager::instance->stopTurnTimer();
}

// A destroyed tank keeps its buttons locked even on the player's turn, and so does a turn that
// comes before the tank is set.
void BattleControls::setDownPanelButtonsState(Turn turn) {
    setButtons(turn == Turn::PLAYER && player_ && player_->health > 0);
}

void BattleControls::setDownPanelButtonsStateToLocked() { setButtons(false); }

// The shoot button speaks for all three, since setButtons changes them together. A missing one
// counts as locked, which makes BaseInputHandler refuse drags outside realtime battles.
bool BattleControls::areMoveAndShootButtonsLocked() const { return !shootButton || !shootButton->interactable(); }

// The input type is read on every call, so a changed setting shows the next time the aids appear.
// At most one of trajectory and red line is active; the circle goes with both styles.
void BattleControls::showOrHideAimingHelpers(bool show) {
    const bool dots = dotsStyle();
    if (aids.trajectory) aids.trajectory->gameObject().setActive(show && dots);
    if (aids.redLine) aids.redLine->gameObject().setActive(show && !dots);
    if (aids.maxPowerCircle) aids.maxPowerCircle->gameObject().setActive(show);
    // The arrow keeps listening for drags (the locked buttons refuse them); only its picture goes.
    if (aids.arrow)
        if (auto* picture = aids.arrow->getComponent<platform::SpriteRenderer>()) picture->setEnabled(show);
}

// Only the reference is stored: the listeners from awake read player_ at the moment of the press,
// so a later tank replaces the earlier one without new wiring.
void BattleControls::setMoveTankButtonsEvents(TankController& player) { player_ = &player; }

void BattleControls::openMatchResultPanel(const ResultPanelData& data) {
    // Set before the text is checked, so isMatchResultPanelActive reports true even when the
    // layout failed to load and there is no label.
    resultShown_ = true;
    setButtons(false);
    showOrHideAimingHelpers(false);
    if (!resultText) return;
    // Any result other than WON or LOST shows the text for a draw.
    const char* text = data.result == GameResult::WON    ? "پیروزی"
                       : data.result == GameResult::LOST ? "شکست"
                                                         : "مساوی";
    resultText->setText(text);
    resultText->gameObject().setActive(true);
}
