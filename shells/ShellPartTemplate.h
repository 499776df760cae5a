#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class GameObject;
}

// The object templates of the shells (projectiles, sub-shells, vehicles, hit and sky effects, the
// raised wall), built from JSON under the builder name "ShellPart". Every key is optional:
//   "tag", "layer" (a layer name; "Shell" is the projectiles' layer), "active"
//   "position" [x, y], "scale" [x, y], "rotation" (degrees)
//   "sprite"      picture drawn on the object, "sortingOrder"
//   "body"        {"type": "Dynamic" | "Kinematic" | "Static", "mass", "gravityScale",
//                  "continuous" (continuous collision), "drive" (flies straight at this speed)}
//   "circle"      {"radius", "bounciness", "friction", "offset"}, or "box" {"size": [w, h], ...}
//   "particles"   {"looping", "playOnAwake", "duration", "rate", "burst", "lifetime", "speed", "spread",
//                  "size", "endSize", "gravity", "sortingOrder", "color": [r, g, b, a] (fading out),
//                  or "startColor" and "endColor"}
//   "drift"       [x, y]: a steady motion of its own
//   "children"    an array of the same objects, each with its "name"; their order is the child order
// Unknown keys are ignored, and a value of another type keeps the default.
class ShellPartTemplate {
public:
    static constexpr const char* builderName = "ShellPart";

    static void registerBuilder();
    static void build(platform::GameObject& object, const nlohmann::json& data);
};
