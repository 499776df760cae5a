/*
 * Turns button presses into changes of the shared SettingManager and shows the result. A volume
 * click switches the setting, redraws the buttons, then sends the new level to the mixer group;
 * the reminder click has no mixer step. Start binds the named actions and destruction unbinds
 * them. Without a SettingManager the switches do nothing, while the links still work.
 */
#include "services/SettingPanel.h"

#include "data/GameResourcesHolder.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiActions.h"
#include "services/ExternalLink.h"
#include "services/SettingManager.h"

namespace {

// Start binds these by index, so their order must match the handlers there; onDestroy walks the
// same array.
constexpr const char* actionNames[] = {"SettingPanel.musicClicked", "SettingPanel.sfxClicked",
                                       "SettingPanel.notifClicked", "SettingPanel.telegramClicked",
                                       "SettingPanel.instagramClicked"};

// An image missing from the layout is skipped.
void show(const platform::Ref<platform::Image>& image, const std::shared_ptr<platform::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

// Falls back to default details while no resources holder exists. The fallback is static, so the
// returned reference stays valid.
const GameDetails& details() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

} // namespace

platform::AudioMixerGroup& SettingPanel::music() const {
    return musicMixer ? *musicMixer : platform::AudioMixerGroup::music();
}

platform::AudioMixerGroup& SettingPanel::sfx() const { return sfxMixer ? *sfxMixer : platform::AudioMixerGroup::effects(); }

void SettingPanel::start() {
    using platform::UiActions;
    UiActions::bind(actionNames[0], [this] { musicClicked(); });
    UiActions::bind(actionNames[1], [this] { sfxClicked(); });
    UiActions::bind(actionNames[2], [this] { notifClicked(); });
    UiActions::bind(actionNames[3], [this] { telegramClicked(); });
    UiActions::bind(actionNames[4], [this] { instagramClicked(); });
    // Two switches end on the same on or off state: -7 goes to -80 and back to -7, -80 goes to -7
    // and back to -80. An odd -20 goes to -7, then -80. The pair must stay even, or opening the
    // panel would flip the setting.
    sfxClicked();
    sfxClicked();
    musicClicked();
    musicClicked();
    notifClicked();
    notifClicked();
}

// The bound lambdas hold a bare pointer to this panel, so they must go before it does.
void SettingPanel::onDestroy() {
    for (const char* name : actionNames) platform::UiActions::unbind(name);
}

// Draws all three buttons from the manager's state, so a handler must switch first and refresh
// afterwards.
void SettingPanel::refreshButtons() {
    SettingManager* settings = SettingManager::instance.get();
    if (!settings) return;
    show(musicImage, settings->getMusic() ? musicOnSprite : musicOffSprite);
    show(sfxImage, settings->getSfx() ? sfxOnSprite : sfxOffSprite);
    show(notifImage, settings->getNotif() ? notifOnSprite : notifOffSprite);
}

void SettingPanel::musicClicked() {
    SettingManager* settings = SettingManager::instance.get();
    if (!settings) return;
    const int level = settings->switchMusic();
    refreshButtons();
    // The manager only stores the level; this line makes it audible.
    music().setFloat("Volume", static_cast<float>(level));
}

void SettingPanel::sfxClicked() {
    SettingManager* settings = SettingManager::instance.get();
    if (!settings) return;
    const int level = settings->switchSfx();
    refreshButtons();
    sfx().setFloat("Volume", static_cast<float>(level));
}

void SettingPanel::notifClicked() {
    SettingManager* settings = SettingManager::instance.get();
    if (!settings) return;
    settings->switchNotif();
    refreshButtons();
}

void SettingPanel::telegramClicked() { ExternalLink::open(details().telegramUrl); }

void SettingPanel::instagramClicked() { ExternalLink::open(details().instagramUrl); }
