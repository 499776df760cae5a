#pragma once

// The object templates of the shells, built from JSON data assets:
//  - "Shell": a projectile: a dynamic body (mass, continuous collision), a circle collider and a sprite
//    ({"builder": "Shell", "sprite": path, "radius": 0.1, "mass": 10, "sortingOrder": 20});
//  - "ShellEffect": an explosion or mark: a sprite and a particle burst
//    ({"builder": "ShellEffect", "sprite": path, "scale": 1, "sortingOrder": 50,
//      "particles": {"burstCount", "startSpeed", "startLifetime", "spreadAngle", "gravityModifier",
//                    "startSize", "endSize", "startColor": [r, g, b, a], "endColor": [r, g, b, a]}}).
class ShellTemplates {
public:
    static constexpr const char* shellBuilder = "Shell";
    static constexpr const char* effectBuilder = "ShellEffect";
    static constexpr float defaultRadius = 0.1f;
    static constexpr float defaultMass = 10;

    // Registers both builders (once).
    static void registerBuilders();
};
