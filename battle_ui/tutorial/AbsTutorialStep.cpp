/*
 * Runs the common life of a tutorial step: begin clears the completion guard, builds the panel and
 * sets the battle controls, and the step later ends through fadeOutAndAdvance or advanceAtOnce.
 * Both ways out claim the completion first, then call completed, which moves the tutorial manager
 * on, and destroy the panel last. createdPanel links the stages: it is empty when the step has no
 * panel or building it failed, and the fade and the clean-up accept that.
 */
#include "battle_ui/tutorial/AbsTutorialStep.h"

#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/TutorialDialogueBox.h"
#include "battle_ui/TutorialHole.h"
#include "battle_ui/UIManagerGameplay.h"
#include "battle_ui/tutorial/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiLayout.h"

#include <initializer_list>

namespace {

platform::Transform* childOf(platform::Transform* t, int index) { return t ? t->getChild(index) : nullptr; }

// Does nothing for a null transform or an object without a T, so lookups by child index can be
// passed in unchecked.
template <class T>
void enable(platform::Transform* t, bool on) {
    if (!t) return;
    if (auto* c = t->gameObject().getComponent<T>()) c->setEnabled(on);
}

// The object's images and those of everything below it.
void enableAllImages(platform::GameObject& o, bool on) {
    for (auto* image : o.getComponentsInChildren<platform::Image>(true)) image->setEnabled(on);
}

} // namespace

platform::Transform* AbsTutorialStep::panelParent() const {
    UIManagerGameplay* hud = UIManagerGameplay::instance.get();
    return hud ? hud->mainCanvas() : nullptr;
}

void AbsTutorialStep::instantiatePanel() {
    // Only forgets the earlier panel; destroying one is left to destroyPanel.
    createdPanel.reset();
    if (panelPrefab.empty()) return;
    platform::Transform* parent = panelParent();
    if (!parent) {
        platform::Log::errorf("Tutorial step '{}': no canvas to show the panel '{}' on", stepName, panelPrefab);
        return;
    }
    const auto layout = platform::Resources::loadJson(panelPrefab);
    if (!layout) {
        platform::Log::errorf("Tutorial step '{}': the panel layout '{}' is missing", stepName, panelPrefab);
        return;
    }
    platform::GameObject* panel = platform::UiLayout::build(*layout, parent);
    if (!panel) {
        platform::Log::errorf("Tutorial step '{}': the panel layout '{}' could not be built", stepName, panelPrefab);
        return;
    }
    // A panel with a RectTransform is placed through its anchors, any other through its plain
    // local position.
    if (auto* rect = panel->getComponent<platform::RectTransform>())
        rect->anchoredPosition = {0, 0};
    else
        panel->transform().setLocalPosition({0, 0});
    // The button holds the step weakly, so a panel that outlives its step does nothing on OK.
    // weak_from_this needs the step to be owned by a shared_ptr; otherwise the lock fails and OK
    // has no effect.
    std::weak_ptr<AbsTutorialStep> self = weak_from_this();
    platform::UiActionTable::of(*panel).bind(panelOkAction, [self] {
        if (auto step = self.lock()) step->onPanelOkClicked();
    });
    createdPanel = panel;
}

void AbsTutorialStep::fadeOutPanel(std::function<void()> onFadeOutEnded) {
    TutorialHole* hole = createdPanel ? createdPanel->getComponentInChildren<TutorialHole>(true) : nullptr;
    TutorialDialogueBox* box = createdPanel ? createdPanel->getComponentInChildren<TutorialDialogueBox>(true) : nullptr;
    if (!hole && !box) {
        if (onFadeOutEnded) onFadeOutEnded();
        return;
    }
    // The box reports the end only when there is no hole, so the action runs once.
    platform::Ref<TutorialDialogueBox> boxRef = box;
    // Moving the action here is safe for the next line, which moves it only when there is no hole.
    // boxRef is tested again because the hole's call may run the action, and that can destroy the
    // panel with its box.
    if (hole) hole->fadeOut(std::move(onFadeOutEnded));
    if (boxRef) boxRef->fadeOut(hole ? std::function<void()>{} : std::move(onFadeOutEnded));
}

// The shoot button is hidden through its parent's active state, the other controls by switching
// off their images, which leaves their objects active. The HUD calls this again through
// keepTutorialControls when the player's turn opens the panel.
void AbsTutorialStep::setButtonsState() {
    UIManagerGameplay* hud = UIManagerGameplay::instance.get();
    if (!hud) return;
    // The chat button is not drawn, so it cannot be touched.
    if (hud->chatButton) enableAllImages(hud->chatButton->gameObject(), false);
    if (hud->shootButton)
        if (platform::Transform* parent = hud->shootButton->transform().parent())
            parent->gameObject().setActive(showShootButton);
    if (platform::GameObject* shell = hud->currentShellButton ? &hud->currentShellButton->gameObject() : nullptr) {
        // Every picture of the button (frame, glow, icon, the name's shade, the training mark, the count's
        // pips) and its name.
        enableAllImages(*shell, showShellSelectionButton);
        // The name is found as child 4 of the shell button, so the order of children in that
        // layout must be kept.
        enable<platform::Text>(childOf(&shell->transform(), 4), showShellSelectionButton);
    }
    // The move buttons (with their arrows and covers) and the fuel bar.
    for (platform::GameObject* part : {hud->moveButtonsPanel.get(), hud->fuelBase.get()})
        if (part) enableAllImages(*part, showMoveButton);
    // One-way: a step without the flag leaves the dots as they are and does not show them again.
    if (hideAimingHelpers) hud->showOrHideAimingHelperDots(false);
}

void AbsTutorialStep::begin(bool panel, bool buttonsState) {
    completing_ = false;
    setsButtonsState_ = buttonsState;
    createdPanel.reset();
    if (panel) instantiatePanel();
    if (buttonsState) setButtonsState();
}

// The first caller gets true and later ones false until begin clears the flag. This keeps repeated
// events, such as aiming reports on every physics step, from advancing the tutorial twice.
bool AbsTutorialStep::claimCompletion() {
    if (completing_) return false;
    completing_ = true;
    return true;
}

void AbsTutorialStep::fadeOutAndAdvance() {
    if (!claimCompletion()) return;
    std::weak_ptr<AbsTutorialStep> self = weak_from_this();
    // The step stays current during the fade and still receives events. If it is gone when the
    // fade ends, the tutorial does not advance. With nothing to fade, the action runs inside this
    // call.
    fadeOutPanel([self] {
        auto step = self.lock();
        if (!step) return;
        step->completed();
        step->destroyPanel();
    });
}

void AbsTutorialStep::advanceAtOnce() {
    if (!claimCompletion()) return;
    completed();
    destroyPanel();
}

void AbsTutorialStep::completed() {
    if (TutorialManager* manager = TutorialManager::instance.get()) manager->increaseCurrentStep();
}

void AbsTutorialStep::destroyPanel() {
    if (createdPanel) platform::destroy(createdPanel.get());
    createdPanel.reset();
}
