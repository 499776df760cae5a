#pragma once

#include <string>
#include <string_view>

namespace platform {

// One of the two mixer groups (music, effects). Its level is in decibels: gain = 10^(dB/20), and
// SilentDb (-80) or less is silence.
class AudioMixerGroup {
public:
    static constexpr float SilentDb = -80;

    static AudioMixerGroup& music();
    static AudioMixerGroup& effects();

    const std::string& name() const { return name_; }
    float volumeDb() const { return volumeDb_; }
    void setVolumeDb(float db) { volumeDb_ = db; }
    // The exposed parameter "Volume" (dB); false for any other name.
    bool setFloat(std::string_view parameter, float value);
    bool getFloat(std::string_view parameter, float& value) const;
    float gain() const { return gainOf(volumeDb_); }
    static float gainOf(float db);

private:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
    std::string name_;
    float volumeDb_ = 0;
};

} // namespace platform
