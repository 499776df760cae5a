#pragma once

#include "platform/core/Component.h"

namespace platform {
class GameObject;
}

// The mirroring of a right-hand tank whose presentation does none of its own, so it faces left: its
// sprites are flipped on x, and the muzzle point moves to the other end of the cannon and is mirrored
// with its children, so the cannon (turned by the aim plus 180 degrees on that side) and its shots
// point left. The component marks a mirrored tank; mirroring runs once per tank.
class TankMirror : public platform::Component {
public:
    static void flip(platform::GameObject& tank);
    static bool isFlipped(const platform::GameObject& tank);
};
