#pragma once

#include "platform/core/Component.h"

// The on-screen debug text: its button copies the label's text to the clipboard.
class DebugText : public platform::Component {
public:
    void copyToClipboard();
};
