/*
 * Plays and pauses the object's audio source, at once or with a fade. start must run first, as it
 * finds the source and stores its volume as the level to fade up to.
 */
#include "services/AudioSourceHelper.h"

#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"

void AudioSourceHelper::start() {
    audioSource = getComponent<platform::AudioSource>();
    if (audioSource) maxVolume = audioSource->volume;
}

void AudioSourceHelper::playAudio() {
    if (audioSource) audioSource->play();
}

void AudioSourceHelper::pauseAudio() {
    if (audioSource) audioSource->pause();
}

void AudioSourceHelper::playAudioFade() {
    if (!audioSource) return;
    // An earlier fade would otherwise go on changing the volume against the new one.
    platform::Tweens::kill(audioSource.get());
    audioSource->volume = 0;
    audioSource->play();
    platform::Tweening::volume(*audioSource, maxVolume, fadeSeconds);
}

void AudioSourceHelper::pauseAudioFade() {
    if (!audioSource) return;
    platform::Tweens::kill(audioSource.get());
    // The source may be destroyed during the fade, so the callback holds a Ref and checks it.
    const platform::Ref<platform::AudioSource> source = audioSource;
    platform::Tweening::volume(*audioSource, 0, fadeSeconds)->onComplete([source] {
        if (source) source->pause();
    });
}
