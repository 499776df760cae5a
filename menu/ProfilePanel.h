#pragma once

#include "platform/core/Component.h"

// The profile tab: name, level, account and codes.
class ProfilePanel : public platform::Component {
public:
    // Opens the account registration window.
    void openRegisterPanel();
};
