#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/tween/Ease.h"

#include <string>

class TankController;

// On the battle camera: a close-up on a dying enemy tank. The camera moves and zooms onto the tank,
// shakes, the tank's death plays with an explosion and a second shake, and the camera comes back.
// The shakes and waits come from ParameterHelper.
class CameraAnimation : public platform::Component {
public:
    static constexpr float targetHeight = 0.9f;
    static constexpr float shakeRoughness = 8;

    platform::Vector2 targetLocation;
    float moveDuration = 0.5f;
    float zoomDuration = 0.5f;
    platform::Ease moveCurve = platform::Ease::OutSine;
    platform::Ease zoomCurve = platform::Ease::OutSine;
    float zoomAmount = 2.75f;
    bool isAnimating = false;
    float camOriginalOrthoSize = 0;
    // The explosion placed at the tank (an object template).
    std::string tankExplosionVfx = "Effects/TankExplosion";

    void animateCamera(TankController* enemyTank);

private:
    platform::Routine animateIE(platform::Ref<TankController> tank);
};
