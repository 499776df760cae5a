/*
 * Passes a click on to the listeners while interactable; after cloning, the inherited references
 * are remapped before the event's sender.
 */
#include "platform/ui/Button.h"

#include "platform/core/CloneMap.h"

namespace platform {

void Button::onPointerClick(const PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

std::unique_ptr<Component> Button::clone() const { return std::make_unique<Button>(*this); }

void Button::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    onClick.remapSender(map);
}

} // namespace platform
