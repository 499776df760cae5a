#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class Button;
class InputField;
class Sprite;
} // namespace platform

// The rating panel: the player picks one to five stars; five go to the store page, fewer open the
// support panel, whose message goes to the game server.
class RatePanel : public platform::Component {
public:
    static constexpr const char* layoutPath = "Screens/RatePanel";
    static constexpr const char* supportLayoutPath = "Screens/SupportPanel";
    static constexpr const char* preferenceKey = "rate";

    // Its children are the stars, first to fifth.
    platform::Ref<platform::GameObject> stars;
    platform::Ref<platform::Button> okButton;
    std::shared_ptr<platform::Sprite> activeSprite;
    platform::Ref<platform::GameObject> supportPanel;
    platform::Ref<platform::InputField> emailField;
    platform::Ref<platform::InputField> messageField;

    int rate() const { return rate_; }

    void SetStarts(int count);
    void OkButton();
    void RateInMarket();
    void sendSupportMessage();

    // The rating panel and, beside it, the support panel, from their layouts under `parent`, both
    // hidden and wired. Null when the rating layout is missing.
    static RatePanel* build(platform::Transform& parent);

protected:
    void start() override;

private:
    int rate_ = 0;
};
