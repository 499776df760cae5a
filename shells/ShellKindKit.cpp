/*
 * Small helpers that the shell kinds call while a shot plays out, covering asset lookup, battle
 * routines, timed effects, sounds and object moves. They keep no state of their own and reach the
 * current battle or the resource holder afresh on each call. When that object or a template, clip
 * or child is absent, they return null or a default, or skip the step.
 */
#include "shells/ShellKindKit.h"

#include "data/GameResourcesHolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "shells/ShellBattle.h"
#include "shells/ShellTank.h"

std::shared_ptr<AbsShell> ShellKindKit::asset(const std::string& assetName) {
    if (assetName.empty() || !GameResourcesHolder::instance) return nullptr;
    return GameResourcesHolder::instance->getShellAsset(assetName);
}

// Without a battle the routine is dropped, so nothing may depend on its having run.
void ShellKindKit::runOnBattle(platform::Routine routine) {
    if (ShellBattle* battle = ShellBattle::instance.get()) battle->startRoutine(std::move(routine));
}

platform::Vector2 ShellKindKit::halfOfScreenSize() {
    const ShellBattle* battle = ShellBattle::instance.get();
    return battle ? battle->halfOfScreenSize() : platform::Vector2{};
}

// A positive lifetime schedules the removal at once, so a caller must not keep the raw pointer
// beyond it.
platform::GameObject* ShellKindKit::effect(const std::string& path, platform::Vector2 position, float lifetime) {
    if (path.empty()) return nullptr;
    platform::GameObject* object = platform::Resources::instantiate(path, position);
    if (!object) return nullptr;
    if (lifetime > 0) platform::destroy(object, lifetime);
    return object;
}

void ShellKindKit::playOnce(platform::GameObject& object, const std::string& clip) {
    // The clip is loaded before the source is added, so a missing clip leaves no idle component on
    // the object. Each successful call adds another source.
    auto loaded = clip.empty() ? nullptr : platform::AudioClip::load(clip);
    if (!loaded) return;
    auto* source = object.addComponent<platform::AudioSource>();
    if (const ShellBattle* battle = ShellBattle::instance.get()) source->outputAudioMixerGroup = battle->mixerGroup();
    source->clip = std::move(loaded);
    source->play();
}

void ShellKindKit::freeze(platform::GameObject& projectile) {
    if (auto* body = projectile.getComponent<platform::Rigidbody2D>()) {
        body->setVelocity({0, 0});
        body->setAngularVelocity(0);
        body->setConstraints(platform::RigidbodyConstraints2D::FreezeAll);
    }
    // The rotation is reset even when the object has no rigid body.
    projectile.transform().setRotation(0);
}

void ShellKindKit::showChild(platform::GameObject& object, int index) {
    platform::Transform* child = object.transform().getChild(index);
    if (!child) return;
    // The child is activated before its particle systems are collected and played.
    child->gameObject().setActive(true);
    for (auto* particles : child->gameObject().getComponentsInChildren<platform::ParticleSystem>()) particles->play(false);
}

void ShellKindKit::stopMarkerEffects(platform::GameObject& marker) {
    for (int i = 0; i < 2; ++i)
        if (platform::Transform* child = marker.transform().getChild(i))
            for (auto* particles : child->gameObject().getComponentsInChildren<platform::ParticleSystem>(true))
                particles->stop(false);
}

void ShellKindKit::moveX(platform::GameObject& object, float x, float duration, float delay,
                         std::function<void()> arrived) {
    platform::Transform* t = &object.transform();
    // The start is read now, not after the delay: an object at x 2 that drifts to 3 while waiting
    // still starts from 2. The y is read anew at each step, so vertical motion from elsewhere
    // survives.
    const float from = t->position().x;
    auto tween = platform::Tweens::value(
        from, x, duration, [t](float v) { t->setPosition({v, t->position().y}); }, &object);
    tween->setDelay(delay);
    if (arrived) tween->onComplete(std::move(arrived));
}

// Only the "Enemy" tag is compared, so two tanks with any other tags count as the same side.
bool ShellKindKit::opposite(const ShellTank& a, const ShellTank& shooter) {
    return (a.tankTag() == "Enemy") != (shooter.tankTag() == "Enemy");
}
