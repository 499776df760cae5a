#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

// The panel that says the player's shells are too few for a battle: each time it is shown, its
// main text is the configuration's `notEnoughBulletsText`.
class NotEnoughBulletsPanel : public platform::Component {
public:
    static constexpr const char* layoutPath = "Screens/NotEnoughBulletsPanel";

    platform::Ref<platform::Text> mainText;

    // The panel from its layout under `parent`, hidden, its close button wired; null when the layout is missing.
    static NotEnoughBulletsPanel* build(platform::Transform& parent);

protected:
    void onEnable() override;
};
