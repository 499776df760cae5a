/*
 * Adds decaying noise to an object's local position and rotation. shakeOnce queues a shake;
 * lateUpdate sums the queue, takes out the last written offset through restore, then writes the
 * new one on top of the fresh base. Disabling or destroying the component also goes through
 * restore, so no offset is left behind.
 */
#include "platform/render/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

std::vector<CameraShake*>& shakers() {
    static std::vector<CameraShake*> all;
    return all;
}

uint32_t hash(int32_t i, uint32_t salt) {
    auto h = static_cast<uint32_t>(i) * 0x27d4eb2du ^ salt;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h;
}

// Smooth 1D gradient noise in -1..1.
float noise(float t, uint32_t salt) {
    const float f = std::floor(t);
    const auto i = static_cast<int32_t>(f);
    const float x = t - f;
    // The low 16 bits become a slope from -1 (0) to 1 (65535).
    auto grad = [&](int32_t k, float d) { return (static_cast<float>(hash(k, salt) & 0xffff) / 32767.5f - 1.0f) * d; };
    const float u = x * x * (3 - 2 * x);
    // Both slopes meet with at most 0.5 at the middle of a cell, so doubling fills the range. At
    // whole t the result is 0.
    return std::clamp(2.0f * ((1 - u) * grad(i, x) + u * grad(i + 1, x - 1)), -1.0f, 1.0f);
}

} // namespace

CameraShake* CameraShake::instance() {
    for (CameraShake* s : shakers())
        if (s->isAlive()) return s;
    return nullptr;
}

void CameraShake::awake() { shakers().push_back(this); }

void CameraShake::onDestroy() {
    restore();
    std::erase(shakers(), this);
}

void CameraShake::onDisable() {
    restore();
    shakes_.clear();
}

void CameraShake::shakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    // Moves the seed on so that overlapping shakes start at different places in the noise and
    // don't move in step.
    seed_ = seed_ * 1664525u + 1013904223u;
    const bool fadingIn = fadeInTime > 0;
    shakes_.push_back({magnitude, roughness, fadeInTime, fadeOutTime, fadingIn ? 0.0f : 1.0f, fadingIn,
                       static_cast<float>(seed_ % 10000u) / 7.0f});
}

void CameraShake::restore() {
    if (!written_) return;
    Transform& t = transform();
    // Take out our shake only when nothing else moved the object since we wrote it.
    if (t.localPosition() == writtenPosition_) t.setLocalPosition(basePosition_);
    // Tested apart from the position, so a mover that changed one of them still gets the shake
    // taken out of the other.
    if (t.localRotation() == writtenRotation_) t.setLocalRotation(baseRotation_);
    written_ = false;
    appliedOffset_ = {};
    appliedRotation_ = 0;
}

void CameraShake::lateUpdate() {
    const float dt = Time::deltaTime();
    float x = 0, y = 0, r = 0;
    for (Shake& s : shakes_) {
        x += noise(s.tick, 1) * s.magnitude * s.fade;
        y += noise(s.tick, 2) * s.magnitude * s.fade;
        r += noise(s.tick, 3) * s.magnitude * s.fade;
        // The noise slows down with the fade as well as shrinking.
        s.tick += dt * s.roughness * s.fade;
        if (s.fadingIn) {
            // With a fade-in of 0.5 s and 0.1 s frames, fade grows by 0.2 a frame; on reaching 1
            // it starts falling the next frame, with no hold between.
            s.fade = s.fadeIn > 0 ? s.fade + dt / s.fadeIn : 1;
            if (s.fade >= 1) {
                s.fade = 1;
                s.fadingIn = false;
            }
        } else {
            s.fade = s.fadeOut > 0 ? s.fade - dt / s.fadeOut : 0;
        }
    }
    // The fadingIn test keeps a new shake whose fade is still 0, as happens when a frame's delta
    // time is 0.
    std::erase_if(shakes_, [](const Shake& s) { return !s.fadingIn && s.fade <= 0; });

    // Must come before the base is read below, or the old offset would become part of the base and
    // the object would drift.
    restore();
    // A shake that ended this frame still has its last offset written; the next frame removes it
    // and stops here.
    if (shakes_.empty() && x == 0 && y == 0 && r == 0) return;
    Transform& t = transform();
    appliedOffset_ = {x * positionInfluence.x, y * positionInfluence.y};
    appliedRotation_ = r * rotationInfluence;
    basePosition_ = t.localPosition();
    baseRotation_ = t.localRotation();
    writtenPosition_ = basePosition_ + appliedOffset_;
    writtenRotation_ = baseRotation_ + appliedRotation_;
    t.setLocalPosition(writtenPosition_);
    t.setLocalRotation(writtenRotation_);
    written_ = true;
}

} // namespace platform
