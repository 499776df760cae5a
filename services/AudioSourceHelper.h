#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

// Plays, pauses and fades the audio source of its object for the screens.
class AudioSourceHelper : public platform::Component {
public:
    static constexpr float fadeSeconds = 0.5f;

    platform::Ref<platform::AudioSource> audioSource;
    float maxVolume = 1; // the source's volume when the helper starts

    void playAudio();
    void pauseAudio();
    // From silence up to the starting volume.
    void playAudioFade();
    // Down to silence, then paused.
    void pauseAudioFade();

protected:
    void start() override;
};
