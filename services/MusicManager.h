#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "services/SceneLoadWatcher.h"

#include <string>

// The one music player of the run: menu music in the menu and the tutorial battle, battle music in
// other battles, silent while loading; every scene load starts silent and fades in. The battle's
// turbo mode raises the pitch.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class MusicManager : public platform::Component {
public:
    static constexpr float turboPitch = 1.2f;
    static constexpr float lowVolume = 0.2f;
    static constexpr float menuFadeSeconds = 0.5f;
    static constexpr float gameplayFadeDelaySeconds = 3.0f;
    static constexpr float gameplayFadeSeconds = 4.0f;

    static platform::Ref<MusicManager> instance;

    // Clips, by resource path.
    std::string menuMusic = "Sounds/Music/menu";
    std::string gameplayMusic = "Sounds/Music/gameplay";

    // Fades the music to 1 over `time` seconds, starting after `delay` seconds.
    void increaseMusicVolume(float time, float delay);
    // Fades the music to 0.2 over `time` seconds.
    void decreaseMusicVolume(float time);
    void IncreasePitch();
    void NormalPitch();
    void pauseMusic();

    // What plays now.
    const std::string& clip() const { return clip_; }
    float volume() const { return volume_; }
    float pitch() const { return pitch_; }
    bool isPlaying() const { return playing_; }

    // Whether the battle about to start is the tutorial: the stored tutorial phase is within the
    // configuration's tutorial phases.
    static bool isTutorialBattle();

protected:
    void awake() override;
    void update() override;

private:
    void onSceneLoaded(const std::string& sceneName);
    void switchTo(const std::string& clip);
    void fadeTo(float target, float time, float delay);
    platform::Routine fade(float target, float time, float delay);
    void setVolume(float v);

    SceneLoadWatcher scenes_;
    platform::RoutineHandle fade_;
    std::string clip_;
    float volume_ = 0;
    float pitch_ = 1;
    bool playing_ = false;
};
