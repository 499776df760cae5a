#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;

// Keeps its UI element over a world object (a floating bar, a notice): every late update it moves to
// the point of its canvas that shows the target's position plus `worldOffset` (worldToUISpace), then
// `uiOffset` further in its canvas's units. Without a target (or once the target is gone) it stays
// where it is.
class UiFollower : public Component {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    Ref<GameObject> target;
    Vector2 worldOffset;
    Vector2 uiOffset;

    // Moves it now (also done every late update).
    void follow();

protected:
    void lateUpdate() override { follow(); }
};

} // namespace platform
