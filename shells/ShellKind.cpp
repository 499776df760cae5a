/*
 * Runs the default course of a projectile from its first contact to the report that its shot is
 * over. onHitAnything passes the first contact to explodeShell, which plays the sound, starts
 * explodeShellIE on the battle, shakes the camera, shows the effect and removes the projectile.
 * The delayed damage and crater work from values and Refs handed over beforehand, as the
 * projectile may be gone by then. shellDestroyed reports the end of the shot unless the
 * projectile's flag holds it back.
 */
#include "shells/ShellKind.h"

#include "data/GameDetails.h"
#include "data/GameResourcesHolder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/CircleCollider2D.h"
#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <functional>

// Falls back to default-built details when there is no holder, so callers get a usable reference
// either way.
const GameDetails& ShellKind::gameDetails() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

void ShellKind::onInstantiated(ShellScript& /*createdShell*/) {}

void ShellKind::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                              platform::Collider2D* collider2D) {
    // A projectile can touch several colliders before it is removed; only the first contact may
    // explode it.
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    explodeShell(createdShell, collision, collider2D, true);
}

void ShellKind::onStoped(ShellScript& /*createdShell*/, platform::GameObject* /*collidingGameObject*/) {}

void ShellKind::shellDestroyed(ShellScript& createdShell) {
    if (createdShell.doNotChangeTurnOnDestroy) return;
    setTankShotIsFinished(createdShell.tankWhichMadeShot.get(), createdShell.turnThatShotHappened);
}

void ShellKind::explodeShell(ShellScript& createdShell, platform::GameObject* collision,
                             platform::Collider2D* collider2D, bool playExplodeSfx) {
    if (playExplodeSfx && createdShell.tankWhichMadeShot)
        createdShell.tankWhichMadeShot->playShellExplosionSound(explodeSfx);
    const platform::Vector2 position = createdShell.position();
    // Run on the battle because the projectile is removed below, which would end a routine of its
    // own. Without a battle there is no damage or crater, yet the effect and the removal still
    // happen. The damage factor is passed by value, fixed at the moment of impact.
    if (ShellBattle* battle = ShellBattle::instance.get())
        battle->startRoutine(explodeShellIE(&createdShell, position, collision, createdShell.damageFactor, collider2D));
    shakeCamera();
    // An effect whose template file is not found is skipped. With a hitVfxTime of 0 or less no
    // timed removal is set.
    if (createdShell.showHitVfx && !hitVfx.empty() && platform::Resources::filePath(hitVfx + ".json")) {
        if (platform::GameObject* effect = platform::Resources::instantiate(hitVfx, position + hitVfxOffset))
            if (hitVfxTime > 0) platform::destroy(effect, hitVfxTime);
    }
    destroyShell(createdShell, 0);
}

platform::Routine ShellKind::explodeShellIE(platform::Ref<ShellScript> createdShell,
                                            platform::Vector2 createdShellPosition,
                                            platform::Ref<platform::GameObject> collision,
                                            float damageFactorOfDamageDoubler,
                                            platform::Ref<platform::Collider2D> collider2D) {
    // The projectile is gone by the end of this frame: keep what the damage needs now.
    const std::string bulletId = createdShell ? createdShell->id : std::string();
    const platform::Ref<ShellTank> shooter = createdShell ? createdShell->tankWhichMadeShot : platform::Ref<ShellTank>();
    platform::Ref<ShellTank> colliding;
    // Must be asked before the wait, while the projectile can still tell which tank it touches.
    if (needsToCheckCollidingGameObjectWhenExploding && createdShell)
        colliding = createdShell->getCollidingTankController();
    co_await platform::seconds(groundDeformingDelay);

    // Damage uses the point of impact; only the crater is lowered afterwards. The Refs are read
    // after the wait, so whatever vanished meanwhile arrives as null.
    damageTank(shooter.get(), bulletId, colliding.get(), collision.get(), createdShellPosition,
               damageFactorOfDamageDoubler, collider2D.get(), 1);
    platform::Vector2 position = createdShellPosition;
    if (collision && (collision->compareTag("Enemy") || collision->compareTag("Player") ||
                      collision->compareTag("Teammate")))
        if (auto* circle = collision->getComponent<platform::CircleCollider2D>())
            position.y -= circle->radius() * stampingYOffsetOnTargetHit;
    stampGround(position, deformerSize);
    if (ShellBattle* battle = ShellBattle::instance.get()) battle->shellExploded(position, 1);
}

void ShellKind::stampGround(platform::Vector2 position, platform::Vector2 size) {
    ShellBattle* battle = ShellBattle::instance.get();
    if (!battle) return;
    const platform::Vector2 centre{position.x, position.y - stampingYOffset};
    battle->stampGround(centre, size);
    // Must get the same centre and size as the cut above, or the reported ground would differ from
    // the one on screen.
    battle->addDestruction(centre, size);
}

namespace {

// Depth first, the root included.
void collectTagged(platform::GameObject& root, const char* tag, std::vector<platform::GameObject*>& out) {
    if (root.compareTag(tag)) out.push_back(&root);
    for (platform::Transform* child : root.transform().children()) collectTagged(child->gameObject(), tag, out);
}

} // namespace

// Tagged parts are handled before the root: some go at once even if the root is given a delay,
// others are detached to outlast it.
void ShellKind::destroyShell(ShellScript& createdShell, float delay) {
    platform::GameObject& root = createdShell.gameObject();
    std::vector<platform::GameObject*> doomed;
    collectTagged(root, destroyOnExplodeTag, doomed);
    for (platform::GameObject* o : doomed) platform::destroy(o);
    // Gathered in full first, so that no parent changes while the tree is being walked.
    std::vector<platform::GameObject*> spared;
    collectTagged(root, spareOnExplodeTag, spared);
    for (platform::GameObject* o : spared) {
        // A part still attached would be destroyed along with the root. The root itself has
        // nothing to be detached from.
        if (o != &root) o->transform().setParent(nullptr, true);
        platform::destroy(o, spareOnExplodeLife);
    }
    platform::destroy(&root, delay);
}

void ShellKind::setTankShotIsFinished(ShellTank* tankWhichMadeShot, int turnThatShotHappened) {
    // Without a shooter there is nobody to report for, and the call does nothing.
    if (tankWhichMadeShot) tankWhichMadeShot->setTankShotIsFinished(true, turnChangeTimeTemp, turnThatShotHappened);
}

void ShellKind::setDoNotChangeTurnInShellScript(ShellScript& createdShell) {
    // shellDestroyed reads the projectile's copy, not the kind's field, so a single shot can be
    // changed later, as MuzzleVolley does with its last one.
    createdShell.doNotChangeTurnOnDestroy = doNotChangeTurnOnDestroy;
}

void ShellKind::shakeCamera() { shakeCamera(cameraShakeAmount, cameraShakeTime); }

void ShellKind::shakeCamera(float shakeAmount, float shakeTime) {
    if (ShellBattle* battle = ShellBattle::instance.get())
        battle->shakeCamera(shakeAmount, shakeRoughness, shakeFadeIn, shakeTime);
}

void ShellKind::setSubShellsDamageDoubler(ShellScript& createdShell, ShellScript* subShell) {
    // Assigned, not multiplied: a parent at 2 sets the sub-shell to 2 even if it already had 2. A
    // parent at 1 or less leaves the sub-shell's own factor alone.
    if (subShell && createdShell.damageFactor > 1) subShell->damageFactor = createdShell.damageFactor;
}

// The same rule for callers that hold only the factor and the new object, for instance after the
// parent is gone. An object without a ShellScript is left as it is.
void ShellKind::setSubShellsDamageDoubler(float damageF, platform::GameObject* subShell) {
    if (damageF <= 1 || !subShell) return;
    if (auto* script = subShell->getComponent<ShellScript>()) script->damageFactor = damageF;
}

void ShellKind::addAudioSourceToShell(ShellScript* createdShell, const std::string& clip, bool loop) {
    if (!createdShell || clip.empty()) return;
    auto* source = createdShell->gameObject().addComponent<platform::AudioSource>();
    // When the clip cannot be set, the source stays on the projectile but is never played from
    // here.
    if (!source->setClip(clip)) return;
    // Set before playing, so the sound is routed through the battle's group from its start.
    if (ShellBattle* battle = ShellBattle::instance.get()) source->outputAudioMixerGroup = battle->mixerGroup();
    source->loop = loop;
    source->playOnAwake = false;
    source->play();
}
