#include "shells/ShellTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

namespace {

using platform::JsonFields::number;

platform::Color color(const nlohmann::json& data, const char* key, platform::Color fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() != 4) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
}

void addSprite(platform::GameObject& object, const nlohmann::json& data, int order) {
    const std::string sprite = data.value("sprite", std::string());
    if (sprite.empty()) return;
    auto* r = object.addComponent<platform::SpriteRenderer>();
    r->setSprite(sprite);
    r->sortingOrder = static_cast<int>(number(data, "sortingOrder", static_cast<float>(order)));
}

void buildShell(platform::GameObject& object, const nlohmann::json& data) {
    ShellTemplates::putOnShellLayer(object);
    auto* body = object.addComponent<platform::Rigidbody2D>();
    body->setMass(number(data, "mass", ShellTemplates::defaultMass));
    body->setCollisionDetectionMode(platform::CollisionDetectionMode2D::Continuous);
    object.addComponent<platform::CircleCollider2D>()->setRadius(number(data, "radius", ShellTemplates::defaultRadius));
    addSprite(object, data, 20);
}

void buildEffect(platform::GameObject& object, const nlohmann::json& data) {
    const float scale = number(data, "scale", 1);
    object.transform().setLocalScale({scale, scale});
    addSprite(object, data, 50);
    const auto p = data.find("particles");
    if (p == data.end() || !p->is_object()) return;
    auto* particles = platform::GameObject::create("Particles", &object.transform())->addComponent<platform::ParticleSystem>();
    particles->looping = false;
    particles->emissionRate = 0;
    particles->burstCount = static_cast<int>(number(*p, "burstCount", 12));
    particles->startSpeed = number(*p, "startSpeed", 3);
    particles->startLifetime = number(*p, "startLifetime", 0.6f);
    particles->duration = particles->startLifetime;
    particles->spreadAngle = number(*p, "spreadAngle", 180);
    particles->gravityModifier = number(*p, "gravityModifier", 0.5f);
    particles->startSize = number(*p, "startSize", 0.12f);
    particles->endSize = number(*p, "endSize", 0.02f);
    particles->startColor = color(*p, "startColor", particles->startColor);
    particles->endColor = color(*p, "endColor", particles->endColor);
    particles->play();
}

} // namespace

void ShellTemplates::registerBuilders() {
    if (!platform::Resources::hasBuilder(shellBuilder)) platform::Resources::registerBuilder(shellBuilder, buildShell);
    if (!platform::Resources::hasBuilder(effectBuilder)) platform::Resources::registerBuilder(effectBuilder, buildEffect);
}

void ShellTemplates::putOnShellLayer(platform::GameObject& object) {
    static const int layer = platform::LayerMask::nameToLayer(shellLayerName);
    if (layer < 0) return;
    if (!platform::Physics2D::getIgnoreLayerCollision(layer, layer)) platform::Physics2D::ignoreLayerCollision(layer, layer);
    object.layer = layer;
}
