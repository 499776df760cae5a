#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

class AudioClip;

// The music: one clip played through a resampling cursor, so its pitch can change (1.2 plays 20%
// faster and higher). The mixer's thread pulls it (Mix_HookMusic); in headless mode the frame does.
class MusicStream {
public:
    void play(std::shared_ptr<AudioClip> clip, bool loop, uint64_t owner);
    void stop();
    void setPaused(bool paused);
    void setPitch(float pitch);
    void setGain(float gain);

    bool isPlaying() const;
    bool isPaused() const;
    uint64_t owner() const;
    std::shared_ptr<AudioClip> clip() const;
    // Seconds into the clip.
    double position() const;
    void setPosition(double seconds);

    // Adds `frames` stereo frames of the music into `out` (16-bit, saturating) and moves the cursor on
    // by pitch frames per frame. `out` may be null to move on silently.
    void mix(int16_t* out, int frames);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    uint64_t owner_ = 0;
    double cursor_ = 0; // frames
    float pitch_ = 1;
    float gain_ = 1;
};

} // namespace platform
