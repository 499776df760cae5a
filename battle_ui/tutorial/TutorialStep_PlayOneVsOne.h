#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// A menu hint: its panel over the menu, unless the player is searching for a match; OK marks the hint
// as seen. The battle's sequencer is not involved.
class TutorialStep_PlayOneVsOne : public AbsTutorialStep {
public:
    void onStepStarted() override;
    void onPanelOkClicked() override;

protected:
    platform::Transform* panelParent() const override;
    void completed() override;
};
