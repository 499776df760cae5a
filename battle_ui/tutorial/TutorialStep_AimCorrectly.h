#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Asks the player to lay the aiming dots on the enemy's weak spot. Aiming is allowed while it runs;
// the first touch of the dots on the spot completes it and gives `lockInput` its asset value back.
class TutorialStep_AimCorrectly : public AbsTutorialStep {
public:
    float minCorrectPower = 0, maxCorrectPower = 0, minCorrectAngle = 0, maxCorrectAngle = 0;
    bool aimedCorrectly = false;

    void onStepStarted() override;
    void onAimedCorrectly() override;
    void readOwnFields(const nlohmann::json& asset) override;

private:
    // The asset's lockInput, kept while the step unlocks aiming.
    bool assetLockInput_ = false;
    bool unlocked_ = false;
};
