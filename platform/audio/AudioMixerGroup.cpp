/*
 * Keeps a decibel level for each of two groups, created on first use, and turns it into a linear
 * gain.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

namespace platform {

AudioMixerGroup& AudioMixerGroup::music() {
    static AudioMixerGroup group("Music");
    return group;
}

AudioMixerGroup& AudioMixerGroup::effects() {
    static AudioMixerGroup group("Effects");
    return group;
}

bool AudioMixerGroup::setFloat(std::string_view parameter, float value) {
    if (parameter != "Volume") return false;
    volumeDb_ = value;
    return true;
}

bool AudioMixerGroup::getFloat(std::string_view parameter, float& value) const {
    if (parameter != "Volume") return false;
    value = volumeDb_;
    return true;
}

// 0 dB gives 1 and -20 dB gives 0.1; at -80 the formula would still give 0.0001, so the cut-off
// returns a true zero.
float AudioMixerGroup::gainOf(float db) { return db <= SilentDb ? 0.0f : std::pow(10.0f, db / 20.0f); }

} // namespace platform
