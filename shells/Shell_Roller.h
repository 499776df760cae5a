#pragma once

#include "data/JsonRecord.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Rolls along the ground surface for 2 s from its first contact, then explodes; a tank met at any
// time makes it explode at once. It never explodes twice (`boolHelper` marks the explosion).
class Shell_Roller : public ShellKind {
public:
    static constexpr float rollTime = 2;
    // The image's spin, degrees a second before the side factors.
    static constexpr float spinRate = -700;
    static constexpr float probeStep = 0.02f;
    static constexpr float groundRayTop = 10;
    static constexpr float groundRayLength = 50;
    static constexpr float snapRadius = 0.15f;
    static constexpr float snapDistance = 0.15f;
    static constexpr float snapMaxDistance = 100;
    static constexpr float smokeLife = 2;
    static constexpr const char* smokeChildName = "Smoke";
    static constexpr const char* noGroundLog = "Else";

    // Roll direction factor, -1 or +1, times the shooter's side.
    int side = 1;
    std::string rollingClip;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The shooter's team side: -1 for the left team (or no shooter), +1 for the right.
    static int shooterSide(const ShellScript& createdShell);
    // One frame of the roll: the projectile follows the ground below a probe just ahead of it by
    // `step` units. `firstFrame` is the roll's first-frame flag.
    void rollStep(ShellScript& createdShell, float step, bool& firstFrame) const;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("side", &Shell_Roller::side),
            JsonRecord::field("rollingClip", &Shell_Roller::rollingClip));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

    // The spin of the image relative to the Roller's.
    virtual float spinFactor() const { return 1; }
    // The length of one frame's move along the surface.
    virtual float rollStepLength() const;
    // A tank met: the Roller's plain explosion.
    virtual void explodeOnTank(ShellScript& createdShell, platform::GameObject* collision,
                               platform::Collider2D* collider2D);
    // The first ground contact: the roll starts.
    virtual void startRolling(ShellScript& createdShell, platform::GameObject* collision,
                              platform::Collider2D* collider2D);
    // The roll's end.
    virtual void rollEnded(ShellScript& createdShell, platform::GameObject* collision,
                           platform::Collider2D* collider2D);

    // Stops the "Smoke" child's particles and removes it 2 s later.
    static void unparentSmoke(ShellScript& createdShell);

    platform::Routine rotateRollerImageIE(platform::Ref<ShellScript> createdShell);
    platform::Routine rollIE(platform::Ref<ShellScript> createdShell, platform::Ref<platform::GameObject> collision,
                             platform::Ref<platform::Collider2D> collider2D);
};
