#pragma once

#include <string>
#include <vector>

namespace platform {

class MusicStream;

// The sound output. By default (headless, tests) it records what it is asked to play and plays nothing;
// openDevice starts SDL_mixer on SDL's audio driver (the dummy driver in tests), 16-bit stereo at Rate,
// with the music fed through Mix_HookMusic.
class Audio {
public:
    static constexpr int Rate = 44100;
    static constexpr int MixChannels = 16;

    enum class Mode { Recording, Device };

    struct Event {
        std::string what;  // "play", "stop", "pause", "resume"
        std::string clip;
        std::string group; // "Music" or "Effects"
        float gain = 0;    // the source's volume times its group's gain
    };

    // False (with an error line; still recording) when the device cannot be opened.
    static bool openDevice();
    static void close();
    static Mode mode();

    static const std::vector<Event>& recorded();
    static void clearRecorded();
    static void record(Event event);

    static MusicStream& music();
    // Once a frame: in recording mode the music moves on by dt.
    static void update(float dt);
    // With the device open, whether the device's thread pulls the music (tests stop it and pull it
    // themselves, frame by frame).
    static void setDevicePull(bool on);
    // Pulls frames of music as the device would.
    static void pullMusic(int frames);
};

} // namespace platform
