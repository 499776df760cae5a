/*
 * Runs the rating flow: a star button calls SetStarts, which stores the count and unlocks OK, and
 * OkButton then branches on that count to the store page or the support panel. The support panel
 * is a separate object, but its fields and send action belong to this component. Each handler goes
 * through a Ref to its target, so a late click on a destroyed panel is ignored.
 */
#include "screens/RatePanel.h"

#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "net/NewNetworkService.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiLayout.h"

#include <string>

namespace {

void analytics(const std::string& event) {
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent(event);
}

} // namespace

void RatePanel::start() {
    if (stars)
        for (platform::Transform* star : stars->transform().children()) star->gameObject().setActive(false);
    // OK stays locked until a star is picked, which keeps the initial rating of 0 from being
    // submitted.
    if (okButton) okButton->setInteractable(false);
    analytics("RatePanel_Open");
}

void RatePanel::SetStarts(int count) {
    rate_ = count;
    if (stars) {
        int i = 0;
        // Compares before counting up: with a count of 3, indices 0, 1 and 2 light up and 3 and 4
        // go dark, so a lower second pick also clears stars.
        for (platform::Transform* star : stars->transform().children()) star->gameObject().setActive(i++ < count);
    }
    if (!okButton) return;
    okButton->setInteractable(true);
    if (auto* image = okButton->getComponent<platform::Image>(); image && activeSprite) image->sprite = activeSprite;
}

void RatePanel::OkButton() {
    // With fewer than five stars and no support panel, OK just closes the rating panel.
    if (rate_ == 5) RateInMarket();
    else if (supportPanel) supportPanel->setActive(true);
    gameObject().setActive(false);
    analytics("RatePanel_Stars:" + std::to_string(rate_));
}

void RatePanel::RateInMarket() {
    // Stored before the page opens, so the preference records that the player was sent to the
    // store, not that a rating was left there.
    platform::PreferenceStore::current().setInt(preferenceKey, 1);
    platform::Log::info("RATE in Playstore");
    platform::Device::openURL(GameResourcesHolder::storePageUrl);
}

void RatePanel::sendSupportMessage() {
    platform::Log::info("sendSupportMessage");
    const std::string message = messageField ? messageField->text() : "";
    // An empty message sends nothing and reports no event; an empty email doesn't stop the
    // message.
    if (message.empty()) return;
    if (auto* service = ScreenNetwork::service())
        service->SendSupportMessage(emailField ? emailField->text() : "", message);
    analytics("RatePanel_sendSupportMessage");
}

RatePanel* RatePanel::build(platform::Transform& parent) {
    platform::GameObject* root = platform::UiLayout::load(layoutPath, &parent);
    if (!root) return nullptr;
    root->setActive(false);
    root->addComponent<PanelBackScript>();
    auto* panel = root->addComponent<RatePanel>();
    const platform::Ref<RatePanel> self(panel);
    panel->stars = PanelParts::node(*root, "Box/StarRow/Stars");
    panel->okButton = PanelParts::button(*root, "Box/OkButton");
    panel->activeSprite = platform::Sprite::load("UI/Kit/ButtonGreen");
    if (platform::GameObject* row = PanelParts::node(*root, "Box/StarRow/Buttons")) {
        int count = 0;
        for (platform::Transform* slot : row->transform().children()) {
            // The number grows only for children that have a Button, so a plain spacer in the row
            // takes no star number. The lambda copies its own n: the first button passes 1, the
            // fifth 5.
            if (auto* button = slot->gameObject().getComponent<platform::Button>())
                button->onClick.addListener([self, n = ++count] {
                    if (self) self->SetStarts(n);
                });
        }
    }
    PanelParts::onClick(*root, "Box/OkButton", [self] {
        if (self) self->OkButton();
    });
    PanelParts::onClick(*root, "Box/CloseButton", [self] {
        if (self) self->gameObject().setActive(false);
    });

    // Loaded under the same parent, not under the rating panel, because OkButton hides the rating
    // panel right after showing this one and would hide a child with it. Without this layout the
    // rating panel still works.
    if (platform::GameObject* support = platform::UiLayout::load(supportLayoutPath, &parent)) {
        support->setActive(false);
        support->addComponent<PanelBackScript>();
        panel->supportPanel = support;
        panel->emailField = PanelParts::input(*support, "Box/EmailField");
        panel->messageField = PanelParts::input(*support, "Box/MessageField");
        PanelParts::onClick(*support, "Box/SendButton", [self] {
            if (self) self->sendSupportMessage();
        });
        PanelParts::onClick(*support, "Box/CloseButton", [support = platform::Ref<platform::GameObject>(support)] {
            if (support) support->setActive(false);
        });
    }
    return panel;
}
