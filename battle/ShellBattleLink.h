#pragma once

#include "shells/ShellBattle.h"

class GameplayManager;
class TankController;

// The shells' view of the battle, on the battle manager's object: the manager's turn counter,
// ground cuts, tank lists and screen bounds, the camera shake, and the server requests through the
// battle's connection. `install` makes every fired shell a projectile of its kind.
class ShellBattleLink : public ShellBattle {
public:
    // The battle's critical-hit and damage-doubler effects.
    static constexpr const char* criticalHitVfx = "ShellEffects/CriticalHit";
    static constexpr const char* damageDoublerEffect = "ShellEffects/DamageDoubler";

    // Sets the tanks' launch hook (each fired shell gets its ShellScript, kind, shooter and muzzle
    // record, and the battle its link) and the doubler pickup's hooks (placed: the doubling on its
    // trigger; expired: it shrinks away).
    static void install();
    // The link on the manager's object, added when missing.
    static ShellBattleLink* of(GameplayManager& manager);

    int getRemainingTurnsCount() const override;
    bool isTutorial() const override;
    bool isTurboMode() const override;
    int eachTeamPlayerCount() const override;
    platform::Vector2 halfOfScreenSize() const override;
    bool checkIfEveryTanksShotIsFinished() const override;
    void stampGround(platform::Vector2 position, platform::Vector2 size) override;
    void addDestruction(platform::Vector2 position, platform::Vector2 size) override;
    void shellExploded(platform::Vector2 position, int radius) override;
    std::vector<ShellTank*> enemies() const override;
    std::vector<ShellTank*> teammates() const override;
    ShellTank* player() const override;
    ShellTank* tankOn(const platform::GameObject& object) const override;
    void shakeCamera(float magnitude, float roughness, float fadeInTime, float fadeOutTime) override;
    void showCriticalHitVfx(platform::Vector2 position, float seconds) override;
    void showDamageDoublerEffect(platform::Vector2 position, float seconds) override;
    void doSomeThingAfterConnected(std::function<void()> action) override;
    void sendTakenDailyMissionCriticalHit() override;
    void sendTakenDailyMissionDamageDoubler() override;

private:
    GameplayManager* manager() const;
};
