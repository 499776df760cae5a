/*
 * Plays a clip by one of three routes: the shared music stream, a mixer channel, or a recorded
 * event when no device is open. startNow picks the route; later calls first check that the
 * stream's owner or the channel's chunk is still this source's, because another sound may have
 * taken it over. update starts a delayed play when its time comes, notices when a sound has ended
 * and passes on the current gain.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/MusicStream.h"
#include "platform/core/Engine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Ids start at 1, so the stream's initial owner, 0, matches no source.
uint64_t nextSourceId = 0;

// Gain 0.5 gives 64 of the mixer's 128; anything above 1 plays at full volume.
int mixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

AudioSource::AudioSource() : id_(++nextSourceId) {}

bool AudioSource::setClip(std::string_view path) {
    clip = AudioClip::load(path);
    return clip != nullptr;
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::max(pitch, 0.0f);
    // Without the stream the pitch is only remembered, and startNow applies it at the next play.
    if (isMusic() && Audio::music().owner() == id_) Audio::music().setPitch(pitch_);
}

// The channel still plays this source's clip (a finished channel is handed to other sounds).
bool AudioSource::ownsChannel() const {
    return channel_ >= 0 && Audio::mode() == Audio::Mode::Device && clip && Mix_GetChunk(channel_) == clip->chunk();
}

bool AudioSource::isMusic() const { return outputAudioMixerGroup == &AudioMixerGroup::music(); }

AudioMixerGroup& AudioSource::group() const { return outputAudioMixerGroup ? *outputAudioMixerGroup : AudioMixerGroup::effects(); }

// Only the volume is clamped here: a group above 0 dB can lift the result past 1, and mixVolume or
// the stream's setGain caps it later.
float AudioSource::gain() const { return std::clamp(volume, 0.0f, 1.0f) * group().gain(); }

void AudioSource::recordEvent(const char* what, const AudioClip* c) const {
    if (Audio::mode() == Audio::Mode::Recording) Audio::record({what, c ? c->name() : std::string(), group().name(), gain()});
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    // Cancels a delayed start, which would otherwise restart the clip later.
    pendingStart_ = -1;
    startNow();
}

void AudioSource::playDelayed(float seconds) {
    if (seconds <= 0) return play();
    pendingStart_ = Engine::current().time() + seconds;
}

void AudioSource::startNow() {
    if (!clip) return;
    // Halts the old sound while channel_ still names its channel; the assignment below would lose
    // it.
    if (playing_) stop();
    if (isMusic()) {
        MusicStream& music = Audio::music();
        music.play(clip, loop, id_);
        music.setPitch(pitch_);
        music.setGain(gain());
    } else if (Audio::mode() == Audio::Mode::Device) {
        if (Mix_Chunk* chunk = clip->chunk()) {
            // The first -1 takes any free channel, and the loop count -1 repeats for ever. If none
            // is free the result is -1, and the next update finds no owned channel and clears
            // playing_.
            channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
            if (channel_ >= 0) Mix_Volume(channel_, mixVolume(gain()));
        }
    }
    playing_ = true;
    paused_ = false;
    startedAt_ = Engine::exists() ? Engine::current().time() : 0;
    recordEvent("play", clip.get());
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // The channel is not kept, so the gain is fixed here and later pause, stop or volume changes
    // do not reach a one-shot.
    const float g = gain() * std::clamp(volumeScale, 0.0f, 1.0f);
    if (Audio::mode() == Audio::Mode::Device) {
        if (Mix_Chunk* chunk = oneShot->chunk()) {
            const int channel = Mix_PlayChannel(-1, chunk, 0);
            if (channel >= 0) Mix_Volume(channel, mixVolume(g));
        }
    } else {
        Audio::record({"play", oneShot->name(), group().name(), g});
    }
}

void AudioSource::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    pausedAt_ = Engine::exists() ? Engine::current().time() : 0;
    if (isMusic() && Audio::music().owner() == id_) Audio::music().setPaused(true);
    else if (ownsChannel()) Mix_Pause(channel_);
    recordEvent("pause", clip.get());
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    // Moves the start on by the length of the pause: started at 10, paused at 13 and resumed at 18
    // gives 15, so 3 seconds still count as played.
    if (Engine::exists()) startedAt_ += Engine::current().time() - pausedAt_;
    if (isMusic() && Audio::music().owner() == id_) Audio::music().setPaused(false);
    else if (ownsChannel()) Mix_Resume(channel_);
    recordEvent("resume", clip.get());
}

void AudioSource::stop() {
    pendingStart_ = -1;
    if (!playing_) return;
    if (isMusic() && Audio::music().owner() == id_) Audio::music().stop();
    else if (ownsChannel()) Mix_HaltChannel(channel_);
    channel_ = -1;
    playing_ = paused_ = false;
    recordEvent("stop", clip.get());
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (isMusic()) return Audio::music().owner() == id_ && Audio::music().isPlaying();
    if (Audio::mode() == Audio::Mode::Device) return ownsChannel() && Mix_Playing(channel_);
    if (loop || !clip) return true;
    // With no device to ask, the end is judged by game time against the clip's length.
    return Engine::current().time() - startedAt_ < clip->length();
}

float AudioSource::time() const {
    if (!playing_ || !clip) return 0;
    if (isMusic()) return Audio::music().owner() == id_ ? static_cast<float>(Audio::music().position()) : 0;
    const double now = paused_ ? pausedAt_ : Engine::current().time();
    const double t = now - startedAt_;
    // Five seconds into a 2-second clip this gives 1 when looping and 2 otherwise.
    return static_cast<float>(loop ? std::fmod(t, static_cast<double>(clip->length())) : std::min(t, static_cast<double>(clip->length())));
}

void AudioSource::applyGain() {
    if (!playing_) return;
    if (isMusic() && Audio::music().owner() == id_) Audio::music().setGain(gain());
    else if (ownsChannel()) Mix_Volume(channel_, mixVolume(gain()));
}

void AudioSource::update() {
    if (pendingStart_ >= 0 && Engine::current().time() >= pendingStart_) {
        pendingStart_ = -1;
        startNow();
    }
    // isPlaying is also false during a pause, so paused_ is tested first, or a pause would count
    // as the end. A sound that ends by itself records no stop event.
    if (playing_ && !paused_ && !isPlaying()) {
        playing_ = false;
        channel_ = -1;
    }
    // Passed on at each update, since volume and the group's level can change without telling the
    // source.
    applyGain();
}

void AudioSource::onDisable() { stop(); }

// A stop after onDisable's finds playing_ already false and records no second event.
void AudioSource::onDestroy() { stop(); }

} // namespace platform
