#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

// Keeps its object at `followingGameObject`'s position plus `offset`, every frame.
class GameObjectFollower : public platform::Component {
public:
    platform::Ref<platform::GameObject> followingGameObject;
    platform::Vector2 offset;

protected:
    void update() override {
        if (followingGameObject) transform().setPosition(followingGameObject->transform().position() + offset);
    }
};
