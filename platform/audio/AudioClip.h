#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace platform {

// A sound decoded into the mixer's format (16-bit stereo at Audio::Rate). Sound assets are WAV files
// under the assets folder ("Sounds/click" reads assets/Sounds/click.wav).
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Shared while in use; null (with an error line) when missing or unreadable.
    static std::shared_ptr<AudioClip> load(std::string_view path);
    // A clip from the bytes of a WAV file.
    static std::shared_ptr<AudioClip> fromWav(std::span<const uint8_t> bytes, std::string name);

    const std::string& name() const { return name_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size() / 2); }
    float length() const;
    // Interleaved left/right samples.
    const std::vector<int16_t>& samples() const { return samples_; }
    // The mixer's chunk over the samples (made when first played on the device).
    Mix_Chunk* chunk();

private:
    AudioClip() = default;
    std::string name_;
    std::vector<int16_t> samples_;
    Mix_Chunk* chunk_ = nullptr;
};

} // namespace platform
