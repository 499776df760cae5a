/*
 * Adds one line to a log file per call, opening the file anew each time, so no handle or state
 * lives between calls.
 */
#include "platform/sdk/JsonLines.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

void appendJsonLine(const std::string& folder, const std::string& fileName, const nlohmann::json& line) {
    if (folder.empty() || !AtomicFile::makeFolders(folder)) return;
    const std::string path = AtomicFile::join(folder, fileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced, since dump would otherwise throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) Log::errorf("Cannot append to {}", path);
}

} // namespace platform
