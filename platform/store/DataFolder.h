#pragma once

#include <string>

namespace platform {

// Where the client keeps its files when no --data-dir is given.
class DataFolder {
public:
    // $XDG_DATA_HOME/duneforge, else $HOME/.local/share/duneforge, else ./duneforge-data.
    static std::string defaultPath();
};

} // namespace platform
