/*
 * Turns WAV data into samples the mixer can play as they are, and shares clips loaded by path.
 * Both load and fromWav go through decode, but only load looks in the cache and adds to it. The
 * mixer's chunk is made later, by chunk, and points into the clip's own samples, so those must
 * stay in place for as long as the chunk exists.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <map>

namespace platform {

namespace {

// Weak pointers, so the cache keeps no clip alive; std::less<> lets find take a string_view
// without building a string.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

// The WAV in `rw` (closed here) as 16-bit stereo at the mixer's rate.
bool decode(SDL_RWops* rw, std::vector<int16_t>& out) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, Audio::Rate) < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place and may need more room on the way than the input takes, so the buffer
    // is length times len_mult.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    // len_cvt is the size after conversion; with nothing to convert, the loaded length stands.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    // The division drops an odd last byte, and the copy below uses the rounded size, so it stays
    // within both buffers.
    out.resize(bytes / sizeof(int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return true;
}

} // namespace

AudioClip::~AudioClip() {
    // Safe after the mixer closed too: the chunk's samples are ours, only its record is freed.
    if (chunk_) Mix_FreeChunk(chunk_);
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(Audio::Rate); }

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path) {
    auto& clips = cache();
    // An entry whose clip has died falls through to a fresh load, which overwrites it.
    if (auto it = clips.find(path); it != clips.end())
        if (auto live = it->second.lock()) return live;
    const std::string base(path);
    auto file = Resources::filePath(base + ".wav");
    if (!file) file = Resources::filePath(base);
    if (!file) {
        Log::errorf("Audio: no sound '{}'", path);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    if (!decode(SDL_RWFromFile(file->c_str(), "rb"), clip->samples_)) {
        Log::errorf("Audio: cannot read '{}': {}", path, SDL_GetError());
        return nullptr;
    }
    clip->name_ = base;
    clips[base] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    if (!decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), clip->samples_)) {
        Log::errorf("Audio: cannot read '{}': {}", name, SDL_GetError());
        return nullptr;
    }
    clip->name_ = std::move(name);
    return clip;
}

Mix_Chunk* AudioClip::chunk() {
    // Made once and then reused. Mix_QuickLoad_RAW does not copy the samples, and an empty clip
    // gets no chunk.
    if (!chunk_ && Audio::mode() == Audio::Mode::Device && !samples_.empty())
        chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_.data()), static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
    return chunk_;
}

} // namespace platform
