#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

// Appends one JSON object as a line to folder/fileName (the folder is made when missing). Nothing
// happens for an empty folder; a line that cannot be written is logged and dropped.
void appendJsonLine(const std::string& folder, const std::string& fileName, const nlohmann::json& line);

} // namespace platform
