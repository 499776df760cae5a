#pragma once

#include "platform/ui/UiValue.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

// A control's binding to a named operation, as layout data writes it: "Shop.open", or
// {"action": "Shop.buy", "arg": 2}.
struct UiActionBinding {
    std::string name;
    UiValue arg;

    // One binding, or a list of them; throws std::runtime_error for anything else.
    static std::vector<UiActionBinding> parseList(const nlohmann::json& j);

    friend bool operator==(const UiActionBinding&, const UiActionBinding&) = default;
};

} // namespace platform
