/*
 * Runs the game's music manager in a headless engine and checks which clip plays, how loud and at
 * what pitch as scenes change. The loading scene creates the manager, and the fixture keeps raw
 * pointers to it and its audio source for the rest of the test, so both have to survive later
 * scene loads. Whether a battle plays battle or menu music depends on the tutorial phase in the
 * preference store, so a test writes that value before it loads the scene. Times are counted from
 * the frame in which the scene was loaded.
 */
#include "UiFixture.h"

#include "data/StorageKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "services/MusicManager.h"

namespace {

using platform::SceneManager;

class MusicManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Set before the first scene is loaded, so whatever reads preferences from then on sees
        // this test's own store and not values left by another test.
        platform::PreferenceStore::setCurrent(store);
        SceneManager::registerScene("00_Loading", [](platform::Scene&) {
            platform::GameObject::create("Music")->addComponent<MusicManager>();
        });
        SceneManager::registerScene("01_Menu", [](platform::Scene&) {});
        SceneManager::registerScene("02_Gameplay", [](platform::Scene&) {});
        engine->loadFirstScene("00_Loading");
        engine->step();
        music = MusicManager::instance.get();
        ASSERT_NE(music, nullptr);
        source = music->audioSource();
        ASSERT_NE(music->menuMusic, nullptr);
        ASSERT_NE(music->gameplayMusic, nullptr);
    }
    bool playing(const std::shared_ptr<platform::AudioClip>& clip) const {
        return source->clip == clip && source->isPlaying();
    }
    void TearDown() override {
        // The store stays current until the engine fixture has shut down, so objects that go away
        // with it can still reach their preferences.
        UiFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }

    // Loads the scene (at the end of a frame) and steps to the next frame, where the music hears of it.
    void load(const char* scene) {
        SceneManager::loadScene(scene);
        engine->step();
        loadedAt = engine->time();
        engine->step();
    }
    // The span is worked out from the absolute time since the load, so several checkpoints in a
    // row do not add up rounding to whole frames.
    void stepTo(double secondsAfterLoad) { engine->stepSeconds(loadedAt + secondsAfterLoad - engine->time()); }

    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>();
    MusicManager* music = nullptr;
    platform::AudioSource* source = nullptr;
    double loadedAt = 0;
};

TEST_F(MusicManagerTest, LoadingIsSilent) {
    EXPECT_TRUE(playing(music->menuMusic));
    engine->stepSeconds(5);
    // The clip is running at volume zero: the silence comes from the volume, not from a stopped
    // source.
    EXPECT_EQ(source->volume, 0);
}

TEST_F(MusicManagerTest, EachSceneGetsItsMusicAndFade) {
    struct Case {
        const char* name;
        int tutorialPhase;
        bool playingGameplayMusic; // before the load
        const char* scene;
        bool gameplayMusic;        // after it
        std::vector<std::pair<double, float>> volumeAt; // seconds after the load, volume
    };
    // The 0.75 values lie halfway through a fade and fit an easing-out curve: 1 - (1 - 0.5)^2 =
    // 0.75, where a straight ramp would give 0.5. For the menu that is 0.25 s into half a second;
    // for a battle it is 5 s, midway between the end of the silence at about 3 s and full volume
    // at about 7 s.
    const std::vector<Case> cases = {
        {"menu from battle music", 2, true, "01_Menu", false, {{0.25, 0.75f}, {0.6, 1.0f}}},
        {"battle from menu music", 2, false, "02_Gameplay", true,
         {{0.0, 0.0f}, {2.9, 0.0f}, {5.0, 0.75f}, {7.1, 1.0f}}},
        {"battle keeps battle music", 2, true, "02_Gameplay", true, {{7.1, 1.0f}}},
        {"tutorial keeps menu music", 1, false, "02_Gameplay", false,
         {{0.0, 0.0f}, {2.9, 0.0f}, {5.0, 0.75f}, {7.1, 1.0f}}},
        {"tutorial switches back to menu music", 1, true, "02_Gameplay", false, {{7.1, 1.0f}}},
        {"loading again stays silent", 2, true, "00_Loading", true, {{0.0, 0.0f}, {8.0, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Phase 2 lets the preparing load reach battle music in every case; the phase under test
        // is written only after that load has settled.
        store->setInt(StorageKeys::currentTutorialPhase, 2);
        load(c.playingGameplayMusic ? "02_Gameplay" : "01_Menu");
        // Eight seconds is past the longest fade in the table, so the case starts from a settled
        // clip and volume.
        stepTo(8);
        ASSERT_TRUE(playing(c.playingGameplayMusic ? music->gameplayMusic : music->menuMusic));
        store->setInt(StorageKeys::currentTutorialPhase, c.tutorialPhase);
        load(c.scene);
        EXPECT_TRUE(playing(c.gameplayMusic ? music->gameplayMusic : music->menuMusic));
        for (auto [at, volume] : c.volumeAt) {
            stepTo(at);
            EXPECT_NEAR(source->volume, volume, 0.03) << "at " << at << " s";
        }
    }
}

TEST_F(MusicManagerTest, TurboPitchEndsInTheMenuAndTheResultLowersTheMusic) {
    store->setInt(StorageKeys::currentTutorialPhase, 2);
    load("02_Gameplay");
    stepTo(8);
    music->IncreasePitch();
    EXPECT_EQ(source->pitch(), 1.2f);
    music->decreaseMusicVolume(0.5f);
    stepTo(8.6);
    // Read 0.6 s after the call and with a tight tolerance, so the volume must have come to rest
    // at 0.2 by then.
    EXPECT_NEAR(source->volume, 0.2f, 0.001);
    load("01_Menu");
    // No waiting here: the pitch has to be back to normal as soon as the music hears of the new
    // scene.
    EXPECT_EQ(source->pitch(), 1.0f);
    EXPECT_TRUE(playing(music->menuMusic));
}

TEST_F(MusicManagerTest, ASecondCopyGoesAway) {
    platform::GameObject::create("Music2")->addComponent<MusicManager>();
    engine->step();
    EXPECT_EQ(MusicManager::instance.get(), music);
    // The whole object has to disappear, not just its component, and within one frame.
    EXPECT_EQ(platform::GameObject::find("Music2"), nullptr);
}

} // namespace
