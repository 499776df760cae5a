#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Color.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <string>

namespace platform {

class AudioSource;
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollView;
class Text;
class Transform;

// The tweens the screens use. Transform tweens have the transform as target (Tweens::kill(transform));
// the others the component. Each ends with its object.
class Tweening {
public:
    static TweenHandle move(Transform& t, Vector2 to, float duration);
    static TweenHandle moveLocal(Transform& t, Vector2 to, float duration);
    static TweenHandle anchorPos(RectTransform& rt, Vector2 to, float duration);
    // The local rotation, in degrees.
    static TweenHandle rotate(Transform& t, float degrees, float duration);
    static TweenHandle scale(Transform& t, Vector2 to, float duration);
    static TweenHandle fade(Graphic& g, float alpha, float duration);
    static TweenHandle fade(CanvasGroup& g, float alpha, float duration);
    static TweenHandle color(Graphic& g, Color to, float duration);
    static TweenHandle fill(Image& image, float amount, float duration);
    // Shakes about the current value and comes back to it: `vibrato` swings, the swings back scaled
    // by `elasticity` (0 to 1).
    static TweenHandle punchScale(Transform& t, Vector2 punch, float duration, int vibrato = 10, float elasticity = 1);
    static TweenHandle punchRotation(Transform& t, float degrees, float duration, int vibrato = 10, float elasticity = 1);
    // The label counts from `from` to `to`, showing whole numbers through `format` (plain decimal by
    // default); it ends on exactly `to`.
    static TweenHandle countUp(Text& label, long long from, long long to, float duration,
                               std::function<std::string(long long)> format = {});
    static TweenHandle scroll(ScrollView& view, Vector2 normalized, float duration);
    static TweenHandle orthographicSize(Camera& camera, float size, float duration);
    static TweenHandle volume(AudioSource& source, float to, float duration);
};

} // namespace platform
