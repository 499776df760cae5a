#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class AudioMixerGroup;
}
class ShellTank;

// The battle as the shells see it. The battle scene puts one on its manager's object and registers it
// as `instance`; shell routines that must outlive a projectile run on it (they end with the battle).
// Every query answers safely when the battle has nothing to say (no tanks, no ground).
class ShellBattle : public platform::Component {
public:
    static platform::Ref<ShellBattle> instance;

    // The remaining-turns counter (the turn a shot is filed under).
    virtual int getRemainingTurnsCount() const = 0;
    virtual bool isTutorial() const = 0;
    virtual bool isTurboMode() const = 0;
    // Tanks a team in this match (1 or 2).
    virtual int eachTeamPlayerCount() const = 0;
    // The world position of the screen's top-right corner after the camera fit.
    virtual platform::Vector2 halfOfScreenSize() const = 0;
    // Every shot of the current turn has already been reported finished.
    virtual bool checkIfEveryTanksShotIsFinished() const = 0;

    // Cuts the ground (an ellipse of `size` centred at `position`), filed under the current turn.
    virtual void stampGround(platform::Vector2 position, platform::Vector2 size) = 0;
    // Records a cut for the end-of-shot report and the broadcast.
    virtual void addDestruction(platform::Vector2 position, platform::Vector2 size) = 0;
    // The map's scenery reacts to an explosion.
    virtual void shellExploded(platform::Vector2 /*position*/, int /*radius*/) {}

    // The tanks of the battle, as lists of the shells' view (missing tanks left out).
    virtual std::vector<ShellTank*> enemies() const = 0;
    virtual std::vector<ShellTank*> teammates() const = 0;
    // The local player's tank, or null.
    virtual ShellTank* player() const = 0;
    std::vector<ShellTank*> allTanks() const;

    // Effects.
    virtual void shakeCamera(float magnitude, float roughness, float fadeInTime, float fadeOutTime) = 0;
    virtual void showCriticalHitVfx(platform::Vector2 /*position*/, float /*seconds*/) {}
    virtual void showDamageDoublerEffect(platform::Vector2 /*position*/, float /*seconds*/) {}
    // The battle's mixer group for shell sounds; null plays on the default group.
    virtual platform::AudioMixerGroup* mixerGroup() const { return nullptr; }

    // Requests to the server: run once the connection is up (at once when it is).
    virtual void doSomeThingAfterConnected(std::function<void()> action) = 0;
    virtual void sendTakenDailyMissionCriticalHit() = 0;
    virtual void sendTakenDailyMissionDamageDoubler() = 0;

    // Once-a-battle mission flags (a new battle starts with both cleared).
    bool takenCriticalHit = false;
    bool takenDamageDoubler = false;

protected:
    void awake() override;
    void onDestroy() override;
};
