#pragma once

#include "screens/IRedDotNotif.h"

// A shell card's dot: shows while the recently unlocked shell is the shell `intParameter`.
class RedDotNotif_NewShell : public IRedDotNotif {
public:
    explicit RedDotNotif_NewShell(int shellId) : intParameter(shellId) {}
    bool showOrHideRedDotNotif() override;

    int intParameter;
};
