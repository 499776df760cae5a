#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class GameObject;
class Text;
class Transform;
} // namespace platform

// One news message in its panel; OK closes that panel for good.
class NewsPanel : public platform::Component {
public:
    static constexpr const char* layoutPath = "Screens/NewsPanel";

    platform::Ref<platform::Text> messageText;

    void okClicked();

    // A news panel from its layout under `parent`, showing `message`; null when the layout is missing.
    static NewsPanel* create(platform::Transform& parent, const std::string& message);
};
