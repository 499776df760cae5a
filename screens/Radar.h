#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"

namespace platform {
class AudioSource;
}

// The matchmaking radar's sound: its animation calls for a beep on each sweep.
class Radar : public platform::Component, public platform::AnimationEventReceiver {
public:
    platform::Ref<platform::AudioSource> source;

    // Plays the beep unless it is still playing.
    void playRadarBibBib();
    void stop();

    void onAnimationEvent(const std::string& name) override;

protected:
    void start() override;
};
