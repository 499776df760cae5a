#pragma once

#include "platform/core/Component.h"

namespace platform {

// Fades a whole subtree (alpha multiplies down the tree), and can make it non-interactable or let
// touches pass through it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace platform
