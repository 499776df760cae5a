/*
 * Builds tweens for engine properties by pairing a start function, which stores the current value,
 * with an apply function, which writes a blend of that value and the goal. Simple properties go
 * through between(), while colours, punches and the counting label register their own functions
 * with Tweens::add. The functions hold plain references to their targets, so each tween is also
 * given an engine object whose life is checked before they run.
 */
#include "platform/tween/Tweening.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace platform {

namespace {

template <class T>
T lerp(const T& a, const T& b, float e) {
    return a + (b - a) * e;
}

// A tween from the value read at its start to `to`, with `get`/`set` on the target.
template <class T, class Get, class Set>
TweenHandle between(const void* target, const Object* life, T to, float duration, Get get, Set set) {
    // Shared because the start function writes this value and the apply function reads it later,
    // and both are stored as separate copyable functions. It holds nothing meaningful until the
    // tween has started, so a delayed tween begins from the value found after its delay.
    auto from = std::make_shared<T>();
    return Tweens::add(target, life, duration, [from, get] { *from = get(); },
                       [from, to, set](float e) { set(e >= 1 ? to : lerp(*from, to, e)); });
}

// Gives the offset factor of a punch: a sine of `vibrato` half waves that fades linearly. With
// vibrato 2, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -0.25 * elasticity, so an
// elasticity of 0 removes the backward swings. The early return gives an exact 0 at the end, where
// the sine would leave a rounding error.
float punchCurve(float t, int vibrato, float elasticity) {
    if (t >= 1) return 0;
    const float swing = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(std::max(vibrato, 1)));
    return swing * (1 - t) * (swing < 0 ? elasticity : 1.0f);
}

} // namespace

TweenHandle Tweening::move(Transform& t, Vector2 to, float duration) {
    // The transform is the target that Tweens::kill looks for, but the game object supplies the
    // life, so the captured reference is not used once that object is gone.
    return between(&t, &t.gameObject(), to, duration, [&t] { return t.position(); }, [&t](Vector2 v) { t.setPosition(v); });
}

TweenHandle Tweening::moveLocal(Transform& t, Vector2 to, float duration) {
    return between(&t, &t.gameObject(), to, duration, [&t] { return t.localPosition(); },
                   [&t](Vector2 v) { t.setLocalPosition(v); });
}

TweenHandle Tweening::anchorPos(RectTransform& rt, Vector2 to, float duration) {
    return between(&rt, &rt, to, duration, [&rt] { return rt.anchoredPosition; }, [&rt](Vector2 v) { rt.anchoredPosition = v; });
}

TweenHandle Tweening::rotate(Transform& t, float degrees, float duration) {
    // Blends the plain numbers and doesn't look for the shorter way round: from 350 to 10 it turns
    // back through 180.
    return between(&t, &t.gameObject(), degrees, duration, [&t] { return t.localRotation(); },
                   [&t](float v) { t.setLocalRotation(v); });
}

TweenHandle Tweening::scale(Transform& t, Vector2 to, float duration) {
    return between(&t, &t.gameObject(), to, duration, [&t] { return t.localScale(); }, [&t](Vector2 v) { t.setLocalScale(v); });
}

TweenHandle Tweening::fade(Graphic& g, float alpha, float duration) {
    // Writes just the alpha, so other code may change the red, green and blue meanwhile. A color()
    // tween on the same graphic writes all four and would compete with this one.
    return between(&g, &g, alpha, duration, [&g] { return g.color.a; }, [&g](float v) { g.color.a = v; });
}

TweenHandle Tweening::fade(CanvasGroup& g, float alpha, float duration) {
    return between(&g, &g, alpha, duration, [&g] { return g.alpha; }, [&g](float v) { g.alpha = v; });
}

TweenHandle Tweening::color(Graphic& g, Color to, float duration) {
    auto from = std::make_shared<Color>();
    // Uses Color::lerp in place of the generic blend, so it can't go through between().
    return Tweens::add(&g, &g, duration, [from, &g] { *from = g.color; },
                       [from, to, &g](float e) { g.color = e >= 1 ? to : Color::lerp(*from, to, e); });
}

TweenHandle Tweening::fill(Image& image, float amount, float duration) {
    return between(&image, &image, amount, duration, [&image] { return image.fillAmount(); },
                   [&image](float v) { image.setFillAmount(v); });
}

TweenHandle Tweening::punchScale(Transform& t, Vector2 punch, float duration, int vibrato, float elasticity) {
    // The resting scale is the one found when the punch starts. A punch started during another
    // takes the displaced scale as its rest; killing the first with `complete` puts its resting
    // scale back beforehand.
    auto from = std::make_shared<Vector2>();
    auto tween = Tweens::add(&t, &t.gameObject(), duration, [from, &t] { *from = t.localScale(); },
                             [from, &t, punch, vibrato, elasticity](float e) {
                                 t.setLocalScale(*from + punch * punchCurve(e, vibrato, elasticity));
                             });
    // The curve already shapes the motion over time. The default OutQuad would squeeze the first
    // swings together and stretch the last ones.
    tween->setEase(Ease::Linear);
    return tween;
}

TweenHandle Tweening::punchRotation(Transform& t, float degrees, float duration, int vibrato, float elasticity) {
    auto from = std::make_shared<float>();
    auto tween = Tweens::add(&t, &t.gameObject(), duration, [from, &t] { *from = t.localRotation(); },
                             [from, &t, degrees, vibrato, elasticity](float e) {
                                 t.setLocalRotation(*from + degrees * punchCurve(e, vibrato, elasticity));
                             });
    // Linear for the same reason as in punchScale: even swings need even time.
    tween->setEase(Ease::Linear);
    return tween;
}

TweenHandle Tweening::countUp(Text& label, long long from, long long to, float duration,
                              std::function<std::string(long long)> format) {
    // Filled in before the lambda copies it, as calling an empty std::function throws.
    if (!format) format = [](long long v) { return std::to_string(v); };
    auto tween = Tweens::add(&label, &label, duration, nullptr, [&label, from, to, format](float e) {
        // The product is taken in double, because a float holds whole numbers exactly only up to
        // about 16.7 million. From 100 to 200 at e = 0.256 the step is 25.6, which rounds to 26
        // and shows 126.
        const long long v = e >= 1 ? to : from + std::llround(static_cast<double>(to - from) * e);
        label.setText(format(v));
    });
    tween->setEase(Ease::Linear);
    return tween;
}

TweenHandle Tweening::scroll(ScrollView& view, Vector2 normalized, float duration) {
    return between(&view, &view, normalized, duration, [&view] { return view.normalizedPosition(); },
                   [&view](Vector2 v) { view.setNormalizedPosition(v); });
}

TweenHandle Tweening::orthographicSize(Camera& camera, float size, float duration) {
    return between(&camera, &camera, size, duration, [&camera] { return camera.orthographicSize; },
                   [&camera](float v) { camera.orthographicSize = v; });
}

TweenHandle Tweening::volume(AudioSource& source, float to, float duration) {
    return between(&source, &source, to, duration, [&source] { return source.volume; }, [&source](float v) { source.volume = v; });
}

} // namespace platform
