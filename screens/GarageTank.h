#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandler.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {
class GameObject;
}

// The showroom behaviour of a menu tank model: it turns slowly about its up axis and follows a drag.
// Models are 2D: the turn is drawn as an x-scale of cos(angle) on the model's "Spin" node. Other
// screens that show the same model switch it off.
//
// A model template ("TankPrefab/<id>") is a root carrying this component with the tree
// Stand (its first child) / Model (its first grandchild, which wears the skin) / Spin / the parts.
class GarageTank : public platform::Component, public platform::PointerHandler {
public:
    static constexpr const char* templateFolder = "TankPrefab/";
    static constexpr const char* builderName = "ShowroomTank";
    // Skin pictures: "TankSkinSprites/<tank>/<skin>/<part>"; a missing one falls back to the battle's.
    static constexpr const char* skinFolder = "TankSkinSprites/";
    static constexpr int referenceWidth = 1280;

    float rotationSpeed = 20;
    bool canRotate = true;
    float sensitivity = 0.4f;
    platform::Vector2 mouseReference;
    // The last drag step about the up axis, degrees.
    float rotation = 0;
    float scaleInBattleTab = 1;
    // The battle's picture of each repainted part (node name below "Spin", sprite path).
    std::vector<std::pair<std::string, std::string>> battleParts;

    // (1280 - width) / 3200 + 0.4, kept within 0.15 .. 0.6.
    static float sensitivityFor(float screenWidth);
    // The model's turn about its up axis, degrees.
    float angle() const { return angle_; }
    void setAngle(float degrees);

    void SetScaleInBattleTab();
    // Dresses the model in the tank's skin; parts without a skin picture keep the battle's.
    static void setSkin(platform::GameObject& model, int tankId, int skinId);
    // The model template "TankPrefab/<id>" under `parent`; null when it is missing.
    static platform::GameObject* instantiate(int tankId, platform::Transform* parent);
    // Makes the template builder known (once).
    static void registerBuilder();

    bool acceptsPress() const override { return true; }
    void onPointerDown(const platform::PointerEventData& e) override;
    void onPointerUp(const platform::PointerEventData& e) override;

protected:
    void awake() override;
    void update() override;

private:
    void applyAngle();
    float angle_ = 0;
};
