/*
 * Runs a projectile from creation to removal. `create` and `attach` give an object its kind and
 * shooter, and `start` later works out the damage factor and shot id, calls the kind's start-up
 * hook and launches the off-screen watcher. Each frame then turns the projectile along its
 * velocity and tests for rest, while contacts keep `isOnGround` and `collidingGameObject` current
 * for that test and reach the kind through `onHitAnything`. Removal ends in the kind's
 * `shellDestroyed` hook, unless the scene is ending.
 */
#include "shells/ShellScript.h"

#include "data/GameDetails.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellBattle.h"
#include "shells/ShellKind.h"
#include "shells/ShellKinds.h"
#include "shells/ShellTank.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int maxBulletRandom = 999'999'999;
// The body of a projectile whose kind names no template.
constexpr float plainShellRadius = 0.1f;
constexpr float plainShellMass = 10;

// Both ground tags let a projectile come to rest, but the inside-ground test accepts `groundTag`
// alone.
bool isGround(const platform::GameObject& o) {
    return o.compareTag(ShellScript::groundTag) || o.compareTag(ShellScript::indestructibleGroundTag);
}

bool isTankTag(const platform::GameObject& o) {
    return o.compareTag("Player") || o.compareTag("Enemy") || o.compareTag("Teammate");
}

} // namespace

ShellScript* ShellScript::create(const std::shared_ptr<AbsShell>& kind, platform::Vector2 position, float rotation,
                                 ShellTank* shooter) {
    platform::GameObject* object = nullptr;
    // The extension is added only to test that the file exists; `instantiate` takes the bare
    // template name. A null kind, an empty name, an absent file or a failed instantiation all lead
    // to the plain body below.
    if (kind && !kind->prefab.empty() && platform::Resources::filePath(kind->prefab + ".json"))
        object = platform::Resources::instantiate(kind->prefab, position);
    if (!object) {
        object = platform::GameObject::create(kind ? kind->shellName : std::string("Shell"));
        object->addComponent<platform::Rigidbody2D>()->setMass(plainShellMass);
        object->addComponent<platform::CircleCollider2D>()->setRadius(plainShellRadius);
    }
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    return attach(*object, kind, shooter);
}

ShellScript* ShellScript::attach(platform::GameObject& projectile, const std::shared_ptr<AbsShell>& kind,
                                 ShellTank* shooter) {
    // An object that already carries the component keeps it, so its other state survives and only
    // the kind and shooter are replaced.
    ShellScript* script = projectile.getComponent<ShellScript>();
    if (!script) script = projectile.addComponent<ShellScript>();
    script->setShell(kind);
    script->tankWhichMadeShot = shooter;
    return script;
}

void ShellScript::setShell(const std::shared_ptr<AbsShell>& kind) { shell = ShellKinds::behaviourOf(kind); }

ShellTank* ShellScript::getCollidingTankController() const {
    return collidingGameObject ? ShellTank::of(*collidingGameObject) : nullptr;
}

// Never ends by itself. Rewriting the velocity each frame cancels what gravity, forces or impacts
// did to it since the last one.
platform::Routine ShellScript::giveShellVelocity(platform::Vector2 velocity) {
    for (;;) {
        if (auto* b = body()) b->setVelocity(velocity);
        co_await platform::nextFrame();
    }
}

platform::Rigidbody2D* ShellScript::body() const { return getComponent<platform::Rigidbody2D>(); }

platform::Vector2 ShellScript::position() const { return transform().position(); }

void ShellScript::start() {
    ShellBattle* battle = ShellBattle::instance.get();
    // The hooks below need a kind. `onDestroy` also checks for one, so this removal calls no hook.
    if (!shell) {
        platform::Log::error("A projectile started without a shell kind; removed");
        platform::destroy(&gameObject());
        return;
    }
    const auto turns = [battle] { return battle ? battle->getRemainingTurnsCount() : 0; };
    turnThatShotHappened = turns();
    if (battle && battle->isTurboMode()) {
        const auto& turbo = ShellKind::gameDetails().turboModeData;
        const float f1 = turbo ? turbo->turboModeDamageFactor1VS1 : 1.0f;
        const float f2 = turbo ? turbo->turboModeDamageFactor2VS2 : 1.0f;
        // Teams of two take the second factor, any other size the first. Without turbo data both
        // are 1, which leaves damage unchanged.
        damageFactor = battle->eachTeamPlayerCount() == 2 ? f2 : f1;
    }
    const int shooterId = tankWhichMadeShot ? tankWhichMadeShot->playerId() : 0;
    // Turn count 7, kind 12, shooter 3 and random number 48213 give "7_12_3_48213". The random
    // part tells apart shells of one kind fired by one tank in the same turn; tanks ignore damage
    // under an id they have already seen.
    id = std::to_string(turns()) + "_" + std::to_string(shell->id) + "_" + std::to_string(shooterId) + "_" +
         std::to_string(platform::Random::shared().rangeInclusive(1, maxBulletRandom));
    shell->setDoNotChangeTurnInShellScript(*this);
    shell->resetTurnChangeTime();
    shell->onInstantiated(*this);
    // The kind's hook may have destroyed or deactivated the projectile, and then no watcher may be
    // started on it.
    if (!isAlive() || !gameObject().activeInHierarchy()) return;
    startRoutine(explodeIE());
    noNeedToSetRotation = shell->noNeedToSetRotation;
    // Comes after the template and `onInstantiated`, so a gravity scale set by either is replaced
    // by 1.
    if (auto* b = body()) b->setGravityScale(1);
}

void ShellScript::update() {
    setRotation();
    checkIfStoped();
}

void ShellScript::setRotation() {
    if (noNeedToSetRotation) return;
    auto* b = body();
    if (!b) return;
    const platform::Vector2 v = b->velocity();
    float angle = 0;
    // A motionless projectile gets angle 0, which also avoids dividing by zero. For velocity (3,
    // -4) the cosine is 3 / 5 = 0.6, the angle 53.13 and, as y is negative, the result -53.13
    // degrees. The clamp keeps rounding from pushing the cosine past 1, where `acos` gives NaN.
    if (v.x != 0 || v.y != 0) {
        // The unsigned angle to +x, negated below the axis.
        angle = std::acos(std::clamp(v.x / std::sqrt(v.x * v.x + v.y * v.y), -1.0f, 1.0f)) * 180.0f /
                std::numbers::pi_v<float>;
        if (v.y < 0) angle = -angle;
    }
    transform().setRotation(angle);
}

void ShellScript::checkIfStoped() {
    auto* b = body();
    if (!b) return;
    // Once set, the flag is not cleared in this class: the projectile is held still every frame
    // and `onStoped` is not called again.
    if (stoped) {
        b->setVelocity({0, 0});
        return;
    }
    const platform::Vector2 v = b->velocity();
    // Low speed alone is not enough, since a shell fired straight up is also nearly still at the
    // top of its flight.
    if (std::sqrt(v.x * v.x + v.y * v.y) < restSpeed && isOnGround) {
        stoped = true;
        if (shell) shell->onStoped(*this, collidingGameObject.get());
    }
}

bool ShellScript::isOutOfScreen() const {
    const ShellBattle* battle = ShellBattle::instance.get();
    if (!battle || !shell) return false;
    const platform::Vector2 half = battle->halfOfScreenSize();
    const platform::Vector2 p = position();
    // Assumes a view centred on the origin. With a half size of (10, 5) and a margin of 2, the
    // projectile is out when x is beyond 12 on either side, y is below -5 or y is above 40. The
    // tall upper limit lets high arcs come back down.
    return std::fabs(p.x) > half.x + shell->xOffsetForOutOfScreenDestroy || p.y < -half.y || p.y > 8 * half.y;
}

platform::Routine ShellScript::explodeIE() {
    for (;;) {
        if (isOutOfScreen()) {
            removeWithoutExplosion();
            co_return;
        }
        co_await platform::nextFrame();
    }
}

// Needs a kind; the watcher and the collision handler both check for one before calling.
void ShellScript::removeWithoutExplosion() {
    const ShellBattle* battle = ShellBattle::instance.get();
    if (battle && battle->checkIfEveryTanksShotIsFinished()) shell->zeroTurnChangeTimeTemp();
    shell->destroyShell(*this, 0);
}

bool ShellScript::hasShellPassedGroundCollider() const {
    const platform::Vector2 p = position();
    // All three rays must meet `groundTag` first; one miss or another tag means the projectile is
    // not buried. At (2, 1) they start from x 2, 2.15 and 1.85 at y 1.4 and reach up to y 21.4.
    for (const float dx : {0.0f, insideRaySpread, -insideRaySpread}) {
        const platform::RaycastHit2D hit =
            platform::Physics2D::raycast({p.x + dx, p.y + insideRayLift}, {0, 1}, insideRayLength, groundLayerMask);
        if (!hit || !hit.gameObject().compareTag(groundTag)) return false;
    }
    return true;
}

void ShellScript::onCollisionEnter2D(const platform::Collision2D& collision) {
    if (!shell || !collision.collider) return;
    platform::GameObject& other = collision.gameObject();
    if (isGround(other)) isOnGround = true;
    // Tested before the hit is forwarded, so a buried projectile is removed without
    // `onHitAnything` and its explosion.
    if (hasShellPassedGroundCollider()) {
        platform::Log::info(ShellKind::didNotDestroyedLog);
        removeWithoutExplosion();
        return;
    }
    collidingGameObject = &other;
    shell->onHitAnything(*this, &other, collision.collider);
}

// Sets the ground flag and touched object again while a contact lasts, because separating from one
// collider clears them even if another is still touched.
void ShellScript::onCollisionStay2D(const platform::Collision2D& collision) {
    if (!collision.collider) return;
    platform::GameObject& other = collision.gameObject();
    if (isGround(other)) isOnGround = true;
    collidingGameObject = &other;
}

void ShellScript::onCollisionExit2D(const platform::Collision2D& collision) {
    if (collision.collider && isGround(collision.gameObject())) isOnGround = false;
    collidingGameObject = nullptr;
}

// Trigger contacts count for tanks only, and leave `collidingGameObject` as it was.
void ShellScript::onTriggerEnter2D(platform::Collider2D& other) {
    if (!shell || !isTankTag(other.gameObject())) return;
    shell->onHitAnything(*this, &other.gameObject(), &other);
}

bool ShellScript::isUnloading() const {
    // A scene that is ending is no longer the active one.
    const ShellBattle* battle = ShellBattle::instance.get();
    return !battle || &gameObject().scene() != &platform::SceneManager::activeScene();
}

// Skipped while the scene is ending, so that the kind's hook does not act on a battle being torn
// down.
void ShellScript::onDestroy() {
    if (shell && !isUnloading()) shell->shellDestroyed(*this);
}
