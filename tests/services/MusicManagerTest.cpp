#include "EngineFixture.h"

#include "data/StorageKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "services/MusicManager.h"

namespace {

using platform::SceneManager;

class MusicManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::PreferenceStore::setCurrent(store);
        SceneManager::registerScene("00_Loading", [](platform::Scene&) {
            platform::GameObject::create("Music")->addComponent<MusicManager>();
        });
        SceneManager::registerScene("01_Menu", [](platform::Scene&) {});
        SceneManager::registerScene("02_Gameplay", [](platform::Scene&) {});
        engine->loadFirstScene("00_Loading");
        engine->step();
        music = MusicManager::instance.get();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }

    // Loads the scene and steps to the frame after it, where the music hears of it.
    void load(const char* scene) {
        SceneManager::loadScene(scene);
        engine->step();
        engine->step();
        loadedAt = engine->time();
    }
    void stepTo(double secondsAfterLoad) { engine->stepSeconds(loadedAt + secondsAfterLoad - engine->time()); }

    std::shared_ptr<platform::PreferenceStore> store = std::make_shared<platform::PreferenceStore>();
    MusicManager* music = nullptr;
    double loadedAt = 0;
};

TEST_F(MusicManagerTest, LoadingIsSilent) {
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip(), music->menuMusic);
    EXPECT_TRUE(music->isPlaying());
    engine->stepSeconds(5);
    EXPECT_EQ(music->volume(), 0);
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
    const std::vector<Case> cases = {
        {"menu from battle music", 2, true, "01_Menu", false, {{0.0, 0.0f}, {0.25, 0.5f}, {0.6, 1.0f}}},
        {"battle from menu music", 2, false, "02_Gameplay", true,
         {{0.0, 0.0f}, {2.9, 0.0f}, {5.0, 0.5f}, {7.1, 1.0f}}},
        {"battle keeps battle music", 2, true, "02_Gameplay", true, {{7.1, 1.0f}}},
        {"tutorial keeps menu music", 1, false, "02_Gameplay", false,
         {{0.0, 0.0f}, {2.9, 0.0f}, {5.0, 0.5f}, {7.1, 1.0f}}},
        {"tutorial switches back to menu music", 1, true, "02_Gameplay", false, {{7.1, 1.0f}}},
        {"loading again stays silent", 2, true, "00_Loading", true, {{0.0, 0.0f}, {8.0, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->setInt(StorageKeys::currentTutorialPhase, 2);
        load(c.playingGameplayMusic ? "02_Gameplay" : "01_Menu");
        stepTo(8);
        ASSERT_EQ(music->clip(), c.playingGameplayMusic ? music->gameplayMusic : music->menuMusic);
        store->setInt(StorageKeys::currentTutorialPhase, c.tutorialPhase);
        load(c.scene);
        EXPECT_EQ(music->clip(), c.gameplayMusic ? music->gameplayMusic : music->menuMusic);
        for (auto [at, volume] : c.volumeAt) {
            stepTo(at);
            EXPECT_NEAR(music->volume(), volume, 0.02) << "at " << at << " s";
        }
    }
}

TEST_F(MusicManagerTest, TurboPitchEndsInTheMenuAndTheResultLowersTheMusic) {
    store->setInt(StorageKeys::currentTutorialPhase, 2);
    load("02_Gameplay");
    stepTo(8);
    music->IncreasePitch();
    EXPECT_EQ(music->pitch(), 1.2f);
    music->decreaseMusicVolume(0.5f);
    stepTo(8.25);
    EXPECT_NEAR(music->volume(), 0.6f, 0.02);
    stepTo(8.6);
    EXPECT_NEAR(music->volume(), 0.2f, 0.001);
    load("01_Menu");
    EXPECT_EQ(music->pitch(), 1.0f);
    EXPECT_EQ(music->clip(), music->menuMusic);
}

TEST_F(MusicManagerTest, ASecondCopyGoesAway) {
    platform::GameObject::create("Music2")->addComponent<MusicManager>();
    engine->step();
    EXPECT_EQ(MusicManager::instance.get(), music);
    EXPECT_EQ(platform::GameObject::find("Music2"), nullptr);
}

} // namespace
