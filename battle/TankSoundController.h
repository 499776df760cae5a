#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

// The sounds of one tank: the shot, the engine while driving (faded in and out), hits, its own
// explosion and a pool of five sources for the explosions of its shells. The tank's sources, in
// order: shoot, move, hit, (unused), tank explosion; the cannon's five sources are the pool. Missing
// sources are added when the component is created.
class TankSoundController : public platform::Component {
public:
    static constexpr int poolSize = 5;
    static constexpr float moveVolume = 0.6f;
    static constexpr float moveFadeVolume = 0.75f;
    static constexpr float moveFadeTime = 0.25f;

    platform::Ref<platform::AudioSource> tankExplosionAudioSource;
    platform::Ref<platform::AudioSource> shootAudioSource;
    platform::Ref<platform::AudioSource> moveAudioSource;
    platform::Ref<platform::AudioSource> tankHitAudioSource;
    std::array<platform::Ref<platform::AudioSource>, poolSize> shellExplosionAudioSources;

    // The effects every tank shares.
    struct Clips {
        std::shared_ptr<platform::AudioClip> tankMoveForward, tankMoveBackward, defaultTankShot, defaultShellExplode,
            tankExplosion;
        std::vector<std::shared_ptr<platform::AudioClip>> tankHits;
    };
    static const Clips& clips();

    // A missing clip (null, or an empty or unknown path) plays the default shot.
    void playTankShotSound(std::shared_ptr<platform::AudioClip> shootClip);
    void playTankShotSound(std::string_view shootClipPath);
    bool isTankShotSoundPlaying() const;
    // play: fades the engine in from silence with the forward (> 0) or backward (< 0) clip, 0 keeping
    // the clip it has; not play: fades it out, then pauses.
    void playOrPauseMoveSound(bool play, int forwardOrBackward);
    // On the first idle source of the pool, or the first one when all play.
    void playShellExplosionSound(std::shared_ptr<platform::AudioClip> explosionClip);
    void playShellExplosionSound(std::string_view explosionClipPath);
    void playTankHitSound();
    void playTankExplosion();

protected:
    void awake() override;

private:
    bool fadingOut_ = false;
};
