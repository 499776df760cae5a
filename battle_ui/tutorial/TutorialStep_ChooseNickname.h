#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

#include "net/Subscription.h"
#include "protocol/game/AccountMessages.h"

#include <string>

// Asks a new player for a name (the panel's child 0's child 1 is the input). OK with a name that is not
// blank sends it to the server and completes the step; the server's acceptance stores it.
class TutorialStep_ChooseNickname : public AbsTutorialStep {
public:
    static constexpr const char* invalidNameText = "نام کاربری نامعتبر است.";

    void onStepStarted() override { begin(true, false); }
    void onPanelOkClicked() override;

    // The name typed into the panel, empty when the panel has no input.
    std::string typedName() const;
    static bool isBlank(const std::string& text);

private:
    void onChangeUsername(const common::duneforge::ChangeUsernameRes& res);
    Subscription reply_;
    std::string sentName_;
};
