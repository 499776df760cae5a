/*
 * Picks the track and volume for each loaded scene on a single audio source. update() polls the
 * scene watcher, and onSceneLoaded() silences the source, changes the clip if needed and starts a
 * fade. Scenes other than the menu and the battle stay silent. The volume calls share fadeTo(), so
 * the newest fade replaces the one before.
 */
#include "services/MusicManager.h"

#include "data/GameResourcesHolder.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"

platform::Ref<MusicManager> MusicManager::instance;

bool MusicManager::isTutorialBattle() {
    const int tutorialPhases = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.tutorialPhases
                                                             : GameDetails{}.tutorialPhases;
    const int phase = platform::PreferenceStore::current().getInt(StorageKeys::currentTutorialPhase,
                                                                  StorageKeys::currentTutorialPhaseDefault);
    // With three tutorial phases, stored phases up to 3 count as tutorial and 4 does not.
    return phase < tutorialPhases + 1;
}

void MusicManager::awake() {
    // A duplicate leaves here, before it loads clips or starts a second track.
    if (!platform::registerLongLived(this, instance)) return;
    // A clip assigned beforehand is kept; the path is only the fallback.
    if (!menuMusic) menuMusic = platform::AudioClip::load(menuMusicPath);
    if (!gameplayMusic) gameplayMusic = platform::AudioClip::load(gameplayMusicPath);
    source_ = getComponent<platform::AudioSource>();
    if (!source_) source_ = gameObject().addComponent<platform::AudioSource>();
    source_->outputAudioMixerGroup = &platform::AudioMixerGroup::music();
    source_->loop = true;
    source_->volume = 0;
    switchTo(menuMusic);
}

void MusicManager::update() {
    if (auto scene = scenes_.poll()) onSceneLoaded(*scene);
}

void MusicManager::onSceneLoaded(const std::string& sceneName) {
    if (!source_) return;
    // A fade still running would go on changing the volume and undo the silence set next.
    platform::Tweens::kill(source_.get());
    source_->volume = 0;
    if (sceneName == Utility::menuSceneName) {
        // The clip changes only when the other track is on; switching every time would restart
        // music that should carry on.
        if (source_->clip == gameplayMusic) switchTo(menuMusic);
        fadeTo(1, menuFadeSeconds, 0);
        // Drops a turbo pitch left over from the battle.
        NormalPitch();
    } else if (sceneName == Utility::gameplaySceneName) {
        if (!isTutorialBattle()) {
            if (source_->clip == menuMusic) switchTo(gameplayMusic);
        } else if (source_->clip == gameplayMusic) {
            switchTo(menuMusic); // the tutorial keeps the menu music
        }
        // Silent for 3 seconds, then rising for 4, so full volume comes 7 seconds after the load
        // is noticed.
        fadeTo(1, gameplayFadeSeconds, gameplayFadeDelaySeconds);
    }
}

void MusicManager::switchTo(const std::shared_ptr<platform::AudioClip>& clip) {
    source_->clip = clip;
    source_->play();
}

void MusicManager::fadeTo(float target, float time, float delay) {
    if (!source_) return;
    platform::Tweens::kill(source_.get());
    platform::Tweening::volume(*source_, target, time)->setDelay(delay);
}

void MusicManager::increaseMusicVolume(float time, float delay) { fadeTo(1, time, delay); }

void MusicManager::decreaseMusicVolume(float time) { fadeTo(lowVolume, time, 0); }

void MusicManager::IncreasePitch() {
    if (source_) source_->setPitch(turboPitch);
}

void MusicManager::NormalPitch() {
    if (source_) source_->setPitch(1);
}

void MusicManager::pauseMusic() {
    if (source_) source_->pause();
}
