/*
 * Flushes whichever store is current at that moment, on pause or quit; a resume writes nothing.
 */
#include "platform/store/PreferenceStoreFlusher.h"

#include "platform/store/PreferenceStore.h"

namespace platform {

void PreferenceStoreFlusher::onApplicationPause(bool paused) {
    if (paused) PreferenceStore::current().flush();
}

void PreferenceStoreFlusher::onApplicationQuit() { PreferenceStore::current().flush(); }

} // namespace platform
