#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// Runs its click listeners when pressed and released over it while interactable.
class Button : public Selectable {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    UiEvent<> onClick;

    void onPointerClick(const PointerEventData& e) override;
};

} // namespace platform
