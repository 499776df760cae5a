#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace platform {

// Shakes its object (the camera, or the rig it looks through) after its other movers: each frame the
// sum of the running shakes is added to the object's local position and z rotation, and last frame's
// shake is taken out first. A shake's strength follows smooth noise whose speed is its roughness,
// faded in over `fadeInTime` and then out over `fadeOutTime`. Presentation only: it draws its
// noise from its own sequence, never from the game's random numbers.
class CameraShake : public Component {
public:
    // How far a unit of shake moves (world units) and turns (degrees) the object.
    Vector2 positionInfluence{0.15f, 0.15f};
    float rotationInfluence = 1;

    // The first live shaker, or null.
    static CameraShake* instance();

    void shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    int activeShakes() const { return static_cast<int>(shakes_.size()); }
    Vector2 currentOffset() const { return appliedOffset_; }
    float currentRotation() const { return appliedRotation_; }

protected:
    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Shake {
        float magnitude, roughness, fadeIn, fadeOut;
        float fade;
        bool fadingIn;
        float tick;
    };
    void restore();

    std::vector<Shake> shakes_;
    uint32_t seed_ = 0x9e3779b9u;
    Vector2 appliedOffset_;
    float appliedRotation_ = 0;
    Vector2 basePosition_;
    float baseRotation_ = 0;
    Vector2 writtenPosition_;
    float writtenRotation_ = 0;
    bool written_ = false;
};

} // namespace platform
