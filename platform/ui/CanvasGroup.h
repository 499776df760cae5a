#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimatedProperties.h"

namespace platform {

// Fades a whole subtree (alpha multiplies down the tree), and can make it non-interactable or let
// touches pass through it.
class CanvasGroup : public Component, public AnimatedProperties {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<CanvasGroup>(*this); }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // "alpha" fades the subtree.
    bool setAnimatedValue(std::string_view property, float value) override {
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

} // namespace platform
