/*
 * Builds the in-battle pickups and their opening effect from JSON data, through builders
 * registered by template name. The box and the doubler share one helper that makes the child with
 * picture and trigger, and each then adds its own behaviour to that child. The effect puts its
 * parts on the root itself and starts them while being built.
 */
#include "battle/PickupTemplates.h"

#include "battle/InGameLootbox.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Color.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shells/DamageDoubler.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using platform::GameObject;

using platform::JsonFields::number;
using platform::JsonFields::text;

// The first child: the picture and the trigger on the pickup layer.
GameObject& pickup(GameObject& root, const json& data, const char* name) {
    // Parented to the root at creation, so the child moves with whatever places the root.
    auto* child = GameObject::create(name, &root.transform());
    child->layer = PickupTemplates::pickupLayer;
    auto* sprite = child->addComponent<platform::SpriteRenderer>();
    sprite->setSprite(text(data, "sprite"));
    sprite->sortingOrder = 20;
    auto* trigger = child->addComponent<platform::CircleCollider2D>();
    trigger->setRadius(number(data, "radius", 0.35f));
    trigger->setTrigger(true);
    return *child;
}

void buildLootbox(GameObject& root, const json& data) {
    GameObject& box = pickup(root, data, "Box");
    auto* sound = box.addComponent<platform::AudioSource>();
    sound->setClip(text(data, "sound"));
    box.addComponent<InGameLootbox>();
}

void buildDoubler(GameObject& root, const json& data) {
    pickup(root, data, "Doubler").addComponent<DamageDoubler>();
}

void buildEffect(GameObject& root, const json& data) {
    auto* particles = root.addComponent<platform::ParticleSystem>();
    particles->burstCount = static_cast<int>(number(data, "burst", 30));
    // No continuous emission: the particles come from the burst alone, 30 of them unless the data
    // says otherwise.
    particles->emissionRate = 0;
    particles->duration = 0.3f;
    particles->startLifetime = number(data, "lifetime", 0.8f);
    particles->startSpeed = number(data, "speed", 3);
    particles->spreadAngle = 180;
    // A colour that cannot be parsed becomes white; the end colour is the same one at zero alpha,
    // so particles fade without changing hue.
    particles->startColor = platform::Color::fromHex(text(data, "color")).value_or(platform::Color::white());
    particles->endColor = particles->startColor.withAlpha(0);
    particles->sortingOrder = 40;
    auto* sound = root.addComponent<platform::AudioSource>();
    sound->setClip(text(data, "sound"));
    // Started last, once the burst, colours and clip are set.
    particles->play();
    sound->play();
}

} // namespace

void PickupTemplates::registerBuilders() {
    // One name stands for all three, since they are registered together; a repeated call therefore
    // changes nothing.
    if (platform::Resources::hasBuilder("InGameLootbox")) return;
    platform::Resources::registerBuilder("InGameLootbox", buildLootbox);
    platform::Resources::registerBuilder("DamageDoubler", buildDoubler);
    platform::Resources::registerBuilder("PickupEffect", buildEffect);
}
