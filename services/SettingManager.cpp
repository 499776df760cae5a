/*
 * Holds three settings in memory and mirrors them to the preference store. Start reads the stored
 * values and pushes the two volumes to the mixer groups. The switch methods change the field, save
 * it and return it, but leave the mixers alone, so a caller must apply the returned level itself,
 * as SettingPanel does.
 */
#include "services/SettingManager.h"

#include "data/StorageKeys.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Singleton.h"
#include "platform/store/PreferenceStore.h"

// Empty until a copy has awakened, so users test it first.
platform::Ref<SettingManager> SettingManager::instance;

namespace {

// Flushes at once, so a switch does not wait for a later flush to be stored.
void save(const char* key, int value) {
    auto& store = platform::PreferenceStore::current();
    store.setInt(key, value);
    store.flush();
}

} // namespace

void SettingManager::awake() { platform::registerLongLived(this, instance); }

void SettingManager::start() {
    music = musicDefaultVolume;
    sfx = sfxDefaultVolume;
    notif = 1;
    const auto& store = platform::PreferenceStore::current();
    music = store.getInt(StorageKeys::music, StorageKeys::musicDefault);
    sfx = store.getInt(StorageKeys::sfx, StorageKeys::sfxDefault);
    notif = store.getInt(StorageKeys::notif, StorageKeys::notifDefault);
    // A stored "off" holds from the start, before any settings panel is opened.
    platform::AudioMixerGroup::music().setFloat("Volume", static_cast<float>(getMusic() ? music : StorageKeys::mutedLevel));
    // Only the exact default counts as on: a stored -20 is applied as -80.
    platform::AudioMixerGroup::effects().setFloat("Volume", static_cast<float>(getSfx() ? sfx : StorageKeys::mutedLevel));
}

int SettingManager::switchMusic() {
    // From -7 this gives -80, and from -80 it gives -7. Another value, such as -20, counts as off
    // and so goes to -7.
    music = music == musicDefaultVolume ? StorageKeys::mutedLevel : musicDefaultVolume;
    save(StorageKeys::music, music);
    return music;
}

int SettingManager::switchSfx() {
    sfx = sfx == sfxDefaultVolume ? StorageKeys::mutedLevel : sfxDefaultVolume;
    save(StorageKeys::sfx, sfx);
    return sfx;
}

int SettingManager::switchNotif() {
    notif = notif == 0 ? 1 : 0;
    save(StorageKeys::notif, notif);
    return notif;
}
