#pragma once

#include "platform/core/Component.h"

#include <string>

// A label that shows one value of the player's account, named by `fieldName`: "level", "xp", "coin",
// "gem", "ticket", "nickname" or "username" (the stored user name), "inviteCode", "yourInviteCode",
// "email"; any other name shows the empty text. Drawn at start and redrawn by
// PlayerPropsManager::updateTextSetters.
class TextSetter : public platform::Component {
public:
    std::string fieldName;

    void start() override { setText(); }
    void setText();

    // The text of a field for the current account.
    static std::string textFor(const std::string& fieldName);
    // Redraws every TextSetter of the open scenes; the player state calls it when the account changes.
    static void refreshAll();
};
