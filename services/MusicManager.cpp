#include "services/MusicManager.h"

#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>

platform::Ref<MusicManager> MusicManager::instance;

bool MusicManager::isTutorialBattle() {
    const int tutorialPhases = 1;
    const int phase = platform::PreferenceStore::current().getInt(StorageKeys::currentTutorialPhase,
                                                                  StorageKeys::currentTutorialPhaseDefault);
    return phase < tutorialPhases + 1;
}

void MusicManager::awake() {
    if (!platform::registerLongLived(this, instance)) return;
    switchTo(menuMusic);
    setVolume(0);
}

void MusicManager::update() {
    if (auto scene = scenes_.poll()) onSceneLoaded(*scene);
}

void MusicManager::onSceneLoaded(const std::string& sceneName) {
    stopRoutine(fade_);
    setVolume(0);
    if (sceneName == Utility::menuSceneName) {
        if (clip_ == gameplayMusic) switchTo(menuMusic);
        fadeTo(1, menuFadeSeconds, 0);
        NormalPitch();
    } else if (sceneName == Utility::gameplaySceneName) {
        if (!isTutorialBattle()) {
            if (clip_ == menuMusic) switchTo(gameplayMusic);
        } else if (clip_ == gameplayMusic) {
            switchTo(menuMusic); // the tutorial keeps the menu music
        }
        fadeTo(1, gameplayFadeSeconds, gameplayFadeDelaySeconds);
    }
}

void MusicManager::switchTo(const std::string& clip) {
    clip_ = clip;
    playing_ = true;
}

void MusicManager::setVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

void MusicManager::increaseMusicVolume(float time, float delay) { fadeTo(1, time, delay); }

void MusicManager::decreaseMusicVolume(float time) { fadeTo(lowVolume, time, 0); }

void MusicManager::IncreasePitch() { pitch_ = turboPitch; }

void MusicManager::NormalPitch() { pitch_ = 1; }

void MusicManager::pauseMusic() { playing_ = false; }

void MusicManager::fadeTo(float target, float time, float delay) {
    stopRoutine(fade_);
    fade_ = startRoutine(fade(target, time, delay));
}

platform::Routine MusicManager::fade(float target, float time, float delay) {
    if (delay > 0) co_await platform::seconds(delay);
    const float from = volume_;
    const double start = platform::Time::time();
    while (time > 0) {
        const double t = (platform::Time::time() - start) / time;
        if (t >= 1) break;
        setVolume(from + (target - from) * static_cast<float>(t));
        co_await platform::nextFrame();
    }
    setVolume(target);
}
