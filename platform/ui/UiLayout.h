#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace platform {

class GameObject;
class Transform;

// Builds UI trees from layout data, JSON assets under assets/ (see assets/Screens/README.md for the
// format): named nodes with their rectangle and widgets, children in the order given (screens address
// children by index). References between nodes ("graphic": "Background/Check") are paths below the
// node that names them.
class UiLayout {
public:
    // The tree of the asset ("Screens/SamplePanel"), under `parent` when given; null (with an error
    // line) when the asset is missing or malformed.
    static GameObject* load(std::string_view path, Transform* parent = nullptr);
    static GameObject* build(const nlohmann::json& node, Transform* parent = nullptr);
};

} // namespace platform
