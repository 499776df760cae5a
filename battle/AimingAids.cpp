/*
 * Creates the four aiming objects and returns references to them in one struct. The arrow, the red
 * line and the circle go through a shared sprite helper, which gives them the same sorting order;
 * the trajectory is a plain object without a sprite of its own. The arrow is made before the
 * circle because the circle follows it.
 */
#include "battle/AimingAids.h"

#include "battle/BaseInputHandler.h"
#include "battle/MaxPowerHelperCircle.h"
#include "battle/PlayerTankCannonFollower.h"
#include "battle/RedLineInputHandler.h"
#include "battle/Trajectory.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Lies between the battle scene's background at -100 and its fog at 100, so the fog is drawn over
// the aids.
constexpr int aidsSortingOrder = 40;

platform::GameObject* sprite(const char* name, const char* path, platform::Color color) {
    auto* o = platform::GameObject::create(name);
    auto* r = o->addComponent<platform::SpriteRenderer>();
    r->setSprite(path);
    r->color = color;
    r->sortingOrder = aidsSortingOrder;
    return o;
}

} // namespace

AimingAids AimingAids::build() {
    AimingAids aids;
    auto* arrow = sprite("AimArrow", arrowSprite, {1, 1, 1, 0.6f});
    // The follower and the input handler share the arrow's object, so they act on the same
    // transform.
    arrow->addComponent<PlayerTankCannonFollower>();
    aids.arrow = arrow->addComponent<BaseInputHandler>();
    aids.trajectory = platform::GameObject::create("Trajectory")->addComponent<Trajectory>();
    auto* line = sprite("ShootInputHandler", redLineSprite, {1, 1, 1, 1});
    aids.redLine = line->addComponent<RedLineInputHandler>();
    auto* circle = sprite("MaxPowerHelperCircle", circleSprite, {1, 1, 1, 0.35f});
    aids.maxPowerCircle = circle->addComponent<MaxPowerHelperCircle>();
    aids.maxPowerCircle->followed = arrow; // the arrow sits at the cannon, where the red line starts
    return aids;
}
