/*
 * Connects the train's animation events to its two bell sounds. On start it picks the bells from
 * the object's audio sources and subscribes to the animator; on destruction it unsubscribes.
 */
#include "battle/scenery/TrainAudioSourceHelper.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

void TrainAudioSourceHelper::start() {
    const auto sources = gameObject().getComponents<platform::AudioSource>();
    // Source 0 is the running sound. With fewer sources, the missing bell stays empty and its play
    // method does nothing.
    if (sources.size() > 1) firstBellAudioSource = sources[1];
    if (sources.size() > 2) secondBellAudioSource = sources[2];
    if (auto* animator = getComponent<platform::Animator>())
        listener_ = animator->addEventListener([this](const std::string& name) {
            if (name == "firstBell") playFirstBell();
            if (name == "secondBell") playSecondBell();
        });
}

void TrainAudioSourceHelper::onDestroy() {
    // Zero means that start registered no listener.
    if (listener_ == 0) return;
    if (auto* animator = getComponent<platform::Animator>()) animator->removeEventListener(listener_);
}

void TrainAudioSourceHelper::playFirstBell() {
    if (firstBellAudioSource) firstBellAudioSource->play();
}

void TrainAudioSourceHelper::playSecondBell() {
    if (secondBellAudioSource) secondBellAudioSource->play();
}
