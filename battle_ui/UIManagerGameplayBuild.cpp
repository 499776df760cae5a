/*
 * Builds the battle HUD and wires it to its layout by node path. build() creates the controller
 * and its BattleControls, loads the layout and hands the root to the bind functions, which fill
 * the controller's references, add helper components and attach button listeners. The
 * connection-lost and quit panels are layouts of their own, placed under the same root, so that
 * root must be loaded first. Other HUD methods rely on the names, numbers and links set up here.
 */
#include "battle_ui/UIManagerGameplay.h"

#include "battle_ui/AvatarHolderScript.h"
#include "battle_ui/ChatPanel.h"
#include "battle_ui/GameplayUpPanel.h"
#include "battle_ui/HudParts.h"
#include "battle_ui/LowMotorPanel.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "battle/AimingAids.h"
#include "battle/RedLineInputHandler.h"
#include "screens/AreYouSurePanel.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

constexpr const char* shootButtonAnimations = "Animations/ShootButton";
constexpr const char* pickerClickSound = "Sounds/click";

using Parts = HudParts;

// The names must match the nodes of the layout, with a slash for each level, as in
// ChatPanel/Items. The connection-lost and quit panels are not bound here, because build() loads
// them separately.
void bindPanels(UIManagerGameplay& c, platform::GameObject& ui) {
    c.loadingPanel = Parts::node(ui, "LoadingPanel");
    c.turnTimeTutorialPanel = Parts::node(ui, "TurnTimeTutorialPanel");
    c.chatPanel = Parts::node(ui, "ChatPanel");
    c.eventDescriptionPanel = Parts::node(ui, "EventDescriptionPanel");
    c.lowMotorPanel = Parts::node(ui, "LowMotorPanel");
    c.enemyResignedPanel = Parts::node(ui, "EnemyResignedPanel");
    c.successPanel = Parts::node(ui, "SuccessPanel");
    c.failurePanel = Parts::node(ui, "FailurePanel");
    c.matchStartPanel = Parts::node(ui, "MatchStartPanel");
    c.connectionErrorWifiIcon = Parts::node(ui, "ConnectionErrorWifiIcon");
    // Stays hidden until showConnectionErrorIcon() or showConnectionLostPanel(true) turns it on.
    if (c.connectionErrorWifiIcon) c.connectionErrorWifiIcon->setActive(false);
    // showLowMotorPanel() and OnFingerDown() read this component's times for the rest period and
    // the touch grace; without it neither limit applies.
    if (c.lowMotorPanel) c.lowMotorPanel->addComponent<LowMotorPanel>();
    if (platform::GameObject* items = Parts::node(ui, "ChatPanel/Items"))
        if (c.chatPanel) c.chatPanel->addComponent<ChatPanel>()->chatItemsholder = items;
}

void bindUpPanel(UIManagerGameplay& c, platform::GameObject& ui) {
    c.upPanel = Parts::node(ui, "UpPanel");
    c.tanksHudCanvas = Parts::node(ui, "TanksHud");
    c.turnTimerText = Parts::find<platform::Text>(ui, "UpPanel/Turn/TurnTimer/TurnTimerText");
    c.turnsCountText = Parts::find<platform::Text>(ui, "UpPanel/Turn/TurnsCount/TurnsCountText");
    c.playerTimerImage = Parts::find<platform::Image>(ui, "UpPanel/Turn/PlayerTimer");
    c.enemyTimerImage = Parts::find<platform::Image>(ui, "UpPanel/Turn/EnemyTimer");
    c.lastShootVfx = Parts::node(ui, "UpPanel/Turn/LastShootVfx");
    c.turboModeVfx = Parts::node(ui, "UpPanel/Turn/TurboModeVfx");
    // The template is a node inside the loaded layout, and tankCreated() passes it on when it
    // makes a tank's bars.
    c.healthAndArmorBarsPrefab = Parts::node(ui, "TanksHud/TankHudTemplate");
    // What follows is looked up below the panel itself or added to it, so it cannot go on without
    // one.
    if (!c.upPanel) return;
    auto* layout = c.upPanel->addComponent<GameplayUpPanel>();
    layout->turn = Parts::find<platform::RectTransform>(*c.upPanel, "Turn");
    // The sign is the side and the value is the slot: negative on the left, positive on the right.
    // setAvatarHolder() and tankCreated() work out the same number from slot and side, so these
    // must change together.
    const std::pair<const char*, int> slots[] = {{"Left1", -1}, {"Left2", -2}, {"Right1", 1}, {"Right2", 2}};
    for (auto [name, number] : slots) {
        platform::GameObject* slot = Parts::node(*c.upPanel, name);
        // A missing slot is skipped, and its field in the panel layout stays unset.
        if (!slot) continue;
        slot->addComponent<AvatarHolderScript>()->number = number;
        // The number also picks the layout field: -1 goes to left1, -2 to left2, 1 to right1, and
        // whatever is left, here 2, to right2. A slot added to the table needs its own branch, or
        // it would overwrite right2.
        auto* rect = slot->getComponent<platform::RectTransform>();
        (number == -1 ? layout->left1 : number == -2 ? layout->left2 : number == 1 ? layout->right1 : layout->right2) = rect;
    }
}

void bindDownPanel(UIManagerGameplay& c, platform::GameObject& ui) {
    c.downPanel = Parts::node(ui, "DownPanel");
    c.moveButtonsPanel = Parts::node(ui, "DownPanel/MoveButtons");
    c.leftButton = Parts::find<platform::Button>(ui, "DownPanel/MoveButtons/LeftButton");
    c.rightButton = Parts::find<platform::Button>(ui, "DownPanel/MoveButtons/RightButton");
    c.leftButtonFrontImage = Parts::node(ui, "DownPanel/MoveButtons/LeftCover");
    c.rightButtonFrontImage = Parts::node(ui, "DownPanel/MoveButtons/RightCover");
    c.shootButton = Parts::find<platform::Button>(ui, "DownPanel/ShootHolder/ShootButton");
    c.enemyTurnAnimation = Parts::node(ui, "DownPanel/EnemyTurnAnimation");
    c.fuelBase = Parts::node(ui, "DownPanel/FuelBase");
    c.fuelImage = Parts::find<platform::Image>(ui, "DownPanel/FuelBase/FuelImage");
    c.chatButton = Parts::find<platform::Button>(ui, "DownPanel/ChatButton");
    c.currentShellButtonInfiniteForEvents = Parts::node(ui, "DownPanel/CurrentShellButtonInfinite");
    c.resignButton = Parts::node(ui, "DownPanel/ResignButton");
    // The listeners belong to the layout's buttons, which are separate objects from the
    // controller, so they hold a Ref and test it on each press instead of capturing a raw pointer.
    platform::Ref<UIManagerGameplay> self = &c;
    // The animator goes on the holder around the button, and only if its animations load;
    // otherwise the holder is left without an animator.
    if (platform::GameObject* holder = Parts::node(ui, "DownPanel/ShootHolder"))
        if (auto controller = platform::AnimatorController::load(shootButtonAnimations))
            holder->addComponent<platform::Animator>()->setController(controller);
    if (c.shootButton) c.shootButton->onClick.addListener([self] {
        if (self) self->shootButtonPressed();
    });
    if (c.chatButton) c.chatButton->onClick.addListener([self] {
        if (self) self->showOrHideChatPanel();
    });
    // `resignButton` is kept as a node, so its Button has to be looked up. A press only opens the
    // quit panel; iResign() runs from that panel's confirm button.
    if (auto* resign = c.resignButton ? c.resignButton->getComponent<platform::Button>() : nullptr)
        resign->onClick.addListener([self] {
            if (self) self->showAreYouSureToQuitGamePanel();
        });

    platform::GameObject* selected = Parts::node(ui, "DownPanel/CurrentShellButton");
    platform::GameObject* buttons = Parts::node(ui, "ShellsPanel/Buttons");
    // The shell picker needs both nodes. If one is missing, `shellsPanelScript` and
    // `currentShellButton` stay empty, which is why start() and showEventLook() test them.
    if (!selected || !buttons) return;
    auto* picker = buttons->addComponent<ShellsPanelScript>();
    picker->shellsPanel = Parts::node(ui, "ShellsPanel");
    // The picker and the selected-shell script point at each other, so both must exist before the
    // second link is set further down.
    auto* script = selected->addComponent<SelectedShellButtonScript>();
    script->shellsPanel = picker;
    selected->addComponent<platform::AudioSource>();
    // This is the second audio source on the object and the only one given a clip here. It is
    // handed to the script directly, since a lookup by type alone could not tell the two apart.
    auto* click = selected->addComponent<platform::AudioSource>();
    click->setClip(pickerClickSound);
    script->clickSound = click;
    picker->selectedShellButton = script;
    c.shellsPanelScript = picker;
    c.currentShellButton = script;
    if (auto* button = selected->getComponent<platform::Button>()) button->onClick.addListener([self] {
        if (self) self->currentShellButtonClicked();
    });
}

// A faint copy of the red line where the last shot was aimed.
void buildLastShotMarker(UIManagerGameplay& c) {
    // With no red line to copy, no marker is made and the HUD's reference stays empty.
    if (!c.controls || !c.controls->aids.redLine) return;
    platform::Transform& line = c.controls->aids.redLine->transform();
    // Created under the line's own parent, so both are placed in the same parent space.
    auto* marker = platform::GameObject::create("ShootInputHandlerOfLastShot", line.parent());
    auto* sprite = marker->addComponent<platform::SpriteRenderer>();
    sprite->setSprite(AimingAids::redLineSprite);
    sprite->color = {1, 1, 1, 0.35f};
    // One step lower in the sorting order puts the marker behind the live line: with the line at
    // 5, the marker gets 4.
    if (auto* lineSprite = line.gameObject().getComponent<platform::SpriteRenderer>())
        sprite->sortingOrder = lineSprite->sortingOrder - 1;
    // No shot has been fired yet, so there is no last aim to show.
    marker->setActive(false);
    c.shootInputHandlerOfLastShot = marker;
}

} // namespace

UIManagerGameplay* UIManagerGameplay::build() {
    auto* controller = platform::GameObject::create("UIManagerGameplay")->addComponent<UIManagerGameplay>();
    controller->controls = platform::GameObject::create("BattleControls")->addComponent<BattleControls>();
    // The HUD's own down panel takes the place of the controls' buttons.
    for (auto* b : {controller->controls->leftButton.get(), controller->controls->rightButton.get(),
                    controller->controls->shootButton.get()})
        if (b) b->gameObject().setActive(false);
    // Needs the controls created above, because it reads their red line.
    buildLastShotMarker(*controller);
    platform::GameObject* ui = platform::UiLayout::load(layout);
    // If the layout does not load, the controller is still returned with its controls and marker
    // but without canvas or panels, so callers must expect empty references.
    if (!ui) return controller;
    controller->hudCanvas = ui->getComponent<platform::Canvas>();
    bindPanels(*controller, *ui);
    bindUpPanel(*controller, *ui);
    bindDownPanel(*controller, *ui);
    // Loaded as a child of the HUD's root and kept hidden until showConnectionLostPanel(true).
    if (platform::GameObject* lost = platform::UiLayout::load("Screens/ConnectionLostPanel", &ui->transform())) {
        lost->setActive(false);
        controller->connectionLostPanel = lost;
    }
    // The capture turns the raw pointer into a Ref of the same name, so a press on the quit button
    // does nothing once the controller is gone.
    controller->areYouSureToQuitGamePanel = AreYouSurePanel::build(
        AreYouSurePanel::quitLayoutPath, ui->transform(), "QuitButton",
        [controller = platform::Ref<UIManagerGameplay>(controller)] {
            if (controller) controller->iResign();
        });
    return controller;
}
