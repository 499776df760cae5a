/*
 * Turns a JSON description into a ready game object: transform first, then picture, particles,
 * body, tag and drift, then its children by recursion. Components are added only where the data
 * asks for them, and absent fields take the defaults written at each read. Fields read with
 * value() must have a convertible type when present, since the JSON library throws on a mismatch
 * instead of using the default. The builder has to be registered before a template naming it is
 * instantiated.
 */
#include "shells/ShellObjectTemplate.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shells/SteadyDrift.h"
#include "shells/StraightDrive.h"

#include <nlohmann/json.hpp>

namespace {

using platform::JsonFields::vector2;

// Needs at least four entries, all numeric, and uses the first four: five numbers still give a
// colour, three give the fallback.
platform::Color colour(const nlohmann::json& data, const char* key, platform::Color fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() < 4) return fallback;
    for (const auto& c : *it)
        if (!c.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

void build(platform::GameObject& object, const nlohmann::json& data) {
    object.transform().setLocalPosition(vector2(data, "position", {0, 0}));
    object.transform().setLocalScale(vector2(data, "scale", {1, 1}));
    object.transform().setLocalRotation(data.value("rotation", 0.0f));
    if (const std::string sprite = data.value("sprite", std::string()); !sprite.empty()) {
        auto* r = object.addComponent<platform::SpriteRenderer>();
        r->setSprite(sprite);
        r->sortingOrder = data.value("order", 20);
    }
    if (const auto it = data.find("particles"); it != data.end() && it->is_object()) {
        const auto& p = *it;
        auto* ps = object.addComponent<platform::ParticleSystem>();
        // Particles sort one step above the object's own picture: with no "order" given, the
        // sprite is at 20 and the glow at 21.
        ps->sortingOrder = data.value("order", 20) + 1;
        ps->looping = p.value("looping", true);
        ps->playOnAwake = p.value("playOnAwake", true);
        ps->duration = p.value("duration", 1.0f);
        ps->startLifetime = p.value("lifetime", 0.6f);
        ps->startSpeed = p.value("speed", 1.5f);
        ps->spreadAngle = p.value("spread", 30.0f);
        ps->gravityModifier = p.value("gravity", 0.0f);
        ps->emissionRate = p.value("rate", 20.0f);
        ps->burstCount = p.value("burst", 0);
        ps->startSize = p.value("startSize", 0.12f);
        ps->endSize = p.value("endSize", 0.03f);
        ps->startColor = colour(p, "startColor", platform::Color::white());
        // White with zero alpha by default, so particles fade out.
        ps->endColor = colour(p, "endColor", {1, 1, 1, 0});
    }
    // An empty "body" object is enough for a full projectile: mass 10, continuous collision
    // detection and a circle of radius 0.1. Collider and drive are read only in here, so without a
    // body neither exists.
    if (const auto it = data.find("body"); it != data.end() && it->is_object()) {
        auto* body = object.addComponent<platform::Rigidbody2D>();
        body->setMass(it->value("mass", 10.0f));
        body->setCollisionDetectionMode(platform::CollisionDetectionMode2D::Continuous);
        if (it->value("collider", true))
            object.addComponent<platform::CircleCollider2D>()->setRadius(it->value("radius", 0.1f));
        // Zero or a negative speed adds no drive, leaving the motion to physics.
        if (const float speed = it->value("drive", 0.0f); speed > 0) object.addComponent<StraightDrive>()->speed = speed;
    }
    if (const std::string tag = data.value("tag", std::string()); !tag.empty()) object.tag = tag;
    // The key's presence alone adds the component, even with a zero velocity.
    if (const auto it = data.find("drift"); it != data.end())
        object.addComponent<SteadyDrift>()->velocity = vector2(data, "drift", {0, 0});
    if (const auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& childData : *it) {
            if (!childData.is_object()) continue;
            auto* child = platform::GameObject::create(childData.value("name", std::string("Child")), &object.transform());
            build(*child, childData);
            // The flag is applied after the child's whole subtree is built. It is read here by the
            // parent, so "active" on the outermost object has no effect.
            child->setActive(childData.value("active", true));
        }
}

} // namespace

void ShellObjectTemplate::registerBuilder() {
    // Repeated calls are harmless: the first registration stays.
    if (!platform::Resources::hasBuilder(builderName)) platform::Resources::registerBuilder(builderName, build);
}
