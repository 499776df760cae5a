#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class AudioSource;
}

// The train's two bells, rung by the events of its animation ("firstBell", "secondBell").
class TrainAudioSourceHelper : public platform::Component {
public:
    platform::Ref<platform::AudioSource> firstBellAudioSource;
    platform::Ref<platform::AudioSource> secondBellAudioSource;

    void playFirstBell();
    void playSecondBell();

protected:
    void start() override;
    void onDestroy() override;

private:
    int listener_ = 0;
};
