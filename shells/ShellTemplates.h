#pragma once

// The object templates of the shells, built from JSON data assets:
//  - "Shell": a projectile: a dynamic body (mass, continuous collision), a circle collider and a sprite
//    ({"builder": "Shell", "sprite": path, "radius": 0.1, "mass": 10, "sortingOrder": 20});
//  - "ShellEffect": an explosion or mark: a sprite and a particle burst
//    ({"builder": "ShellEffect", "sprite": path, "scale": 1, "sortingOrder": 50,
//      "particles": {"burstCount", "startSpeed", "startLifetime", "spreadAngle", "gravityModifier",
//                    "startSize", "endSize", "startColor": [r, g, b, a], "endColor": [r, g, b, a]}}).
namespace platform {
class GameObject;
}

class ShellTemplates {
public:
    static constexpr const char* shellBuilder = "Shell";
    static constexpr const char* effectBuilder = "ShellEffect";
    static constexpr float defaultRadius = 0.1f;
    static constexpr float defaultMass = 10;

    static constexpr const char* shellLayerName = "Shell";

    // Registers both builders (once).
    static void registerBuilders();
    // Puts a projectile on the "Shell" layer, whose objects never touch one another (sub-shells are born
    // inside one another, and two tanks' shells may be in flight at once).
    static void putOnShellLayer(platform::GameObject& object);
};
