/*
 * Turns layout JSON into name and argument pairs; a single entry gives a list of one, and an empty
 * array an empty list.
 */
#include "platform/ui/UiActionBinding.h"

#include <stdexcept>

namespace platform {

namespace {

UiActionBinding parseOne(const nlohmann::json& j) {
    if (j.is_string()) return {j.get<std::string>(), {}};
    // A missing "arg" leaves a default UiValue. An object without a string "action" falls through
    // to the throw.
    if (j.is_object() && j.contains("action") && j.at("action").is_string())
        return {j.at("action").get<std::string>(), j.contains("arg") ? UiValue::fromJson(j.at("arg")) : UiValue{}};
    throw std::runtime_error("an action is a name or {\"action\": name, \"arg\": value}");
}

} // namespace

std::vector<UiActionBinding> UiActionBinding::parseList(const nlohmann::json& j) {
    std::vector<UiActionBinding> out;
    if (j.is_array())
        for (const auto& one : j) out.push_back(parseOne(one));
    else
        out.push_back(parseOne(j));
    return out;
}

} // namespace platform
