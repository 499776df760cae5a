/*
 * Picks the data folder from the environment on each call and neither creates it nor checks that
 * it exists.
 */
#include "platform/store/DataFolder.h"

#include "platform/store/AtomicFile.h"

#include <cstdlib>

namespace platform {

std::string DataFolder::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over like an unset one.
    if (xdg && *xdg == '/') return AtomicFile::join(xdg, "duneforge");
    const char* home = std::getenv("HOME");
    if (home && *home) return AtomicFile::join(AtomicFile::join(home, ".local/share"), "duneforge");
    return "duneforge-data";
}

} // namespace platform
