#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The player's music, sound-effect and reminder switches. Volumes are mixer levels in dB: the default
// means on, -80 off. Each is a plain int of the preference store, saved at once on every switch.
// When it starts it applies the stored levels to the music and effects mixer groups.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class SettingManager : public platform::Component {
public:
    static platform::Ref<SettingManager> instance;

    int music = -7;
    int sfx = -3;
    int notif = 1;
    int musicDefaultVolume = -7;
    int sfxDefaultVolume = -3;

    // Off (-80) when the volume is its default, else the default; saved; the new volume.
    int switchMusic();
    int switchSfx();
    // 1 when it was 0, else 0; saved; the new value.
    int switchNotif();

    bool getMusic() const { return music == musicDefaultVolume; }
    bool getSfx() const { return sfx == sfxDefaultVolume; }
    bool getNotif() const { return notif != 0; }

protected:
    void awake() override;
    void start() override;
};
