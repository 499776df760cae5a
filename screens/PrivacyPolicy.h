#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The privacy consent of the first scene: until the player accepts, its panel shows and the
// component lives across scene loads; once accepted (the preference "privacy" = 1) it never shows again.
class PrivacyPolicy : public platform::Component {
public:
    static constexpr const char* layoutPath = "Screens/PrivacyPanel";
    static constexpr const char* preferenceKey = "privacy";
    static constexpr const char* privacyPageUrl = "https://duneforge.ir/privacy";

    platform::Ref<platform::GameObject> privacyPanel;

    void OpenPrivacyPage();
    void AcceptPrivacy();

    // A root object with the component and its panel from the layout (hidden), the buttons wired.
    static PrivacyPolicy* build();

protected:
    void start() override;
};
