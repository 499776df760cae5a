#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

// The sound effects that the tanks and several screens share. Its object has two audio sources: the
// first plays the chest's grab sound, the second is the match-found sound (both are added when
// missing, on the effects group).
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class SfxHolder : public platform::Component {
public:
    static platform::Ref<SfxHolder> instance;
    static constexpr int tankHitCount = 3;

    std::shared_ptr<platform::AudioClip> tankMoveForward;
    std::shared_ptr<platform::AudioClip> tankMoveBackward;
    std::shared_ptr<platform::AudioClip> defaultTankShot;
    std::shared_ptr<platform::AudioClip> defaultShellExplode;
    std::vector<std::shared_ptr<platform::AudioClip>> tankHits;
    std::shared_ptr<platform::AudioClip> lootboxItemGrab;
    platform::Ref<platform::AudioSource> matchFoundSource;

    // Plays the source after `delay` seconds; a missing source does nothing.
    void playSound(platform::AudioSource* audioSource, float delay);
    void playMatchFoundSound();
    void playLootboxGrabSound();

protected:
    void awake() override;
    void start() override;
};
