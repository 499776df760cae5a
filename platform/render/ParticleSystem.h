#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"

#include <cstdint>
#include <vector>

namespace platform {

// A simple particle effect: particles leave the object's position in a fan around its up direction,
// fly under the scaled gravity, shrink or grow and fade from the start to the end colour over their
// life. Emission is continuous (rate per second) and/or a burst when played. Particles are drawn as
// squares in the world. Presentation only: it draws its spread from its own sequence, never from the
// game's random numbers.
class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    float duration = 1;        // seconds of emission per cycle
    bool looping = false;
    bool playOnAwake = false;
    float startLifetime = 1;
    float startSpeed = 2;
    float speedVariation = 0.5f; // fraction, up or down
    float spreadAngle = 30;      // degrees either side of the object's up direction
    float gravityModifier = 0;
    float emissionRate = 10;     // particles a second while emitting
    int burstCount = 0;          // particles at the start of each cycle
    int maxParticles = 200;
    float startSize = 0.15f;
    float endSize = 0.05f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};

    // Starts (or resumes) emitting; with children, their systems too.
    void play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless cleared.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    // Moves the effect on by `seconds` (the engine calls it through update with the frame time).
    void simulate(float seconds);
    void render(Renderer& renderer, const Camera* camera) override;

protected:
    void awake() override;
    void update() override;

private:
    float random01();
    template <class F>
    void forTree(bool withChildren, F f);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    uint32_t rng_ = 0x2545f491u;
};

} // namespace platform
