/*
 * Plays a tank's sounds on audio sources that awake collects once from the tank and its first
 * child. Clips are loaded on first use and shared by all tanks, and the play methods fall back to
 * a default when given none. The engine sound is the one with state: fadingOut_ tells a source
 * that is fading away from one that is really running, since both report as playing.
 */
#include "battle/TankSoundController.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace {

// The tank's own sources, in template order.
enum Source { Shoot, Move, Hit, Unused, Explosion, Count };

// Padding the list up to count lets callers index it without checking its size.
std::vector<platform::AudioSource*> sourcesOf(platform::GameObject& o, size_t count) {
    auto sources = o.getComponents<platform::AudioSource>();
    while (sources.size() < count) sources.push_back(o.addComponent<platform::AudioSource>());
    return sources;
}

std::shared_ptr<platform::AudioClip> clipAt(std::string_view path) {
    return path.empty() ? nullptr : platform::AudioClip::load(path);
}

} // namespace

const TankSoundController::Clips& TankSoundController::clips() {
    // A static local is initialised once, at the first call, so later tanks reuse the loaded
    // clips.
    static const Clips shared = [] {
        using platform::AudioClip;
        Clips c;
        c.tankMoveForward = AudioClip::load("Sounds/tank_move_forward");
        c.tankMoveBackward = AudioClip::load("Sounds/tank_move_backward");
        c.defaultTankShot = AudioClip::load("Sounds/default_tank_shot");
        c.defaultShellExplode = AudioClip::load("Sounds/default_shell_explode");
        c.tankExplosion = c.defaultShellExplode;
        for (int i = 1; i <= 3; ++i) c.tankHits.push_back(AudioClip::load("Sounds/tank_hit_" + std::to_string(i)));
        return c;
    }();
    return shared;
}

void TankSoundController::awake() {
    const auto own = sourcesOf(gameObject(), Count);
    shootAudioSource = own[Shoot];
    moveAudioSource = own[Move];
    tankHitAudioSource = own[Hit];
    tankExplosionAudioSource = own[Explosion];
    if (!tankExplosionAudioSource->clip) tankExplosionAudioSource->clip = clips().tankExplosion;
    moveAudioSource->volume = moveVolume;
    moveAudioSource->loop = true;
    // The first child is the cannon. A tank without children gets an empty pool, so shell
    // explosions never take over its own shoot or engine source.
    platform::GameObject& pool = transform().getChild(0) ? transform().getChild(0)->gameObject() : gameObject();
    const auto poolSources = &pool == &gameObject() ? std::vector<platform::AudioSource*>{} : sourcesOf(pool, poolSize);
    for (int i = 0; i < poolSize; ++i)
        shellExplosionAudioSources[static_cast<size_t>(i)] =
            poolSources.empty() ? nullptr : poolSources[static_cast<size_t>(i)];
}

void TankSoundController::playTankShotSound(std::shared_ptr<platform::AudioClip> shootClip) {
    if (!shootAudioSource) return;
    shootAudioSource->clip = shootClip ? std::move(shootClip) : clips().defaultTankShot;
    shootAudioSource->play();
}

void TankSoundController::playTankShotSound(std::string_view shootClipPath) {
    playTankShotSound(clipAt(shootClipPath));
}

bool TankSoundController::isTankShotSoundPlaying() const { return shootAudioSource && shootAudioSource->isPlaying(); }

void TankSoundController::playOrPauseMoveSound(bool play, int forwardOrBackward) {
    platform::AudioSource* source = moveAudioSource.get();
    if (!source) return;
    if (play) {
        // Calls come on every frame of a drive, so a running engine is left alone, clip included.
        // A change of direction is heard because the drive's stop begins a fade-out first.
        if (source->isPlaying() && !fadingOut_) return;
        // The old fade has to go before the restart, or its completion would pause the engine just
        // started.
        platform::Tweens::kill(source);
        fadingOut_ = false;
        if (forwardOrBackward > 0) source->clip = clips().tankMoveForward;
        if (forwardOrBackward < 0) source->clip = clips().tankMoveBackward;
        source->volume = 0;
        source->play();
        platform::Tweening::volume(*source, moveFadeVolume, moveFadeTime);
        return;
    }
    if (!source->isPlaying() || fadingOut_) return;
    // Set before the fade starts, so repeated stop calls do not begin another one.
    fadingOut_ = true;
    platform::Tweening::volume(*source, 0, moveFadeTime)->onComplete([this] {
        fadingOut_ = false;
        if (moveAudioSource) moveAudioSource->pause();
    });
}

void TankSoundController::playShellExplosionSound(std::shared_ptr<platform::AudioClip> explosionClip) {
    platform::AudioSource* chosen = nullptr;
    for (const auto& s : shellExplosionAudioSources)
        if (s && !s->isPlaying()) {
            chosen = s.get();
            break;
        }
    // With all sources busy the first one is reused, cutting off its sound; without a pool it is
    // null and nothing plays.
    if (!chosen) chosen = shellExplosionAudioSources[0].get();
    if (!chosen) return;
    chosen->clip = explosionClip ? std::move(explosionClip) : clips().defaultShellExplode;
    chosen->play();
}

void TankSoundController::playShellExplosionSound(std::string_view explosionClipPath) {
    playShellExplosionSound(clipAt(explosionClipPath));
}

void TankSoundController::playTankHitSound() {
    const auto& hits = clips().tankHits;
    if (!tankHitAudioSource || hits.empty()) return;
    // The range includes its upper end, hence size - 1: three clips give 0 to 2.
    tankHitAudioSource->clip = hits[static_cast<size_t>(
        platform::Random::shared().rangeInclusive(0, static_cast<int>(hits.size()) - 1))];
    tankHitAudioSource->play();
}

void TankSoundController::playTankExplosion() {
    if (tankExplosionAudioSource) tankExplosionAudioSource->play();
}
