#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}

// The object templates of the shells' own parts (projectiles of the ground and splitting kinds,
// their hit effects, the raised wall), built from JSON under the builder name "ShellPart":
//   "sprite"      picture drawn on the object ("sortingOrder" optional)
//   "body"        {"type": "Dynamic" | "Static", "mass", "gravityScale"}
//   "circle"      {"radius", "bounciness", "friction"}, or "box" {"size": [w, h], ...}
//   "particles"   {"rate", "lifetime", "speed", "spread", "size", "endSize", "gravity", "color": [r, g, b, a], "looping"}
//   "tag", "layer" (a layer name), "active"
//   "children"    an array of the same objects, each with its "name"; their order is the child order
// Unknown keys are ignored, and a value of another type keeps the default.
class ShellPartTemplate {
public:
    static constexpr const char* builderName = "ShellPart";
    // Objects on this layer do not collide with one another.
    static constexpr const char* shellLayerName = "Shell";

    static void registerBuilder();
    static void build(platform::GameObject& object, const nlohmann::json& data);
};
