#include "battle_ui/tutorial/TutorialStep_AimCorrectly.h"

#include <nlohmann/json.hpp>

void TutorialStep_AimCorrectly::onStepStarted() {
    // A second run finds the asset's own value: the first run gave it back when it completed.
    if (!unlocked_) assetLockInput_ = lockInput;
    unlocked_ = true;
    lockInput = false;
    aimedCorrectly = false;
    begin(true, true);
}

void TutorialStep_AimCorrectly::onAimedCorrectly() {
    if (aimedCorrectly) return;
    aimedCorrectly = true;
    // Aiming is locked again as soon as the dots touch the spot.
    lockInput = assetLockInput_;
    unlocked_ = false;
    fadeOutAndAdvance();
}

void TutorialStep_AimCorrectly::readOwnFields(const nlohmann::json& asset) {
    minCorrectPower = asset.value("minCorrectPower", 0.0f);
    maxCorrectPower = asset.value("maxCorrectPower", 0.0f);
    minCorrectAngle = asset.value("minCorrectAngle", 0.0f);
    maxCorrectAngle = asset.value("maxCorrectAngle", 0.0f);
}
