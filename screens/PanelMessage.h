#pragma once

#include <string>

namespace platform {
class GameObject;
}

// The shared message panels (success, failure): the text label is the first child of the panel's
// first child.
class PanelMessage {
public:
    // Shows the panel (when there is one) with the message in its label.
    static void show(platform::GameObject* panel, const std::string& message);
};
