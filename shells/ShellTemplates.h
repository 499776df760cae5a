#pragma once

namespace platform {
class GameObject;
}

// The layer of fired projectiles, shared by their templates ("layer": "Shell") and the shells that
// make sub-shells at run time.
class ShellTemplates {
public:
    static constexpr const char* shellLayerName = "Shell";

    // Puts a projectile on the "Shell" layer, whose objects never touch one another (sub-shells are born
    // inside one another, and two tanks' shells may be in flight at once).
    static void putOnShellLayer(platform::GameObject& object);
};
