#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class AbsShell;
class ShellKind;
class ShellScript;
class ShellTank;

// A row of shots from the muzzle of one fired projectile, run on the battle: each shot has the kind's
// shot sound, the tank's shot animation and muzzle effect, a name from the shot kind and a push. One
// frame after the last shot (its start-up has then copied its kind's flag) that shot becomes the
// reporting projectile, or, when it is already gone (or the shot kind is missing, so that there is
// none), the volley reports the end of the shot itself.
class MuzzleVolley {
public:
    std::shared_ptr<ShellKind> kind;
    std::shared_ptr<AbsShell> shotKind;
    platform::Ref<ShellTank> tank;
    platform::Vector2 muzzle;
    float rotation = 0;
    platform::Vector2 forceVector;
    int turn = 0;
    int count = 0;
    // The first shot one frame after the start instead of at once.
    bool firstAfterAFrame = false;
    float spacing = 0;
    // Extra push of shot i: (v x d, v) with v the entry i modulo the length; none when empty.
    std::vector<int> extraPushes;

    // The muzzle record, shooter and turn of the fired projectile (read before it goes).
    static MuzzleVolley of(const ShellScript& fired);
    // The volley of `count` shots of the asset named `shotKind` in place of the fired projectile,
    // which is removed at once.
    static void replace(ShellScript& fired, const std::string& shotKind, int count, float spacing,
                        bool firstAfterAFrame, std::vector<int> extraPushes = {});
    // The push of shot i.
    platform::Vector2 push(int i) const;
    static platform::Routine run(MuzzleVolley volley);
};
