#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class GameObject;

// Components that layout data declares on a node by a registered type name, with their parameters:
// "components": [{"type": "AudioSource", "clip": "Sounds/click.wav"}, {"type": "TextSetter", ...}].
// The engine registers its own ("Animator", "AudioSource"); higher layers register theirs by name with
// a factory that adds the component and reads its parameters. The layout builds its whole tree
// before any of it wakes, so a component's awake and onEnable see the parameters and the children.
class UiComponents {
public:
    // Adds the component to the object and sets it up from the declaration (the whole JSON object,
    // "type" included). Throws std::runtime_error for a bad parameter.
    using Factory = std::function<void(GameObject& object, const nlohmann::json& declaration)>;

    static void registerType(std::string type, Factory factory);
    static bool isRegistered(std::string_view type);
    // Throws std::runtime_error for a declaration without a type or of a type not registered.
    static void add(GameObject& object, const nlohmann::json& declaration);
};

} // namespace platform
