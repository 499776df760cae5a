#include "services/SettingManager.h"

#include "data/StorageKeys.h"
#include "platform/core/Singleton.h"
#include "platform/store/PreferenceStore.h"

platform::Ref<SettingManager> SettingManager::instance;

namespace {

SettingManager::MixerLevel& mixerLevel() {
    static SettingManager::MixerLevel apply;
    return apply;
}

void save(const char* key, int value) {
    auto& store = platform::PreferenceStore::current();
    store.setInt(key, value);
    store.flush();
}

} // namespace

void SettingManager::setMixerLevel(MixerLevel apply) { mixerLevel() = std::move(apply); }

void SettingManager::applyMixerLevel(Mixer mixer, int decibels) {
    if (mixerLevel()) mixerLevel()(mixer, decibels);
}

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
    applyMixerLevel(Mixer::Music, getMusic() ? music : StorageKeys::mutedLevel);
    applyMixerLevel(Mixer::Sfx, getSfx() ? sfx : StorageKeys::mutedLevel);
}

int SettingManager::switchMusic() {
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
