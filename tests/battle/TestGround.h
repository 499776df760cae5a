#pragma once

#include "battle/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"

#include <cmath>
#include <numbers>
#include <vector>

// An authored ground for driving tests, in place of the battle's map: from the left, a flat at
// y 0, a 30 degree ramp up to a plateau, a gap with no ground, a flat at y 0, an 80 degree ramp and
// a high flat to the right edge.
struct TestGround {
    static constexpr float tan30 = 0.57735027f;
    static constexpr float tan80 = 5.6712818f;
    static constexpr float plateauY = 2 * tan30;     // the 30 degree ramp runs from x -3 to -1
    static constexpr float gapLeft = 0.5f, gapRight = 1.5f;
    static constexpr float steepFoot = 3, steepTop = 3.3f;
    static constexpr float highY = (steepTop - steepFoot) * tan80;

    // Hides the map's ground and lays the test ground.
    static void lay(GameplayManager& manager) {
        if (manager.createdGround) manager.createdGround->setActive(false);
        if (platform::GameObject* floor = platform::GameObject::find("Indestructible")) floor->setActive(false);
        edge({{-20, 0}, {-3, 0}, {-1, plateauY}, {gapLeft, plateauY}});
        edge({{gapRight, 0}, {steepFoot, 0}, {steepTop, highY}, {20, highY}});
    }

private:
    static void edge(std::vector<platform::Vector2> points) {
        auto* o = platform::GameObject::create("TestGround");
        o->layer = platform::LayerMask::Ground;
        o->tag = "Ground";
        o->addComponent<platform::EdgeCollider2D>()->setPoints(std::move(points));
    }
};
