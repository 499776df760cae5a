#include "shells/ShellPartTemplate.h"

#include "shells/ShellTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace {

using Json = nlohmann::json;

template <class T>
T get(const Json& j, const char* key, T fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->get<bool>() : fallback;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return it->is_number() ? it->get<T>() : fallback;
    } else {
        return it->is_string() ? it->get<T>() : fallback;
    }
}

platform::Vector2 vec(const Json& j, const char* key, platform::Vector2 fallback) {
    if (!j.is_object()) return fallback;
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void material(platform::Collider2D& c, const Json& j) {
    c.setBounciness(get(j, "bounciness", 0.0f));
    c.setFriction(get(j, "friction", 0.4f));
    c.setOffset(vec(j, "offset", {}));
}

void particles(platform::GameObject& o, const Json& j) {
    auto* p = o.addComponent<platform::ParticleSystem>();
    p->looping = get(j, "looping", true);
    p->playOnAwake = true;
    p->duration = get(j, "duration", 1.0f);
    p->emissionRate = get(j, "rate", 20.0f);
    p->burstCount = get(j, "burst", 0);
    p->startLifetime = get(j, "lifetime", 0.6f);
    p->startSpeed = get(j, "speed", 0.6f);
    p->spreadAngle = get(j, "spread", 40.0f);
    p->startSize = get(j, "size", 0.12f);
    p->endSize = get(j, "endSize", 0.02f);
    p->gravityModifier = get(j, "gravity", 0.0f);
    if (const auto it = j.find("color"); it != j.end() && it->is_array() && it->size() == 4) {
        bool numbers = true;
        for (const auto& v : *it) numbers = numbers && v.is_number();
        if (numbers) {
            p->startColor = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
            p->endColor = {p->startColor.r, p->startColor.g, p->startColor.b, 0};
        }
    }
}

} // namespace

void ShellPartTemplate::registerBuilder() {
    if (!platform::Resources::hasBuilder(builderName)) platform::Resources::registerBuilder(builderName, build);
}

void ShellPartTemplate::build(platform::GameObject& object, const nlohmann::json& data) {
    if (!data.is_object()) return;
    object.tag = get(data, "tag", object.tag);
    if (const std::string layer = get(data, "layer", std::string()); layer == ShellTemplates::shellLayerName)
        ShellTemplates::putOnShellLayer(object);
    else if (const int index = layer.empty() ? -1 : platform::LayerMask::nameToLayer(layer); index >= 0)
        object.layer = index;
    object.transform().setLocalPosition(vec(data, "position", {}));
    object.transform().setLocalScale(vec(data, "scale", {1, 1}));
    if (const std::string sprite = get(data, "sprite", std::string()); !sprite.empty()) {
        auto* r = object.addComponent<platform::SpriteRenderer>();
        r->setSprite(sprite);
        r->sortingOrder = get(data, "sortingOrder", 0);
    }
    if (const auto it = data.find("body"); it != data.end() && it->is_object()) {
        auto* body = object.addComponent<platform::Rigidbody2D>();
        const std::string type = get(*it, "type", std::string("Dynamic"));
        body->setBodyType(type == "Static"      ? platform::RigidbodyType2D::Static
                          : type == "Kinematic" ? platform::RigidbodyType2D::Kinematic
                                                : platform::RigidbodyType2D::Dynamic);
        body->setMass(get(*it, "mass", 1.0f));
        body->setGravityScale(get(*it, "gravityScale", 1.0f));
    }
    if (const auto it = data.find("circle"); it != data.end() && it->is_object()) {
        auto* c = object.addComponent<platform::CircleCollider2D>();
        c->setRadius(get(*it, "radius", 0.1f));
        material(*c, *it);
    }
    if (const auto it = data.find("box"); it != data.end() && it->is_object()) {
        auto* b = object.addComponent<platform::BoxCollider2D>();
        b->setSize(vec(*it, "size", {1, 1}));
        material(*b, *it);
    }
    if (const auto it = data.find("particles"); it != data.end() && it->is_object()) particles(object, *it);
    if (const auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it) {
            if (!child.is_object()) continue;
            auto* made = platform::GameObject::create(get(child, "name", std::string("Part")), &object.transform());
            build(*made, child);
        }
    if (!get(data, "active", true)) object.setActive(false);
}
