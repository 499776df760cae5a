/*
 * Checks audio playback in two modes: on a dummy device, and headless, where plays and stops are
 * recorded and the game clock moves the music. A generated ramp serves as music because its sample
 * values reveal the playback position. The tests cover mixer gain, pitch, delay, pausing, fading
 * and the end of a clip. Mixer groups and the audio state are shared across tests, so the fixture
 * resets the volumes before each one and closes audio afterwards.
 */
#include "UiFixture.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicStream.h"
#include "platform/tween/Tweening.h"

#include <cmath>
#include <cstring>

using namespace platform;

namespace {

// A mono 16-bit WAV of the given length whose samples ramp up, so positions can be read off the output.
std::vector<uint8_t> rampWav(int rate, int frames) {
    std::vector<uint8_t> out;
    // WAV numbers are little-endian, so the low byte goes first on any host: 0x12345678 becomes 78
    // 56 34 12.
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // This size counts what follows the field: 36 more header bytes and the samples.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    // Format 1 is plain PCM; the next field is the channel count.
    put16(1);
    put16(1);
    put32(static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes for each mono frame; the block size and the bits per sample
    // follow.
    put32(static_cast<uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    // Wrapping at 30000 keeps the ramp inside the signed 16-bit range, so frame 30001 holds 1.
    for (int i = 0; i < frames; ++i) put16(static_cast<uint16_t>(static_cast<int16_t>(i % 30000)));
    return out;
}

} // namespace

class AudioTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        AudioMixerGroup::music().setVolumeDb(0);
        AudioMixerGroup::effects().setVolumeDb(0);
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Without this a device opened by one test would stay open, and the headless test needs
        // recording mode.
        Audio::close();
    }
    AudioSource* musicSource(std::shared_ptr<AudioClip> clip) {
        auto* s = GameObject::create("Music")->addComponent<AudioSource>();
        s->outputAudioMixerGroup = &AudioMixerGroup::music();
        s->clip = std::move(clip);
        return s;
    }
};

TEST(AudioMixerGroup, DecibelsToGain) {
    struct Case {
        float db, gain;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1. At -80 and below it is exactly 0, where the
    // formula alone would still give 0.0001.
    const Case cases[] = {{0, 1}, {-6, 0.501187f}, {-20, 0.1f}, {-7, 0.446684f}, {-80, 0}, {-100, 0}, {6, 1.995262f}};
    for (const Case& c : cases) EXPECT_NEAR(AudioMixerGroup::gainOf(c.db), c.gain, 1e-5) << c.db;
    AudioMixerGroup& music = AudioMixerGroup::music();
    EXPECT_TRUE(music.setFloat("Volume", -80));
    EXPECT_EQ(music.gain(), 0);
    // An unknown parameter name is refused with false.
    EXPECT_FALSE(music.setFloat("Pitch", 1));
    music.setVolumeDb(0);
}

TEST_F(AudioTest, MusicAtPitchMovesFasterOnTheDummyDevice) {
    ASSERT_TRUE(Audio::openDevice());
    const auto wav = rampWav(Audio::Rate, Audio::Rate * 4);
    auto clip = AudioClip::fromWav(wav, "ramp");
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->length(), 4, 1e-6);
    AudioSource* music = musicSource(clip);
    music->play();
    EXPECT_TRUE(music->isPlaying());

    // The device's own pulls are stopped, so the test pulls as many frames as a second of output.
    Audio::setDevicePull(false);
    // One second of output moves the clip by as many seconds as the pitch, so the second round
    // advances 1.2.
    for (float pitch : {1.0f, 1.2f}) {
        SCOPED_TRACE(pitch);
        music->setPitch(pitch);
        const double before = music->time();
        Audio::pullMusic(Audio::Rate);
        EXPECT_NEAR(music->time() - before, pitch, 1e-6);
    }
    // What comes out is the clip read at 1.2 frames per frame.
    Audio::music().setPosition(1);
    // The output is interleaved stereo: 10 frames fill 20 samples, and the left channel sits at
    // the even indexes.
    std::vector<int16_t> out(20, 0);
    Audio::music().mix(out.data(), 10);
    // The pitch is still 1.2 from the loop. If Rate were 44100, reading would start at sample
    // 14100 and frame 5 would give about 14106; the tolerance of 1 covers rounding.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[static_cast<size_t>(i) * 2], Audio::Rate % 30000 + 1.2 * i, 1.0) << i; // the ramp restarts every 30000
    Audio::setDevicePull(true);
}

TEST_F(AudioTest, HeadlessRecordsPlaysWithGroupGainAndEndsClips) {
    ASSERT_EQ(Audio::mode(), Audio::Mode::Recording);
    Audio::clearRecorded();
    AudioMixerGroup::effects().setVolumeDb(-20);
    auto* click = GameObject::create("Click")->addComponent<AudioSource>();
    ASSERT_TRUE(click->setClip("Sounds/click"));
    click->volume = 0.5f;
    click->playDelayed(0.1f);
    // The delay runs on engine time: 0.05 s is short of 0.1, and the next step brings it to 0.11.
    engine->step(0.05);
    EXPECT_FALSE(click->isPlaying());
    engine->step(0.06);
    EXPECT_TRUE(click->isPlaying());
    ASSERT_EQ(Audio::recorded().size(), 1u);
    EXPECT_EQ(Audio::recorded()[0].what, "play");
    EXPECT_EQ(Audio::recorded()[0].clip, "Sounds/click");
    EXPECT_EQ(Audio::recorded()[0].group, "Effects");
    // The recorded gain is the source volume times the group gain: 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(Audio::recorded()[0].gain, 0.05f, 1e-6);
    engine->step(0.1); // longer than the clip
    EXPECT_FALSE(click->isPlaying());

    // Headless music moves on with the game clock and pitch, and stops with its object.
    const auto wav = rampWav(Audio::Rate, Audio::Rate * 10);
    AudioSource* music = musicSource(AudioClip::fromWav(wav, "ramp"));
    music->loop = true;
    music->play();
    music->setPitch(1.2f);
    // Ten steps of 0.1 s at pitch 1.2 give 1.2 s of music.
    for (int i = 0; i < 10; ++i) engine->step(0.1);
    EXPECT_NEAR(music->time(), 1.2, 1e-3);
    music->pause();
    // Without the pause this step would add 0.6 s.
    engine->step(0.5);
    EXPECT_NEAR(music->time(), 1.2, 1e-3);
    music->unPause();
    Tweening::volume(*music, 0, 0.2f);
    // The twenty frames have to cover the 0.2 s fade, so the volume has reached 0 when it is
    // checked.
    engine->stepFrames(20);
    EXPECT_FLOAT_EQ(music->volume, 0);
    destroy(&music->gameObject());
    engine->step();
    EXPECT_FALSE(Audio::music().isPlaying());
    EXPECT_EQ(Audio::recorded().back().what, "stop");
}

TEST_F(AudioTest, EffectsPlayOnTheDummyDevice) {
    ASSERT_TRUE(Audio::openDevice());
    auto* click = GameObject::create("Click")->addComponent<AudioSource>();
    ASSERT_TRUE(click->setClip("Sounds/click"));
    // Looping keeps the short clip from ending by itself before isPlaying is checked.
    click->loop = true;
    click->play();
    EXPECT_TRUE(click->isPlaying());
    click->stop();
    EXPECT_FALSE(click->isPlaying());
    // A missing clip gives a null pointer.
    EXPECT_EQ(AudioClip::load("Sounds/missing"), nullptr);
}
