#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}
class AbsShell;
class ShellTank;

// What the volley, strike and sky kinds share: kind assets by name, the battle's routines and screen
// corner, effects shown for a while, landing markers and timed moves of their vehicles.
class ShellKindKit {
public:
    // The loaded kind asset with that asset name ("SubShell_Bullet"), or null.
    static std::shared_ptr<AbsShell> asset(const std::string& assetName);
    // Runs the routine on the battle, so that it outlives the projectile that started it.
    static void runOnBattle(platform::Routine routine);
    // The world position of the screen's top-right corner after the camera fit.
    static platform::Vector2 halfOfScreenSize();
    // An effect from its template at the point, removed after `lifetime` seconds (kept when 0 or less).
    static platform::GameObject* effect(const std::string& path, platform::Vector2 position, float lifetime);
    // Plays the clip once from a sound source of the object's own.
    static void playOnce(platform::GameObject& object, const std::string& clip);
    // Holds the projectile where it is: no velocity, no rotation, every constraint frozen.
    static void freeze(platform::GameObject& projectile);
    // Switches the child on and plays its particle effects.
    static void showChild(platform::GameObject& object, int index);
    // Stops the particle effects of the first two children (a marker's smoke and beacon).
    static void stopMarkerEffects(platform::GameObject& marker);
    // Moves the object along x to `x` in `duration` seconds after `delay`; `arrived` runs at the end.
    static void moveX(platform::GameObject& object, float x, float duration, float delay,
                      std::function<void()> arrived);
    // The tanks of the side opposite `shooter`: "Enemy" tanks face the player's side.
    static bool opposite(const ShellTank& a, const ShellTank& shooter);
    // -1 when the push points left, else +1: the sign of the kinds' sideways extra push.
    static float side(platform::Vector2 force) { return force.x < 0 ? -1.0f : 1.0f; }
    // Entry i modulo the length (0 for none).
    template <class T>
    static T pick(const std::vector<T>& values, int i) {
        return values.empty() ? T{} : values[static_cast<size_t>(i) % values.size()];
    }
};
