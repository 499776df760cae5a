/*
 * Keeps the process-wide audio state and moves the music on in one of two ways. In recording mode
 * update turns frame time into whole sample frames and mixes them to nowhere; once openDevice
 * succeeds, the mixer's thread calls hook, which mixes the same stream into the device's buffer.
 * The mode, the event list and the owed frames have no lock, while pullMutex guards the switch
 * that the device's thread reads.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/MusicStream.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>
#include <cmath>

namespace platform {

namespace {

struct State {
    Audio::Mode mode = Audio::Mode::Recording;
    std::vector<Audio::Event> recorded;
    double pending = 0; // frames of music owed to the headless clock
};

State& state() {
    static State s;
    return s;
}

// Held by the device's thread while it pulls, so that once pulling is switched off no pull is under way.
std::mutex pullMutex;
bool devicePull = true;

void hook(void*, Uint8* stream, int bytes) {
    std::lock_guard lock(pullMutex);
    // A stereo frame of 16-bit samples takes 4 bytes, so a 4096-byte buffer asks for 1024 frames.
    if (devicePull) Audio::music().mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

} // namespace

bool Audio::openDevice() {
    State& s = state();
    if (s.mode == Mode::Device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::errorf("Audio: no audio device: {}", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::errorf("Audio: cannot open the mixer: {}", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MixChannels);
    setDevicePull(true);
    Mix_HookMusic(hook, nullptr);
    s.mode = Mode::Device;
    return true;
}

void Audio::close() {
    State& s = state();
    if (s.mode == Mode::Device) {
        // Unhooked before the mixer closes, so its thread stops asking for music first.
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    music().stop();
    s = State{};
}

Audio::Mode Audio::mode() { return state().mode; }

const std::vector<Audio::Event>& Audio::recorded() { return state().recorded; }

void Audio::clearRecorded() { state().recorded.clear(); }

void Audio::record(Event event) { state().recorded.push_back(std::move(event)); }

MusicStream& Audio::music() {
    static MusicStream stream;
    return stream;
}

void Audio::update(float dt) {
    State& s = state();
    if (s.mode != Mode::Recording) return;
    s.pending += static_cast<double>(dt) * Rate;
    const auto frames = static_cast<int>(std::floor(s.pending));
    // The fraction carries over, so no time is lost to rounding: 4.41 frames owed mixes 4 and
    // keeps 0.41.
    s.pending -= frames;
    music().mix(nullptr, frames);
}

void Audio::setDevicePull(bool on) {
    std::lock_guard lock(pullMutex);
    devicePull = on;
}

void Audio::pullMusic(int frames) {
    // Zeroed because mix adds to what the buffer holds.
    std::vector<int16_t> scratch(static_cast<size_t>(frames) * 2, 0);
    music().mix(scratch.data(), frames);
}

} // namespace platform
