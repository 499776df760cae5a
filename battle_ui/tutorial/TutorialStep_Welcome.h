#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"
#include "battle_ui/tutorial/TutorialHoleTarget.h"

// A greeting with its spotlight on the player's tank, the enemy's or the turns counter; OK completes it.
class TutorialStep_Welcome : public AbsTutorialStep {
public:
    TutorialHoleTarget target = TutorialHoleTarget::NONE;

    void onStepStarted() override;
    void onPanelOkClicked() override { fadeOutAndAdvance(); }
    void readOwnFields(const nlohmann::json& asset) override;

    // Moves the panel's pointer (child 0's child 0) onto the target's place on the screen.
    static void pointAt(platform::GameObject* panel, TutorialHoleTarget target);
};
