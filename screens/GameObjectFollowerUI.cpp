/*
 * Places a UI element over a world object each frame; without a followed object, a parent or a
 * canvas the element stays where it was.
 */
#include "screens/GameObjectFollowerUI.h"

#include "platform/ui/Canvas.h"

void GameObjectFollowerUI::update() {
    if (!followingGameObject) return;
    platform::Transform* parent = transform().parent();
    const platform::Canvas* canvas = parent ? parent->gameObject().getComponentInParent<platform::Canvas>() : nullptr;
    if (!canvas) return;
    transform().setPosition(platform::worldToUISpace(*canvas, followingGameObject->transform().position()) + offset +
                            otherOffset);
}
