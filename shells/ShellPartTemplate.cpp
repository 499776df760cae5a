/*
 * Builds game objects for shell parts from JSON, with control over layer, body type, gravity and
 * collider shape. Scalars go through field helpers that take a fallback, and nested sections are
 * used only if they are objects, so incomplete data still yields an object. One call handles the
 * object itself, then creates each child under it and recurses, and applies the active flag last.
 * Drive speed is read with the body but takes effect only after the colliders are added.
 */
#include "shells/ShellPartTemplate.h"

#include "shells/ShellTemplates.h"
#include "shells/SteadyDrift.h"
#include "shells/StraightDrive.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <optional>
#include <string>

namespace {

using Json = nlohmann::json;
using platform::JsonFields::number;
using platform::JsonFields::text;
using platform::JsonFields::vector2;

// Only a real JSON boolean counts: 1 or "true" gives the fallback.
bool flag(const Json& j, const char* key, bool fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Goes through float and drops the fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
int whole(const Json& j, const char* key, int fallback) { return static_cast<int>(number(j, key, static_cast<float>(fallback))); }

// Exactly four numbers.
std::optional<platform::Color> colour(const Json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 4) return std::nullopt;
    for (const auto& v : *it)
        if (!v.is_number()) return std::nullopt;
    return platform::Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

// Shared by circle and box, so both take the same surface keys and defaults: no bounce, friction
// 0.4, no offset.
void material(platform::Collider2D& c, const Json& j) {
    c.setBounciness(number(j, "bounciness", 0));
    c.setFriction(number(j, "friction", 0.4f));
    c.setOffset(vector2(j, "offset", {}));
}

void particles(platform::GameObject& o, const Json& j) {
    auto* p = o.addComponent<platform::ParticleSystem>();
    p->looping = flag(j, "looping", true);
    p->playOnAwake = flag(j, "playOnAwake", true);
    p->duration = number(j, "duration", 1);
    p->emissionRate = number(j, "rate", 20);
    p->burstCount = whole(j, "burst", 0);
    p->startLifetime = number(j, "lifetime", 0.6f);
    p->startSpeed = number(j, "speed", 0.6f);
    p->spreadAngle = number(j, "spread", 40);
    p->startSize = number(j, "size", 0.12f);
    p->endSize = number(j, "endSize", 0.02f);
    p->gravityModifier = number(j, "gravity", 0);
    // The fallback is the component's own default order; the sprite's "sortingOrder" is not
    // carried over, so a part that needs its particles in front must say so in the particle
    // section.
    p->sortingOrder = whole(j, "sortingOrder", p->sortingOrder);
    // "color" is a shorthand for a fade: [1, 0.5, 0, 1] starts opaque orange and ends as the same
    // orange with alpha 0. It has to come before the two specific keys, which then override one
    // end each.
    if (const auto c = colour(j, "color")) {
        p->startColor = *c;
        p->endColor = {c->r, c->g, c->b, 0};
    }
    if (const auto c = colour(j, "startColor")) p->startColor = *c;
    if (const auto c = colour(j, "endColor")) p->endColor = *c;
}

// Names match exactly, case included; a missing or unknown one gives a dynamic body.
platform::RigidbodyType2D bodyType(const std::string& name) {
    if (name == "Static") return platform::RigidbodyType2D::Static;
    if (name == "Kinematic") return platform::RigidbodyType2D::Kinematic;
    return platform::RigidbodyType2D::Dynamic;
}

} // namespace

void ShellPartTemplate::registerBuilder() {
    if (!platform::Resources::hasBuilder(builderName)) platform::Resources::registerBuilder(builderName, build);
}

void ShellPartTemplate::build(platform::GameObject& object, const nlohmann::json& data) {
    // Data that is not an object leaves the game object untouched.
    if (!data.is_object()) return;
    // The current tag is the fallback, so a part without one keeps what it had.
    object.tag = text(data, "tag", object.tag);
    // The shell layer goes through ShellTemplates, not a lookup by name. An empty name skips the
    // lookup, and a negative index leaves the layer as it was.
    if (const std::string layer = text(data, "layer"); layer == ShellTemplates::shellLayerName)
        ShellTemplates::putOnShellLayer(object);
    else if (const int index = layer.empty() ? -1 : platform::LayerMask::nameToLayer(layer); index >= 0)
        object.layer = index;
    object.transform().setLocalPosition(vector2(data, "position", {}));
    object.transform().setLocalScale(vector2(data, "scale", {1, 1}));
    object.transform().setLocalRotation(number(data, "rotation", 0));
    if (const std::string sprite = text(data, "sprite"); !sprite.empty()) {
        auto* r = object.addComponent<platform::SpriteRenderer>();
        r->setSprite(sprite);
        r->sortingOrder = whole(data, "sortingOrder", 0);
    }
    // Kept outside the body block because it is used after the colliders; without a body it stays
    // 0 and no drive is added.
    float drive = 0;
    if (const auto it = data.find("body"); it != data.end() && it->is_object()) {
        auto* body = object.addComponent<platform::Rigidbody2D>();
        body->setBodyType(bodyType(text(*it, "type", "Dynamic")));
        body->setMass(number(*it, "mass", 1));
        body->setGravityScale(number(*it, "gravityScale", 1));
        if (flag(*it, "continuous", false))
            body->setCollisionDetectionMode(platform::CollisionDetectionMode2D::Continuous);
        drive = number(*it, "drive", 0);
    }
    // Colliders do not depend on a body here, and a part may have both a circle and a box.
    if (const auto it = data.find("circle"); it != data.end() && it->is_object()) {
        auto* c = object.addComponent<platform::CircleCollider2D>();
        c->setRadius(number(*it, "radius", 0.1f));
        material(*c, *it);
    }
    if (const auto it = data.find("box"); it != data.end() && it->is_object()) {
        auto* b = object.addComponent<platform::BoxCollider2D>();
        b->setSize(vector2(*it, "size", {1, 1}));
        material(*b, *it);
    }
    if (drive > 0) object.addComponent<StraightDrive>()->speed = drive;
    if (const auto it = data.find("particles"); it != data.end() && it->is_object()) particles(object, *it);
    // Any "drift" entry adds the component; unlike drive, its value is not tested first.
    if (data.contains("drift")) object.addComponent<SteadyDrift>()->velocity = vector2(data, "drift", {});
    if (const auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it) {
            if (!child.is_object()) continue;
            auto* made = platform::GameObject::create(text(child, "name", "Part"), &object.transform());
            build(*made, child);
        }
    // Comes after the children, so the subtree is complete before it is switched off. Each
    // recursive call reads its own flag, so the outermost object obeys it too.
    if (!flag(data, "active", true)) object.setActive(false);
}
