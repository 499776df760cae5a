/*
 * Tracks one press and tints the target graphic to match. A press starts only while the control is
 * interactable, and a release, a cancelled press or setInteractable(false) ends it through
 * release, which raises onReleased only if a press was held, so the two events stay paired.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    // The flag is cleared first, so onReleased listeners already find the control
    // non-interactable.
    if (!on) release();
    refreshLook();
}

bool Selectable::isInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // Starts at the control's own object and climbs to the root; one enabled, non-interactable
    // group is enough to block it.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    refreshLook();
    onPressed.invoke();
}

void Selectable::onPointerUp(const PointerEventData&) { release(); }

void Selectable::onPressCancelled() { release(); }

void Selectable::release() {
    if (!pressed_) return;
    pressed_ = false;
    refreshLook();
    onReleased.invoke();
}

void Selectable::start() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
    refreshLook();
}

// Repeated each update because a group above can change without notifying this control.
void Selectable::update() { refreshLook(); }

void Selectable::refreshLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !isInteractable() ? DisabledTint : (pressed_ ? PressedTint : NormalTint);
}

void Selectable::remapReferences(const CloneMap& map) {
    map.remap(targetGraphic);
    onPressed.remapSender(map);
    onReleased.remapSender(map);
}

} // namespace platform
