/*
 * Simulates particles on the CPU and draws them as squares. Update passes the frame time to
 * simulate, which ages and moves the live particles, drops the expired ones and then, while
 * playing, emits new ones; render only reads the result. Play, stop and clear reach one system or
 * its whole subtree through forTree.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
uint32_t nextSeed() {
    static uint32_t seed = 0x6b43a9b5u;
    seed = seed * 747796405u + 2891336453u;
    // Keeps the seed odd and so nonzero: the xorshift in random01 would stay at 0 forever once its
    // state was 0.
    return seed | 1u;
}
} // namespace

void ParticleSystem::awake() {
    rng_ = nextSeed();
    // Starts this system alone; a child system decides by its own playOnAwake.
    if (playOnAwake) play(false);
}

template <class F>
void ParticleSystem::forTree(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::play(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) {
        // A system that is already playing keeps its place in the cycle and gets no second burst.
        if (p.playing_) return;
        p.playing_ = true;
        p.cycleTime_ = 0;
        p.emitDebt_ = 0;
        p.emit(p.burstCount);
    });
}

void ParticleSystem::stop(bool withChildren, bool clear) {
    forTree(withChildren, [clear](ParticleSystem& p) {
        p.playing_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng_ & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleSystem::emit(int count) {
    const Vector2 origin = transform().position();
    // Angles count from the x axis, so up is 90 degrees. Unrotated and with a spreadAngle of 30,
    // particles leave between 60 and 120 degrees.
    const float up = transform().rotation() + 90;
    // Particles beyond maxParticles are dropped, not kept for later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        const float angle = static_cast<float>((up + (random01() * 2 - 1) * spreadAngle) * std::numbers::pi / 180.0);
        const float speed = startSpeed * (1 + (random01() * 2 - 1) * speedVariation);
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, startLifetime});
    }
}

float ParticleSystem::sizeOf(const Particle& p) const {
    // A lifetime of zero or less counts as fully aged, which also avoids dividing by zero.
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    return startSize + (endSize - startSize) * t;
}

Color ParticleSystem::colorOf(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1;
    return Color::lerp(startColor, endColor, t);
}

void ParticleSystem::render(Renderer& renderer, const Camera* camera) {
    if (!camera) return;
    const float ppu = camera->pixelsPerUnit();
    for (const Particle& p : particles_) {
        const Vector2 c = camera->worldToScreenPoint(p.position);
        const float half = sizeOf(p) * ppu / 2;
        renderer.fillRect({c.x - half, c.y - half}, {c.x + half, c.y + half}, colorOf(p));
    }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::simulate(float seconds) {
    const float g = PhysicsWorld::current() ? PhysicsWorld::current()->gravity().y : PhysicsWorld::DefaultGravity;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity.y += g * gravityModifier * seconds;
        p.position += p.velocity * seconds;
    }
    // Expired particles go before emission, so their places count as free under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    cycleTime_ += seconds;
    // Only the part of the step inside the cycle emits: with duration 1, 0.9 s already played and
    // a 0.3 s step, that is 0.1 s.
    const float emitting = std::min(seconds, std::max(0.0f, duration - (cycleTime_ - seconds)));
    emitDebt_ += emissionRate * emitting;
    // The fraction carries over between frames: a debt of 1.12 emits one particle and leaves 0.12,
    // so low rates still emit at high frame rates.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
    if (cycleTime_ >= duration) {
        if (looping) {
            cycleTime_ -= duration;
            emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

} // namespace platform
