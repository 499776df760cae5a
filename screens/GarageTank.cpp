/*
 * Turns a flat tank model by squeezing its width, and builds and dresses such models from template
 * data. Each frame either the steady spin or the pointer's horizontal step changes one stored
 * angle, which is then drawn on the spin node. A press switches from spin to drag and a release
 * switches back. The registered builder fills `battleParts`, the list that `setSkin` later walks.
 */
#include "screens/GarageTank.h"
#include "screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float minSensitivity = 0.15f;
constexpr float maxSensitivity = 0.6f;
// The parts that a skin repaints, by node name below "Spin".
constexpr const char* skinnedParts[] = {"Body", "Cannon"};
constexpr const char* spinPath = "Stand/Model/Spin";

// The battle's skin picture of a showroom part: the body and cannon at destruction level 0.
std::string skinPicture(std::string_view part) {
    if (part == "Body") return "body0";
    if (part == "Cannon") return "cannon0";
    return std::string(part);
}

} // namespace

float GarageTank::sensitivityFor(float screenWidth) {
    // Wider screens turn less per pixel: 1280 gives 0.4, 1920 gives 0.2, and 2400 would give 0.05
    // but is held at 0.15.
    return std::clamp((referenceWidth - screenWidth) / 3200.0f + 0.4f, minSensitivity, maxSensitivity);
}

void GarageTank::awake() {
    sensitivity = sensitivityFor(static_cast<float>(platform::Device::screen().width));
    rotation = 0;
    applyAngle();
}

void GarageTank::update() {
    if (canRotate) {
        setAngle(angle_ + rotationSpeed * platform::Time::deltaTime());
        return;
    }
    const platform::Vector2 pointer = platform::Input::mousePosition();
    // Dragging 10 pixels to the right at 0.4 turns the model by -4 degrees.
    rotation = -(pointer.x - mouseReference.x) * sensitivity;
    setAngle(angle_ + rotation);
    // Moves the reference along so the next frame counts only new movement; otherwise a held,
    // still pointer would keep turning the model.
    mouseReference = pointer;
}

void GarageTank::setAngle(float degrees) {
    // The sign survives: 370 becomes 10 and -370 becomes -10.
    angle_ = std::fmod(degrees, 360.0f);
    applyAngle();
}

void GarageTank::applyAngle() {
    if (platform::GameObject* spin = PanelParts::node(gameObject(), spinPath)) {
        // At 60 degrees the model is half as wide, at 90 it is edge-on, and at 180 it is mirrored
        // at full width.
        const float c = std::cos(angle_ * std::numbers::pi_v<float> / 180.0f);
        spin->transform().setLocalScale({c, 1});
    }
}

void GarageTank::onPointerDown(const platform::PointerEventData& e) {
    canRotate = false;
    // Starts the drag at the press point, so its first step does not include the distance from an
    // older pointer position.
    mouseReference = e.position;
}

void GarageTank::onPointerUp(const platform::PointerEventData&) { canRotate = true; }

void GarageTank::SetScaleInBattleTab() {
    if (platform::Transform* first = transform().getChild(0)) first->setLocalScale({scaleInBattleTab, scaleInBattleTab});
}

void GarageTank::setSkin(platform::GameObject& model, int tankId, int skinId) {
    auto* tank = model.getComponent<GarageTank>();
    platform::GameObject* spin = PanelParts::node(model, spinPath);
    if (!tank || !spin) return;
    for (const auto& [part, battleSprite] : tank->battleParts) {
        platform::GameObject* o = PanelParts::node(*spin, part);
        auto* image = o ? o->getComponent<platform::Image>() : nullptr;
        if (!image) continue;
        const std::string skin = std::string(skinFolder) + std::to_string(tankId) + "/" + std::to_string(skinId) + "/" + skinPicture(part);
        // The file test needs the extension, the sprite path goes without it: tank 3 in skin 2
        // looks for "TankSkinSprites/3/2/body0.png" for its body.
        image->setSprite(platform::Resources::filePath(skin + ".png") ? skin : battleSprite);
    }
}

platform::GameObject* GarageTank::instantiate(int tankId, platform::Transform* parent) {
    const std::string path = std::string(templateFolder) + std::to_string(tankId);
    if (!platform::Resources::filePath(path + ".json")) return nullptr;
    return platform::Resources::instantiate(path, parent);
}

void GarageTank::registerBuilder() {
    if (platform::Resources::hasBuilder(builderName)) return;
    platform::Resources::registerBuilder(builderName, [](platform::GameObject& object, const nlohmann::json& data) {
        object.addComponent<platform::RectTransform>();
        auto* tank = object.addComponent<GarageTank>();
        tank->scaleInBattleTab = data.value("scaleInBattleTab", 1.0f);
        tank->rotationSpeed = data.value("rotationSpeed", tank->rotationSpeed);
        if (data.contains("layout")) platform::UiLayout::build(data["layout"], &object.transform());
        for (const char* part : skinnedParts) {
            const std::string sprite = data.value(std::string("sprite") + part, std::string());
            // A part without a sprite in the data stays off the list, so `setSkin` does not touch
            // it.
            if (!sprite.empty()) tank->battleParts.emplace_back(part, sprite);
        }
    });
}
