/*
 * Loads the shared clips once and plays some of them through the object's own audio sources. Awake
 * fills the clips and makes sure there are two sources, then start keeps the second as the
 * match-found source. The order of the sources matters, because the code tells them apart by
 * position only.
 */
#include "services/SfxHolder.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"

#include <string>

platform::Ref<SfxHolder> SfxHolder::instance;

void SfxHolder::awake() {
    // A copy that fails to register loads nothing and adds no sources.
    if (!platform::registerLongLived(this, instance)) return;
    using platform::AudioClip;
    tankMoveForward = AudioClip::load("Sounds/tank_move_forward");
    tankMoveBackward = AudioClip::load("Sounds/tank_move_backward");
    defaultTankShot = AudioClip::load("Sounds/default_tank_shot");
    defaultShellExplode = AudioClip::load("Sounds/default_shell_explode");
    tankHits.clear();
    // File names count from 1 and the vector from 0: tankHits[0] is tank_hit_1 and tankHits[2] is
    // tank_hit_3.
    for (int i = 1; i <= tankHitCount; ++i) tankHits.push_back(AudioClip::load("Sounds/tank_hit_" + std::to_string(i)));
    lootboxItemGrab = AudioClip::load("Sounds/lootbox_item_grab");
    auto sources = gameObject().getComponents<platform::AudioSource>();
    while (sources.size() < 2) sources.push_back(gameObject().addComponent<platform::AudioSource>());
    // A clip already set on the second source is kept.
    if (!sources[1]->clip) sources[1]->setClip("Sounds/match_found");
}

void SfxHolder::start() {
    const auto sources = gameObject().getComponents<platform::AudioSource>();
    if (sources.size() > 1) matchFoundSource = sources[1];
}

void SfxHolder::playSound(platform::AudioSource* audioSource, float delay) {
    if (!audioSource) return;
    // A zero or negative delay plays at once.
    if (delay > 0) {
        audioSource->playDelayed(delay);
    } else {
        audioSource->play();
    }
}

void SfxHolder::playMatchFoundSound() {
    // Silent until start has run, since the source is only found there.
    if (matchFoundSource) matchFoundSource->play();
}

void SfxHolder::playLootboxGrabSound() {
    // Takes the object's first source, leaving the match-found source alone.
    auto* first = getComponent<platform::AudioSource>();
    if (first && lootboxItemGrab) first->playOneShot(lootboxItemGrab);
}
