#pragma once

#include "data/AbsShell.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"
#include "shells/DamageType.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Collider2D;
class GameObject;
class Transform;
} // namespace platform
class GameDetails;
class ShellScript;
class ShellTank;

// The behaviour of a shell kind: the asset's data (AbsShell) with the four hooks that the kinds
// override and the shared operations they call. One instance per kind asset, shared by every
// projectile of the kind; fields written here hold for every later projectile of the kind.
// A kind class registers itself by name (`AbsShell::registerKind`, see ShellKinds).
class ShellKind : public AbsShell {
public:
    // Console texts.
    static constexpr const char* didNotDestroyedLog = "did not destroyed";
    static constexpr const char* sendCriticalHitLog = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>SendCriticalHit";
    static constexpr const char* criticalHitColliderName = "CriticalHitCollider";
    static constexpr const char* destroyOnExplodeTag = "DestroyOnExplode";
    static constexpr const char* spareOnExplodeTag = "SpareOnExplode";
    static constexpr float spareOnExplodeLife = 3;
    static constexpr float criticalHitVfxTime = 4;
    static constexpr float shakeRoughness = 8;
    static constexpr float shakeFadeIn = 0.25f;
    static constexpr float splashRayLength = 50;
    static constexpr int tankHitBoxLayerMask = 4096;
    static constexpr float missedSplashDistance = 500;
    // Tutorial factors: enemies take triple damage from turn 16 on down, the player half.
    static constexpr int tutorialEnemyFactorTurn = 16;
    static constexpr float tutorialEnemyFactor = 3;
    static constexpr float tutorialPlayerFactor = 0.5f;
    // Damage of a sub-shell whose parent has no row in the weapons table.
    static constexpr float missingWeaponDamage = 2;

    // --- hooks, in slot order ---
    // At the projectile's start-up (after its bullet id, report flag and wait are set). Base: nothing.
    virtual void onInstantiated(ShellScript& createdShell);
    // At every contact (collision or tank trigger): the touched object and collider. Base: the first
    // contact explodes the projectile with sound (`hitSomething` latches).
    virtual void onHitAnything(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D);
    // Once, when the projectile comes to rest on the ground. Base: nothing.
    virtual void onStoped(ShellScript& createdShell, platform::GameObject* collidingGameObject);
    // When the projectile's object is destroyed, whatever removed it. Base: the end-of-shot report
    // unless the projectile's `doNotChangeTurnOnDestroy` is set.
    virtual void shellDestroyed(ShellScript& createdShell);

    // --- shared operations ---
    // The explosion: sound, delayed damage and crater on the battle, camera shake, hit effect, and
    // the projectile's removal.
    void explodeShell(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D,
                      bool playExplodeSfx);
    // The delayed part of an explosion; run on the battle so it outlives the projectile.
    platform::Routine explodeShellIE(platform::Ref<ShellScript> createdShell, platform::Vector2 createdShellPosition,
                                     platform::Ref<platform::GameObject> collision, float damageFactorOfDamageDoubler,
                                     platform::Ref<platform::Collider2D> collider2D);
    // Direct hit on the touched tank, then the splash over every tank.
    void damageTank(ShellTank* tankWhichMadeShot, const std::string& bulletId, ShellTank* collidingTankController,
                    platform::GameObject* collision, platform::Vector2 createdShellPosition,
                    float damageFactorOfDamageDoubler, platform::Collider2D* collider2D, float damageFactor);
    // Distance-scaled splash over a list of tanks.
    void damageTanks(const std::string& bulletId, const std::vector<ShellTank*>& tanks,
                     platform::Vector2 createdShellPosition, float damageFactorOfDamageDoubler);
    // The splash distance from `from` to `tank`: the ray's hit distance on the tank's hit box, else 500.
    float splashDistance(platform::Vector2 from, ShellTank& tank) const;
    // Crater at (x, y - stampingYOffset) of `deformerSize`, cut and recorded.
    void stampGround(platform::Vector2 position, platform::Vector2 deformerSize);
    // Removes the projectile after `delay` (its "DestroyOnExplode" parts at once, "SpareOnExplode"
    // parts set free and removed 3 s later).
    void destroyShell(ShellScript& createdShell, float delay);
    // The report on the shooter, waiting the kind's current `turnChangeTimeTemp`.
    void setTankShotIsFinished(ShellTank* tankWhichMadeShot, int turnThatShotHappened);
    void setDoNotChangeTurnInShellScript(ShellScript& createdShell);
    void resetTurnChangeTime() { turnChangeTimeTemp = turnChangeTime; }
    void zeroTurnChangeTimeTemp() { turnChangeTimeTemp = 0; }
    void shakeCamera();
    void shakeCamera(float shakeAmount, float shakeTime);
    // Hands a parent's doubled factor (above 1) on to a sub-shell.
    void setSubShellsDamageDoubler(ShellScript& createdShell, ShellScript* subShell);
    void setSubShellsDamageDoubler(float damageF, platform::GameObject* subShell);
    // Plays `clip` on a new audio source on the projectile (battle mixer group).
    void addAudioSourceToShell(ShellScript* createdShell, const std::string& clip, bool loop);
    // The weapons table's damage of that column for `id`; 2 when no row has the id.
    static float getShellDamage(int id, DamageType damageType);
    float getShellDamage(DamageType damageType) const { return getShellDamage(id, damageType); }
    // Before spawning sub-shells: the sub-shell asset takes this kind's column damage and range.
    void setUpSubShellDamage(AbsShell& subShell, DamageType damageType) const;

    // The configuration in use (its defaults before the server's arrives).
    static const GameDetails& gameDetails();
    // Side factors of a direct hit and a splash.
    static float enemyFactor();
    static float playerFactor();

    // The shell kind whose projectiles a damage doubler never doubles.
    static constexpr int undoubledShellId = 32;
};
