#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

// The loading scene's maintenance box: a right-to-left text and one button, which quits.
class ServerErrorMessageBox : public platform::Component {
public:
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Button> button;

    // Shows `message` unless it is empty (the box then keeps its own text) and arms the button to quit.
    void SetPanel(const std::string& message);
};
