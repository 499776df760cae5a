/*
 * Turns the animation's "playRadarBibBib" event into a beep from the source found at start. Other
 * event names are ignored, and without a source both playing and stopping do nothing.
 */
#include "screens/Radar.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void Radar::start() { source = getComponent<platform::AudioSource>(); }

void Radar::playRadarBibBib() {
    if (source && !source->isPlaying()) source->play();
}

void Radar::stop() {
    if (source) source->stop();
}

void Radar::onAnimationEvent(const std::string& name) {
    if (name == "playRadarBibBib") playRadarBibBib();
}
