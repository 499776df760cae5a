#include "platform/ui/UiFollower.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void UiFollower::follow() {
    GameObject* t = target.get();
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!t || !canvas) return;
    Canvas* root = canvas->rootCanvas();
    root->layout(); // the canvas's own place and scale, and the element's anchored place to move from
    const Vector2 onCanvas = worldToUISpace(*root, t->transform().position() + worldOffset);
    // uiOffset is in canvas units: scaled as the canvas scales its children.
    const float scale = root->renderMode == Canvas::RenderMode::WorldSpace ? root->transform().lossyScale().x
                                                                             : root->scaleFactor();
    transform().setPosition(onCanvas + uiOffset * scale);
}

std::unique_ptr<Component> UiFollower::clone() const { return std::make_unique<UiFollower>(*this); }

void UiFollower::remapReferences(const CloneMap& map) {
    if (GameObject* t = target.get()) target = map.map(t);
}

} // namespace platform
