/*
 * Resamples one clip into a 16-bit stereo buffer by stepping a fractional cursor through its
 * frames. Each method takes the same mutex, so the mixer's thread and the game's calls see
 * consistent state; it is not recursive, so a method holding it must not call another. play
 * rewinds and names a new owner but keeps the old pitch and gain, which the caller sets
 * afterwards.
 */
#include "platform/audio/MusicStream.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

void MusicStream::play(std::shared_ptr<AudioClip> clip, bool loop, uint64_t owner) {
    std::lock_guard lock(mutex_);
    clip_ = std::move(clip);
    loop_ = loop;
    playing_ = clip_ != nullptr;
    paused_ = false;
    owner_ = owner;
    cursor_ = 0;
}

void MusicStream::stop() {
    std::lock_guard lock(mutex_);
    // The clip and owner stay, so owner still names the last player; isPlaying tells whether it
    // sounds.
    playing_ = false;
    paused_ = false;
    cursor_ = 0;
}

void MusicStream::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused && playing_;
}

void MusicStream::setPitch(float pitch) {
    std::lock_guard lock(mutex_);
    pitch_ = std::max(pitch, 0.0f);
}

void MusicStream::setGain(float gain) {
    std::lock_guard lock(mutex_);
    gain_ = std::clamp(gain, 0.0f, 1.0f);
}

bool MusicStream::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_ && !paused_;
}

bool MusicStream::isPaused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

uint64_t MusicStream::owner() const {
    std::lock_guard lock(mutex_);
    return owner_;
}

std::shared_ptr<AudioClip> MusicStream::clip() const {
    std::lock_guard lock(mutex_);
    return clip_;
}

double MusicStream::position() const {
    std::lock_guard lock(mutex_);
    return cursor_ / Audio::Rate;
}

void MusicStream::setPosition(double seconds) {
    std::lock_guard lock(mutex_);
    const double end = clip_ ? static_cast<double>(clip_->frames()) : 0;
    // Without a clip the end is 0, which puts the cursor at the start.
    cursor_ = std::clamp(seconds * Audio::Rate, 0.0, end);
}

void MusicStream::mix(int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    if (!playing_ || paused_ || !clip_ || clip_->frames() == 0) return;
    const auto& samples = clip_->samples();
    const auto length = static_cast<double>(clip_->frames());
    for (int i = 0; i < frames; ++i) {
        if (cursor_ >= length) {
            if (!loop_) {
                playing_ = false;
                cursor_ = 0;
                return;
            }
            // Keeps the overshoot so the loop stays in step: in a 100-frame clip a cursor at 100.5
            // goes to 0.5.
            cursor_ = std::fmod(cursor_, length);
        }
        if (out) {
            // Linear interpolation between the two frames around the cursor.
            const auto a = static_cast<size_t>(cursor_);
            // The last frame blends into the first when looping, and otherwise into itself, so
            // nothing is read past the end.
            const size_t b = a + 1 < static_cast<size_t>(length) ? a + 1 : (loop_ ? 0 : a);
            // At cursor 10.25 the output is three quarters of frame 10 and one quarter of frame
            // 11.
            const float t = static_cast<float>(cursor_ - static_cast<double>(a));
            for (size_t ch = 0; ch < 2; ++ch) {
                const float s = samples[a * 2 + ch] * (1 - t) + samples[b * 2 + ch] * t;
                const float mixed = out[static_cast<size_t>(i) * 2 + ch] + s * gain_;
                // Clamped before the cast, since a sum outside the 16-bit range would not convert
                // to a valid sample.
                out[static_cast<size_t>(i) * 2 + ch] = static_cast<int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
            }
        }
        // Pitch 2 skips every other frame, and 0 holds the cursor on one frame.
        cursor_ += pitch_;
    }
}

} // namespace platform
