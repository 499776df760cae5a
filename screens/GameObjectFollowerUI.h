#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

// A UI element kept over a world object: every frame, while the object exists, its position is the
// object's world position mapped into the parent's canvas, plus `offset` and `otherOffset` (the
// latter set by whoever keeps the element inside the screen).
class GameObjectFollowerUI : public platform::Component {
public:
    platform::Ref<platform::GameObject> followingGameObject;
    platform::Vector2 offset;
    platform::Vector2 otherOffset;

protected:
    void update() override;
};
