#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"
#include "shells/ShellHelper.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Collider2D;
class Rigidbody2D;
class Transform;
} // namespace platform
class AbsShell;
class ShellKind;
class ShellTank;

// The component on every projectile: the per-projectile state, the start-up, the per-frame facing
// and rest test, the off-screen watcher and the contacts, each forwarded to the kind's hooks.
// Whoever creates a projectile sets `shell` and `tankWhichMadeShot` in the creating frame (before
// the start-up, which runs one frame later).
class ShellScript : public platform::Component, public platform::CollisionHandler2D {
public:
    static constexpr const char* groundTag = "Ground";
    static constexpr const char* indestructibleGroundTag = "IndestructibleGround";
    static constexpr int groundLayerMask = 512;
    static constexpr float restSpeed = 0.1f;
    // The inside-ground test: rays straight up from 0.4 above the projectile, 0.15 apart, length 20.
    static constexpr float insideRayLift = 0.4f;
    static constexpr float insideRaySpread = 0.15f;
    static constexpr float insideRayLength = 20;

    std::string id;
    // The kind. Set it with `setShell` (which resolves the behaviour of the asset).
    std::shared_ptr<ShellKind> shell;
    bool hitSomething = false;
    int intHelper1 = 0;
    int intHelper2 = 0;
    platform::Vector2 vector2Helper1;
    platform::Vector2 vector2Helper2;
    platform::Vector2 vector3Helper1;
    float floatHelper1 = 0;
    bool boolHelper = false;
    float damageFactor = 1;
    bool showHitVfx = true;
    bool noNeedToSetRotation = false;
    bool doNotChangeTurnOnDestroy = false;
    std::optional<ShellHelper> shellHelper;
    bool stoped = false;
    bool isOnGround = false;
    // The object touched now (none after separation).
    platform::Ref<platform::GameObject> collidingGameObject;
    platform::Ref<ShellTank> tankWhichMadeShot;
    int tutorialDotsCounter = 2;
    int turnThatShotHappened = 0;
    bool isDoubledByDamageDoubler = false;

    // Makes a projectile of `kind` at `position` (the kind's template, or a plain body when it has
    // none), with this component, its kind and its shooter set. Its start-up runs next frame.
    static ShellScript* create(const std::shared_ptr<AbsShell>& kind, platform::Vector2 position, float rotation,
                               ShellTank* shooter);
    // Puts this component on a projectile object made elsewhere (the fired shell).
    static ShellScript* attach(platform::GameObject& projectile, const std::shared_ptr<AbsShell>& kind,
                               ShellTank* shooter);

    // Sets the kind; an asset of an unregistered kind behaves as the plain shell.
    void setShell(const std::shared_ptr<AbsShell>& kind);

    // The tank on `collidingGameObject`, null when nothing is touched.
    ShellTank* getCollidingTankController() const;
    bool getIsOnGround() const { return isOnGround; }
    // Sets the projectile's velocity every frame while it runs.
    platform::Routine giveShellVelocity(platform::Vector2 velocity);

    platform::Rigidbody2D* body() const;
    platform::Vector2 position() const;

    // The inside-ground test at the projectile's position.
    bool hasShellPassedGroundCollider() const;
    // Off-screen now (the watcher's test).
    bool isOutOfScreen() const;
    // Removal without explosion (off screen, inside the ground): the kind's wait is zeroed first
    // when every shot of the turn is already finished.
    void removeWithoutExplosion();

    void onCollisionEnter2D(const platform::Collision2D& collision) override;
    void onCollisionStay2D(const platform::Collision2D& collision) override;
    void onCollisionExit2D(const platform::Collision2D& collision) override;
    void onTriggerEnter2D(platform::Collider2D& other) override;

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    platform::Routine explodeIE();
    void setRotation();
    void checkIfStoped();
    bool isUnloading() const;
};
