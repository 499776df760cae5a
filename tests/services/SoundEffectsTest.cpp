/*
 * Checks the holder of shared sound clips and the helper that fades an audio source in and out.
 * The holder is tested through the engine's log of audio events, which shows what was played and
 * in what order; the helper is tested by reading the source's volume and state while time is
 * stepped. Both need one engine frame after creation before they are used.
 */
#include "UiFixture.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/AudioSourceHelper.h"
#include "services/SfxHolder.h"

namespace {

using platform::Audio;

class SoundEffectsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The log is shared by the whole process, so plays from an earlier test would otherwise be
        // counted.
        Audio::clearRecorded();
    }
    std::vector<std::string> plays() const {
        std::vector<std::string> out;
        for (const auto& e : Audio::recorded())
            if (e.what == "play") out.push_back(e.clip);
        return out;
    }
};

TEST_F(SoundEffectsTest, TheHolderKeepsTheSharedClipsAndPlaysOnRequest) {
    auto* holder = platform::GameObject::create("Sfx")->addComponent<SfxHolder>();
    engine->step();
    for (const auto& clip : {holder->tankMoveForward, holder->tankMoveBackward, holder->defaultTankShot,
                             holder->defaultShellExplode, holder->lootboxItemGrab}) {
        EXPECT_NE(clip, nullptr);
    }
    ASSERT_EQ(holder->tankHits.size(), 3u);
    ASSERT_TRUE(holder->matchFoundSource);

    holder->playMatchFoundSound();
    holder->playLootboxGrabSound();
    // The missing source must add nothing to the log: three plays are expected below, not four.
    holder->playSound(nullptr, 0); // nothing to play
    auto* picker = platform::GameObject::create("Picker")->addComponent<platform::AudioSource>();
    picker->clip = holder->defaultTankShot;
    holder->playSound(picker, 0.5f);
    // The second argument is a delay. At 0.25 s the 0.5 s have not passed and nothing is heard; at
    // 0.55 s the clip has begun.
    engine->stepSeconds(0.25);
    EXPECT_FALSE(picker->isPlaying());
    engine->stepSeconds(0.3);
    EXPECT_TRUE(picker->isPlaying());
    const auto played = plays();
    ASSERT_EQ(played.size(), 3u);
    // The log holds a longer clip name, so only the telling part is looked for.
    EXPECT_NE(played[0].find("match_found"), std::string::npos);
    EXPECT_NE(played[1].find("lootbox_item_grab"), std::string::npos);
    EXPECT_NE(played[2].find("default_tank_shot"), std::string::npos);
}

TEST_F(SoundEffectsTest, TheHelperFadesInToItsStartingVolumeAndOutToAPause) {
    auto* object = platform::GameObject::create("Ambience");
    auto* source = object->addComponent<platform::AudioSource>();
    source->clip = platform::AudioClip::load("Sounds/tank_move_forward");
    source->loop = true;
    source->volume = 0.6f;
    auto* helper = object->addComponent<AudioSourceHelper>();
    engine->step();
    // The helper takes the source's volume at its start as the level to fade up to, so 0.6 must be
    // set before the step and not after it.
    EXPECT_EQ(helper->maxVolume, 0.6f);
    helper->playAudioFade();
    EXPECT_EQ(source->volume, 0);
    EXPECT_TRUE(source->isPlaying());
    engine->stepSeconds(0.6);
    EXPECT_NEAR(source->volume, 0.6f, 1e-4);
    helper->pauseAudioFade();
    engine->stepSeconds(0.3);
    // Halfway through the fade the source must still run; it is paused only once the volume has
    // reached zero.
    EXPECT_TRUE(source->isPlaying());
    engine->stepSeconds(0.3);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->volume, 0, 1e-4);
    helper->playAudio();
    EXPECT_TRUE(source->isPlaying());
    helper->pauseAudio();
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
