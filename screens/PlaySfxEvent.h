#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

// Plays the sound source of its own object: for animation events.
class PlaySfxEvent : public platform::Component {
public:
    void PlaySfx() {
        if (auto* source = getComponent<platform::AudioSource>()) source->play();
    }
};
