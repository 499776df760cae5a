#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/SceneLoadWatcher.h"

#include <memory>

namespace platform {
class AudioClip;
class AudioSource;
} // namespace platform

// The one music player of the run, on the audio source of its own object (added when missing, on
// the music group): menu music in the menu and the tutorial battle, battle music in other battles,
// silent while loading; every scene load starts silent and fades in. The battle's turbo mode raises
// the pitch.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class MusicManager : public platform::Component {
public:
    static constexpr float turboPitch = 1.2f;
    static constexpr float lowVolume = 0.2f;
    static constexpr float menuFadeSeconds = 0.5f;
    static constexpr float gameplayFadeDelaySeconds = 3.0f;
    static constexpr float gameplayFadeSeconds = 4.0f;
    static constexpr const char* menuMusicPath = "Sounds/Music/menu";
    static constexpr const char* gameplayMusicPath = "Sounds/Music/gameplay";

    static platform::Ref<MusicManager> instance;

    std::shared_ptr<platform::AudioClip> menuMusic;
    std::shared_ptr<platform::AudioClip> gameplayMusic;

    // Fades the music to 1 over `time` seconds, starting after `delay` seconds.
    void increaseMusicVolume(float time, float delay);
    // Fades the music to 0.2 over `time` seconds.
    void decreaseMusicVolume(float time);
    void IncreasePitch();
    void NormalPitch();
    void pauseMusic();

    platform::AudioSource* audioSource() const { return source_.get(); }

    // Whether the battle about to start is the tutorial: the stored tutorial phase is within the
    // configuration's tutorial phases.
    static bool isTutorialBattle();

protected:
    void awake() override;
    void update() override;

private:
    void onSceneLoaded(const std::string& sceneName);
    void switchTo(const std::shared_ptr<platform::AudioClip>& clip);
    void fadeTo(float target, float time, float delay);

    SceneLoadWatcher scenes_;
    platform::Ref<platform::AudioSource> source_;
};
