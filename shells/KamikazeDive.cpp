/*
 * Builds a strike root with an aircraft under it and steers that aircraft towards the root. The
 * builder sets start place and speed from the template data; update then aims the body anew each
 * frame, so a moved root is still followed.
 */
#include "shells/KamikazeDive.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

void build(platform::GameObject& root, const nlohmann::json& data) {
    const std::string aircraft = data.value("aircraft", std::string());
    platform::GameObject* plane = aircraft.empty() ? nullptr : platform::Resources::instantiate(aircraft, &root.transform());
    if (!plane) return;
    // Kept unless "start" is an array of exactly two numbers: [-20, 12] replaces it, [5] does not.
    platform::Vector2 start{-16, 9};
    if (const auto it = data.find("start"); it != data.end() && it->is_array() && it->size() == 2 &&
                                            (*it)[0].is_number() && (*it)[1].is_number())
        start = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    plane->transform().setLocalPosition(start);
    plane->addComponent<KamikazeDive>()->speed = data.value("speed", 13.0f);
}

} // namespace

void KamikazeDive::registerBuilder() {
    if (!platform::Resources::hasBuilder(builderName)) platform::Resources::registerBuilder(builderName, build);
}

void KamikazeDive::update() {
    platform::Transform* parent = transform().parent();
    auto* body = getComponent<platform::Rigidbody2D>();
    if (!parent || !body) return;
    const platform::Vector2 toTarget = parent->position() - transform().position();
    // An offset of (3, -4) at speed 13 gives velocity (7.8, -10.4). Within 0.01 of the target the
    // body stops, as so short an offset gives no useful direction.
    body->setVelocity(toTarget.magnitude() > 0.01f ? toTarget.normalized() * speed : platform::Vector2{0, 0});
}
