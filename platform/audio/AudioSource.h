#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <string_view>

namespace platform {

class AudioClip;
class AudioMixerGroup;

// Plays a clip on its object. A source whose group is the music group plays through the music stream
// (with pitch); the others play on a mixer channel. Its gain is `volume` times its group's gain, kept
// up to date every frame. It stops when disabled or destroyed.
class AudioSource : public Component {
public:
    AudioSource();
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    AudioMixerGroup* outputAudioMixerGroup = nullptr; // the effects group when null

    // False (clip cleared) when the asset is missing.
    bool setClip(std::string_view path);
    float pitch() const { return pitch_; }
    // Only the music plays at another pitch; effects keep theirs.
    void setPitch(float pitch);

    void play();
    void playDelayed(float seconds);
    // Plays the clip once beside whatever the source plays (effects only).
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void pause();
    void unPause();
    void stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool isMusic() const;
    bool ownsChannel() const;
    AudioMixerGroup& group() const;
    float gain() const;
    void startNow();
    void applyGain();
    void recordEvent(const char* what, const AudioClip* c) const;

    uint64_t id_;
    float pitch_ = 1;
    int channel_ = -1;
    bool playing_ = false;
    bool paused_ = false;
    double pendingStart_ = -1; // game time of a delayed start
    double startedAt_ = 0;     // game time the effect started (recording mode)
    double pausedAt_ = 0;
};

} // namespace platform
