/*
 * Builds a tank object from JSON data, with a fallback for measurements the data leaves out.
 * registerBuilder hands build to the resource system under a name; build then makes the children,
 * the colliders and finally the components that use them. Children are also found by position
 * elsewhere (cannon 0, dust 5), so their order of creation is part of the contract. tagTank is for
 * a finished tank, as it looks up the hit boxes by name.
 */
#include "battle/TankTemplate.h"

#include "battle/TankCanonShake.h"
#include "battle/TankController.h"
#include "battle/TankSoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace {

// How far the critical spot's centre stands above the solid circle when a template does not place it.
constexpr float criticalRise = 0.04f;

using platform::JsonFields::text;
using platform::JsonFields::vector2;
using platform::JsonFields::number;

platform::GameObject* child(platform::GameObject& parent, const char* name, platform::Vector2 at,
                            const std::string& sprite = {}, int order = 0) {
    auto* o = platform::GameObject::create(name, &parent.transform());
    o->transform().setLocalPosition(at);
    // A child without a sprite name gets no renderer and serves as a plain anchor point.
    if (!sprite.empty()) {
        auto* r = o->addComponent<platform::SpriteRenderer>();
        r->setSprite(sprite);
        r->sortingOrder = order;
    }
    return o;
}

// A damage smoke: grey puffs rising from the hull, off until the tank is hurt enough.
void smoke(platform::GameObject& o, float darkness) {
    auto* puffs = o.addComponent<platform::ParticleSystem>();
    puffs->looping = true;
    puffs->emissionRate = 10;
    puffs->startLifetime = 1.2f;
    puffs->startSpeed = 0.5f;
    puffs->spreadAngle = 25;
    puffs->gravityModifier = -0.05f;
    puffs->startSize = 0.12f;
    puffs->endSize = 0.4f;
    // The value is a grey level, so the lower one gives the darker smoke: 0.3 at the front against
    // 0.55 at the back.
    puffs->startColor = {darkness, darkness, darkness, 0.8f};
    puffs->endColor = {darkness, darkness, darkness, 0};
    o.setActive(false);
}

void build(platform::GameObject& tank, const nlohmann::json& data) {
    const platform::Vector2 box = vector2(data, "boxSize", {0.7f, 0.28f});
    const float radius = number(data, "circleRadius", 0.3f);

    // Must stay the first child: the sound pool and the mirroring both take child 0 as the cannon.
    auto* cannon = child(tank, TankTemplate::cannonName, vector2(data, "cannonPosition", {0, 0.12f}), text(data, "cannon"), 1);
    auto* muzzle = child(*cannon, "Muzzle", vector2(data, "muzzlePosition", {0.48f, 0}));
    auto* flash = muzzle->addComponent<platform::ParticleSystem>();
    flash->burstCount = 12;
    // No steady emission: the flash consists of the burst alone.
    flash->emissionRate = 0;
    flash->duration = 0.1f;
    flash->startLifetime = 0.35f;
    flash->startSpeed = 1.5f;
    flash->spreadAngle = 40;
    flash->startColor = {1, 0.85f, 0.4f, 1};
    flash->endColor = {0.4f, 0.4f, 0.4f, 0};
    child(tank, TankTemplate::bodyName, {0, 0}, text(data, "body"), 2);
    // Half the box height down, at the hull's lower edge. The default box of 0.7 by 0.28 puts the
    // wheels at y -0.14 and x -0.21 and 0.21.
    const float wheelY = -box.y / 2;
    child(tank, TankTemplate::wheelLeftName, {-box.x * 0.3f, wheelY}, text(data, "wheel"), 3);
    child(tank, TankTemplate::wheelRightName, {box.x * 0.3f, wheelY}, text(data, "wheel"), 3);
    auto* smokes = child(tank, TankTemplate::smokesName, {0, box.y / 2});
    smoke(*child(*smokes, TankTemplate::smokeBackName, {-box.x * 0.3f, 0}), 0.55f);
    smoke(*child(*smokes, TankTemplate::smokeFrontName, {box.x * 0.25f, 0}), 0.3f);
    // This is the sixth child, index 5, where TankController::dustChild looks for it. A child
    // inserted earlier would break the driving dust.
    auto* dust = child(tank, "Dust", {0, wheelY})->addComponent<platform::ParticleSystem>();
    dust->looping = true;
    dust->emissionRate = 18;
    dust->startLifetime = 0.6f;
    dust->startSpeed = 0.6f;
    dust->spreadAngle = 60;
    dust->gravityModifier = 0.1f;
    dust->startSize = 0.12f;
    dust->endSize = 0.25f;
    dust->startColor = {0.76f, 0.65f, 0.48f, 0.8f};
    dust->endColor = {0.76f, 0.65f, 0.48f, 0};
    child(tank, TankTemplate::wreckName, {0, 0}, text(data, "wreck"), 2)->setActive(false);

    auto* hit = child(tank, TankTemplate::hitColliderName, {0, 0});
    // Children 7 and 8 are the hit boxes; the head and the plate armour follow them.
    hit->layer = platform::LayerMask::TankHitBox;
    auto* hitBox = hit->addComponent<platform::BoxCollider2D>();
    hitBox->setSize(box);
    hitBox->setTrigger(true);
    // On the turret's top, standing out of the solid circle, so a shell falling onto the top meets it
    // before the circle stops the shell.
    auto* critical = child(tank, TankTemplate::criticalHitColliderName,
                           vector2(data, "criticalPosition", {0, radius + criticalRise}));
    critical->layer = platform::LayerMask::TankHitBox;
    auto* criticalCircle = critical->addComponent<platform::CircleCollider2D>();
    // With the defaults the centre is at 0.3 + 0.04 = 0.34 and the spot reaches 0.42, which is
    // 0.12 above the top of the solid circle.
    criticalCircle->setRadius(number(data, "criticalRadius", 0.08f));
    criticalCircle->setTrigger(true);
    child(tank, TankTemplate::headName, vector2(data, "headPosition", {0, box.y / 2}), text(data, "head"), 2);
    // The optional child comes last, so leaving it out shifts no other index.
    if (data.contains("plateArmor"))
        child(tank, TankTemplate::plateArmorName, vector2(data, "plateArmorPosition", {0, 0}), text(data, "plateArmor"), 3);

    auto* body = tank.addComponent<platform::Rigidbody2D>();
    // The driving code sets the position itself, so the body is kinematic and not moved by forces
    // or gravity.
    body->setBodyType(platform::RigidbodyType2D::Kinematic);
    tank.addComponent<platform::CircleCollider2D>()->setRadius(radius);
    auto* boxCollider = tank.addComponent<platform::BoxCollider2D>();
    boxCollider->setSize(box);
    // Added after the children, because its awake looks for the cannon to set up the explosion
    // pool.
    tank.addComponent<TankSoundController>();
    tank.addComponent<TankCanonShake>()->tankCanon = &cannon->transform();
    auto* controller = tank.addComponent<TankController>();
    controller->tankBoxCollider = boxCollider;
    controller->shootingOffset = number(data, "shootingOffset", 0.9f);
    // The height at which driving holds the tank's origin above the ground point it steers for.
    controller->tankYOffest = number(data, "tankYOffset", 0.15f);
}

} // namespace

void TankTemplate::registerBuilder() {
    // The check makes repeated calls harmless, as a name already taken is left alone.
    if (!platform::Resources::hasBuilder(builderName)) platform::Resources::registerBuilder(builderName, build);
}

void TankTemplate::tagTank(platform::GameObject& tank, const std::string& tag) {
    tank.tag = tag;
    // The hit boxes are objects of their own, so they need the tag as well as the root. One that
    // is absent is skipped.
    for (const char* name : {hitColliderName, criticalHitColliderName})
        if (platform::Transform* t = tank.transform().find(name)) t->gameObject().tag = tag;
}
