#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class AudioMixerGroup;
class Image;
class Sprite;
} // namespace platform

// The settings drop-down's switches: music, sound effects and reminders, and the two social links.
// Its buttons are bound by name ("SettingPanel.musicClicked", ...). When it starts it switches each
// setting twice, which stores it again, draws its button and applies its level: an unexpected stored
// level ends as off.
class SettingPanel : public platform::Component {
public:
    platform::AudioMixerGroup* musicMixer = nullptr; // the music group when null
    platform::AudioMixerGroup* sfxMixer = nullptr;   // the effects group when null
    platform::Ref<platform::Image> musicImage;
    platform::Ref<platform::Image> sfxImage;
    platform::Ref<platform::Image> notifImage;
    std::shared_ptr<platform::Sprite> musicOnSprite, musicOffSprite;
    std::shared_ptr<platform::Sprite> sfxOnSprite, sfxOffSprite;
    std::shared_ptr<platform::Sprite> notifOnSprite, notifOffSprite;

    void musicClicked();
    void sfxClicked();
    void notifClicked();
    void telegramClicked();
    void instagramClicked();

protected:
    void start() override;
    void onDestroy() override;

private:
    void refreshButtons();
    platform::AudioMixerGroup& music() const;
    platform::AudioMixerGroup& sfx() const;
};
