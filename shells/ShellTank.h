#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <string>

namespace platform {
class GameObject;
}

// A tank as the shells see it. The battle puts one on every tank object; the shells find it with
// `ShellTank::of` on a touched object (or its parent) and never see the battle's own classes.
class ShellTank : public platform::Component {
public:
    // The tank's player id (`tankModel.playerId`).
    virtual int playerId() const = 0;
    // The tank's team side (`tankModel.side`): 0 or less for the left team, above 0 for the right.
    virtual int side() const { return -1; }
    // The tank belongs to the local player's account.
    virtual bool isLocalPlayer() const = 0;
    virtual float health() const = 0;
    virtual float armor() const = 0;
    // Local damage, once per bullet id: a repeated id is ignored; the id is kept even for an amount of
    // zero or less.
    virtual void damage(float amount, bool showDamage, const std::string& bulletId) = 0;
    // The end-of-shot report: waits `turnChangeTime` seconds, marks the shot finished and has the
    // battle send its report for `turnThatShotHappened`.
    virtual void setTankShotIsFinished(bool finished, float turnChangeTime, int turnThatShotHappened) = 0;
    // Switches every collider of the tank's hit boxes (the splash rays pass through other tanks).
    virtual void enableHitColliders(bool enable) = 0;

    // Presentation; the default does nothing.
    virtual void playTankHitSound() {}
    virtual void playShellExplosionSound(const std::string& /*clip*/) {}
    // The tank's single shot channel.
    virtual void playTankShotSound(const std::string& /*clip*/) {}
    virtual bool isTankShotSoundPlaying() const { return false; }
    virtual void createDamageText(float /*amount*/) {}
    virtual void createDamageDoubler(const std::string& /*bulletId*/, platform::Vector2 /*position*/,
                                     float /*damageFactorOfDamageDoubler*/, float /*amount*/) {}

    // The shot animation with the muzzle effect (the kind's `shellShotVfx` at the cannon's mouth, or
    // the cannon's own effect when it has none), and the cannon's place.
    virtual void playTankShotAnimationAndCreateShotVfx(const std::string& /*shellShotVfx*/, bool /*createShotVfx*/,
                                                       bool /*playAnimation*/) {}
    virtual platform::Vector2 cannonPosition() const { return position(); }

    platform::Vector2 position() const;
    // The tank's tag: "Player", "Enemy" or "Teammate".
    const std::string& tankTag() const;

    // The tank on `object`, or null (the battle is asked, so a tank it knows always answers).
    static ShellTank* of(const platform::GameObject& object);
    // The tank on `object`, else on its parent, or null.
    static ShellTank* ofOrParent(const platform::GameObject& object);
};
