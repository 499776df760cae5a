#pragma once

#include "data/SealedJson.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"

// The interstitial-ad counter kept sealed under "iasd": when the last interstitial was watched
// (local time) and how many were counted since the last reset.
struct InterstitialAdHelper {
    platform::DateTime lastWatchedAdTime; // local time
    platform::TimeSpan utcOffset;         // of lastWatchedAdTime, written into its text
    int adsWatched = 0;

    // The stored counter; when none can be read, a new one {now, 0} that is saved at once.
    static InterstitialAdHelper loadOrCreate(const platform::Clock& clock);
    void save() const;
};

nlohmann::ordered_json toSealedJson(const InterstitialAdHelper& h);
void fromSealedJson(const nlohmann::json& j, InterstitialAdHelper& h);
