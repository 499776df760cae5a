/*
 * Restores the record of the last watched ad from the player preferences, or creates and stores
 * one on the first run, and converts it to and from JSON. The time is kept as local time together
 * with its UTC offset, and both travel in one date-time text.
 */
#include "data/InterstitialAdHelper.h"

#include "data/DataPersistanceUtility.h"
#include "data/IsoDateTime.h"
#include "data/StorageKeys.h"

InterstitialAdHelper InterstitialAdHelper::loadOrCreate(const platform::Clock& clock) {
    auto stored =
        DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<InterstitialAdHelper>>(
            StorageKeys::interstitialAdHelper);
    if (stored) return *stored;
    const platform::DateTime utc = clock.utcNow();
    InterstitialAdHelper created;
    created.utcOffset = clock.utcOffset(utc);
    // A new record counts from now: at 10:00 UTC with an offset of two hours it holds 12:00.
    created.lastWatchedAdTime = utc + created.utcOffset;
    created.save();
    return created;
}

void InterstitialAdHelper::save() const {
    DataPersistanceUtility::saveDataToPlayerPrefs(*this, StorageKeys::interstitialAdHelper);
}

nlohmann::ordered_json toSealedJson(const InterstitialAdHelper& h) {
    return {{"lastWatchedAdTime", IsoDateTime::format(h.lastWatchedAdTime, h.utcOffset)}, {"adsWatched", h.adsWatched}};
}

void fromSealedJson(const nlohmann::json& j, InterstitialAdHelper& h) {
    std::string time;
    readSealedMember(j, "lastWatchedAdTime", time);
    readSealedMember(j, "adsWatched", h.adsWatched);
    // An empty time leaves the record's time and offset untouched, while adsWatched has already
    // been read.
    if (time.empty()) return;
    const auto parsed = IsoDateTime::parse(time);
    if (!parsed) throw SealedJsonError("lastWatchedAdTime is not a date-time");
    h.lastWatchedAdTime = parsed->time;
    h.utcOffset = parsed->utcOffset;
}
