/*
 * Draws the predicted path by sampling the flight formula at even time steps and moving a pool of
 * dots onto the samples. awake builds the pool and makeDots can enlarge it. setDotsNumber just
 * stores its values, which take effect at the next UpdateInputs.
 */
#include "battle/Trajectory.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

platform::Ref<Trajectory> Trajectory::instance;

namespace {

constexpr int dotSortingOrder = 50;

TankController* playerTank() {
    const GameplayManager* m = GameplayManager::instance.get();
    return m && m->player ? m->player->getComponent<TankController>() : nullptr;
}

} // namespace

void Trajectory::awake() {
    platform::registerSceneInstance(this, instance);
    trajectoryHelper = platform::GameObject::create(helperName);
    if (!dotsParent) dotsParent = &gameObject();
    // The size falls by dotMaxScale / count per dot and is tested before the subtraction. With the
    // defaults the step is about 0.043: the ninth dot is 0.257, still above 0.25, so the tenth and
    // later ones stay at about 0.214.
    float scale = dotMaxScale;
    const int count = dotsNumber;
    for (int i = 0; i < count; ++i) {
        platform::GameObject* dot = makeDot(dotsParent->transform());
        if (!dot) break;
        dot->transform().setLocalScale({scale, scale});
        dotsList.emplace_back(dot);
        if (scale > dotMinScale) scale -= dotMaxScale / static_cast<float>(count);
    }
}

void Trajectory::onDestroy() {
    // A newer display may have taken over the instance already, so it is cleared just when it
    // still points here.
    if (instance.get() == this) instance.reset();
    if (trajectoryHelper) platform::destroy(trajectoryHelper.get());
}

// An empty template name and a template that yields no object both end in the plain sprite dot.
platform::GameObject* Trajectory::makeDot(platform::Transform& parent) const {
    platform::GameObject* dot = dotPrefab.empty() ? nullptr : platform::Resources::instantiate(dotPrefab);
    if (dot) {
        dot->transform().setParent(&parent, false);
        return dot;
    }
    dot = platform::GameObject::create("Dot", &parent);
    auto* r = dot->addComponent<platform::SpriteRenderer>();
    r->setSprite(defaultDotSprite);
    r->sortingOrder = dotSortingOrder;
    return dot;
}

void Trajectory::makeDots(int count) {
    if (!dotsParent) return;
    while (static_cast<int>(dotsList.size()) < count) {
        platform::GameObject* dot = makeDot(dotsParent->transform());
        if (!dot) return;
        dot->transform().setLocalScale({dotMinScale, dotMinScale});
        dotsList.emplace_back(dot);
    }
}

void Trajectory::setDotsNumber(int number, float spacing) {
    dotsNumber = number;
    dotSpacing = spacing;
}

void Trajectory::changeDotsColor(float r, float g, float b, float a) {
    for (const auto& dot : dotsList)
        if (dot)
            if (auto* sprite = dot->getComponent<platform::SpriteRenderer>()) sprite->color = {r, g, b, a};
}

void Trajectory::UpdateInputs(float angle, float power) {
    TankController* tank = playerTank();
    if (!trajectoryHelper || !tank) return;
    // The helper serves as a compass: its right axis after the rotation is the direction of the
    // shot.
    trajectoryHelper->transform().setRotation(angle);
    // The speed a shell of mass 10 gets from the shot's force acting for one physics step.
    const platform::Vector2 v =
        trajectoryHelper->transform().right() * (power * 0.1f * platform::Time::fixedDeltaTime());
    const auto* circle = tank->getComponent<platform::CircleCollider2D>();
    const float r = circle ? circle->radius() : 0;
    const platform::Transform* cannon = tank->getCannon();
    const platform::Vector2 origin = cannon ? cannon->position() : tank->transform().position();
    const platform::Vector2 axis = cannon ? cannon->right() : platform::Vector2{1, 0};
    // Side 0 or below starts the path one collider radius along the cannon's right axis, other
    // sides one radius the opposite way.
    const platform::Vector2 s = tank->tankModel.side <= 0 ? origin + axis * r : origin - axis * r;
    const bool shootsStraight = tank->selectedShell && tank->selectedShell->shootsStraight;
    const float g = platform::Physics2D::gravity().magnitude() * gravityScale;

    const int made = static_cast<int>(dotsList.size());
    // Surplus dots are hidden rather than destroyed, so a later, larger dotsNumber can show them
    // again.
    for (int i = 0; i < made; ++i)
        if (dotsList[static_cast<size_t>(i)]) dotsList[static_cast<size_t>(i)]->setActive(i < dotsNumber);
    const int shown = std::min(dotsNumber, made);
    for (int i = 0; i < shown; ++i) {
        // The first dot lies one spacing after the muzzle, not on it. With 14 dots at 0.03 the row
        // covers 0.03 to 0.42 seconds of flight.
        timeStamp = dotSpacing * static_cast<float>(i + 1);
        const float t = timeStamp;
        pos = shootsStraight ? s + v * t : platform::Vector2{s.x + v.x * t, s.y + v.y * t - 0.5f * g * t * t};
        if (dotsList[static_cast<size_t>(i)]) dotsList[static_cast<size_t>(i)]->transform().setPosition(pos);
    }
    // Turning needs the next dot's new position, hence a second pass. The last shown dot has no
    // successor and keeps its earlier rotation.
    for (int i = 0; i + 1 < shown; ++i) {
        auto& dot = dotsList[static_cast<size_t>(i)];
        auto& next = dotsList[static_cast<size_t>(i + 1)];
        if (!dot || !next) continue;
        const platform::Vector2 d = next->transform().position() - dot->transform().position();
        dot->transform().setRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>);
    }
}
