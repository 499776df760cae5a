/*
 * Adapts one tank's controller to what shells need: identity, health, damage, hit boxes and
 * sounds. State stays in TankController, which is looked up on each call, and a missing controller
 * gives zeros or does nothing. Sounds prefer the tank's TankSoundController. Without one, the link
 * creates its own audio sources on first use, one for hits and explosions and another for the
 * shot.
 */
#include "battle/ShellTankLink.h"

#include "battle/TankController.h"
#include "battle/TankSoundController.h"
#include "battle/TankView.h"
#include "data/PlayerPropsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"

ShellTankLink* ShellTankLink::of(TankController& tank) {
    platform::GameObject& object = tank.gameObject();
    if (auto* link = object.getComponent<ShellTankLink>()) return link;
    return object.addComponent<ShellTankLink>();
}

TankController* ShellTankLink::controller() const { return getComponent<TankController>(); }

int ShellTankLink::playerId() const {
    const TankController* c = controller();
    return c ? c->tankModel.playerId : 0;
}

bool ShellTankLink::isLocalPlayer() const {
    // Compares ids, so it also works for tanks that do not carry the player's tag.
    return PlayerPropsManager::instance && PlayerPropsManager::instance->getPlayer().id == playerId();
}

float ShellTankLink::health() const {
    const TankController* c = controller();
    return c ? c->getHealth() : 0;
}

float ShellTankLink::armor() const {
    const TankController* c = controller();
    return c ? c->getArmor() : 0;
}

void ShellTankLink::damage(float amount, bool showDamage, const std::string& bulletId) {
    // The bullet id goes along because the controller uses it to ignore a second hit from the same
    // shell.
    if (TankController* c = controller()) c->damage(amount, showDamage, bulletId);
}

void ShellTankLink::setTankShotIsFinished(bool finished, float turnChangeTime, int turnThatShotHappened) {
    if (TankController* c = controller()) c->setTankShotIsFinished(finished, turnChangeTime, turnThatShotHappened);
}

// Looks only at direct children on the hit-box layer, so colliders on the tank's own object keep
// their state. The change lasts until the opposite call.
void ShellTankLink::enableHitColliders(bool enable) {
    // Every hit box of the tank, the critical spot with it: any of them would stop a splash ray.
    for (platform::Transform* child : transform().children())
        if (child->gameObject().layer == platform::LayerMask::TankHitBox)
            for (auto* collider : child->gameObject().getComponents<platform::Collider2D>()) collider->setEnabled(enable);
}

TankSoundController* ShellTankLink::sounds() const {
    const TankController* c = controller();
    // The controller fills this field in its start. Before that, the component lookup below can
    // still find the sound controller.
    if (c && c->tankSoundController) return c->tankSoundController.get();
    return getComponent<TankSoundController>();
}

void ShellTankLink::playTankHitSound() {
    if (TankSoundController* s = sounds())
        s->playTankHitSound();
    else
        playOnce(tankHitSound);
}

void ShellTankLink::playShellExplosionSound(const std::string& clip) {
    if (clip.empty()) return;
    if (TankSoundController* s = sounds())
        s->playShellExplosionSound(clip);
    else
        playOnce(clip);
}

void ShellTankLink::playOnce(const std::string& clip) {
    if (clip.empty()) return;
    // The source is added the first time it is needed and then kept. One-shots can overlap on it,
    // so a hit does not cut off an explosion.
    if (!sounds_) sounds_ = gameObject().addComponent<platform::AudioSource>();
    if (auto loaded = platform::AudioClip::load(clip)) sounds_->playOneShot(std::move(loaded));
}

int ShellTankLink::side() const {
    const TankController* c = controller();
    return c ? c->tankModel.side : 0;
}

void ShellTankLink::playTankShotAnimationAndCreateShotVfx(const std::string& shellShotVfx, bool createShotVfx,
                                                         bool playAnimation) {
    if (TankController* c = controller()) c->playTankShotAnimationAndCreateShotVfx(shellShotVfx, createShotVfx, playAnimation);
}

platform::Vector2 ShellTankLink::cannonPosition() const {
    const TankController* c = controller();
    const platform::Transform* cannon = c ? c->getCannon() : nullptr;
    // A tank without a cannon answers with its own position, so callers get a usable point.
    return cannon ? cannon->position() : position();
}

void ShellTankLink::createDamageDoubler(const std::string& bulletId, platform::Vector2 position,
                                        float damageFactorOfDamageDoubler, float amount) {
    // The pickup is made by the view, so a tank without one creates nothing.
    if (TankController* c = controller())
        if (TankView* v = c->view()) v->createDamageDoubler(bulletId, position, damageFactorOfDamageDoubler, amount);
}

void ShellTankLink::playTankShotSound(const std::string& clip) {
    if (clip.empty()) return;
    // Must choose the same route as isTankShotSoundPlaying, or the shot would play on one channel
    // while the other is asked about it.
    if (TankController* c = controller(); c && c->tankSoundController) {
        c->tankSoundController->playTankShotSound(clip);
        return;
    }
    // Shots have a source apart from `sounds_`, so a hit or explosion still ringing is not
    // mistaken for the shot.
    if (!shotChannel_) shotChannel_ = gameObject().addComponent<platform::AudioSource>();
    // Play is called only if the clip was accepted, so a failed load does not start the channel.
    if (shotChannel_->setClip(clip)) shotChannel_->play();
}

bool ShellTankLink::isTankShotSoundPlaying() const {
    if (TankController* c = controller(); c && c->tankSoundController) return c->tankSoundController->isTankShotSoundPlaying();
    return shotChannel_ && shotChannel_->isPlaying();
}
