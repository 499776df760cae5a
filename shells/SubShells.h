#pragma once

#include "platform/core/Vector2.h"

#include <memory>
#include <string>

namespace platform {
class GameObject;
}
class AbsShell;
class ShellScript;
class ShellTank;

// What the splitting kinds share: their sub-shell kinds, named by asset, and the making of one
// sub-shell with its push.
class SubShells {
public:
    static constexpr const char* shellLayerName = "Shell";

    // The loaded shell asset of that name (sub-shells included), or null with an error line.
    static std::shared_ptr<AbsShell> find(const std::string& assetName);

    // A new projectile of `kind` at `position`, shot by `shooter`, pushed by a force added to its body.
    // It and its parent (when still there) are put on the shells' layer, whose members never touch
    // each other: sub-shells are born inside one another and inside their parent. Null when there is
    // no kind.
    static ShellScript* spawn(ShellScript* parent, const std::shared_ptr<AbsShell>& kind, platform::Vector2 position,
                              float rotation, ShellTank* shooter, platform::Vector2 force);
    // The same, given a velocity instead of a force.
    static ShellScript* spawnWithVelocity(ShellScript* parent, const std::shared_ptr<AbsShell>& kind,
                                          platform::Vector2 position, float rotation, ShellTank* shooter,
                                          platform::Vector2 velocity);
    // Puts the projectile on the shells' layer.
    static void keepApart(ShellScript& projectile);

    // An effect template at `position`, removed after `seconds` (kept when that is 0 or less).
    static platform::GameObject* effect(const std::string& path, platform::Vector2 position, float seconds);
};
