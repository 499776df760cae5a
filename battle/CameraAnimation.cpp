/*
 * Plays the close-up as one coroutine: tweens run in the background while the routine waits for
 * their length, triggers the shakes and the tank's death, and then sends the camera home.
 * isAnimating covers the whole sequence, and animateCamera ignores calls until it is cleared.
 */
#include "battle/CameraAnimation.h"

#include "battle/ParameterHelper.h"
#include "battle/TankController.h"
#include "battle/TankView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/tween/Tweening.h"

namespace {

// Without a CameraShake instance the close-up plays without shaking.
void shake(float magnitude, float fadeOut) {
    if (platform::CameraShake* s = platform::CameraShake::instance())
        s->shakeOnce(magnitude, CameraAnimation::shakeRoughness, 0, fadeOut);
}

} // namespace

void CameraAnimation::animateCamera(TankController* enemyTank) {
    // A second call during a close-up would overwrite targetLocation and record the zoomed size,
    // such as 2.75 instead of 5, as the one to return to.
    if (isAnimating || !enemyTank) return;
    const platform::Vector2 p = enemyTank->transform().position();
    // Aims a little above the tank: one at (3, -1) gives the target (3, -0.1).
    targetLocation = {p.x, p.y + targetHeight};
    if (auto* cam = getComponent<platform::Camera>()) camOriginalOrthoSize = cam->orthographicSize;
    startRoutine(animateIE(enemyTank));
}

// Takes a Ref because the tank may be destroyed during the waits; it is tested again before its
// death is played.
platform::Routine CameraAnimation::animateIE(platform::Ref<TankController> tank) {
    isAnimating = true;
    auto* cam = getComponent<platform::Camera>();
    const platform::Vector2 home = transform().position();
    platform::Tweening::move(transform(), targetLocation, moveDuration)->setEase(moveCurve);
    if (cam) platform::Tweening::orthographicSize(*cam, zoomAmount, zoomDuration)->setEase(zoomCurve);
    // The tweens do not block, so this wait lets the camera arrive before the first shake.
    co_await platform::seconds(moveDuration);

    const ParameterHelper::CloseUp tuning = ParameterHelper::closeUp();
    shake(tuning.a, tuning.b);
    co_await platform::seconds(tuning.e);

    if (tank) {
        if (TankView* view = tank->view()) view->afterTankDeath();
        platform::Resources::instantiate(tankExplosionVfx, tank->transform().position());
    }
    shake(tuning.c, tuning.d);
    // Despite its name, angle is used here as a wait in seconds.
    co_await platform::seconds(tuning.angle);

    platform::Tweening::move(transform(), home, moveDuration)->setEase(moveCurve);
    if (cam) {
        // The end of the zoom, not of the move, allows the next close-up; both take 0.5 seconds by
        // default.
        platform::Tweening::orthographicSize(*cam, camOriginalOrthoSize, zoomDuration)
            ->setEase(zoomCurve)
            .onComplete([this] { isAnimating = false; });
    } else {
        isAnimating = false;
    }
}
