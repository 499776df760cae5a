/*
 * Stands in for a video ad and reports its course through one callback. present builds the overlay
 * and reports Opened, update counts down and reveals the close button, and closeClicked reports
 * Completed, then Closed.
 */
#include "services/AdPlaceholderOverlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <cmath>

using Outcome = platform::SimulatedAdNetwork::Outcome;

void AdPlaceholderOverlay::present(const std::string& network, Report report) {
    platform::GameObject* root = platform::UiLayout::load(layoutPath);
    if (!root) {
        // Nothing to show it on: the video ends unwatched, so no caller waits for it.
        report(Outcome::Canceled);
        return;
    }
    auto* overlay = root->addComponent<AdPlaceholderOverlay>();
    overlay->report_ = std::move(report);
    overlay->openedAt_ = platform::Time::time();
    if (platform::Transform* t = root->transform().find("Panel/Network")) {
        if (auto* label = t->gameObject().getComponent<platform::Text>()) label->setText(network);
    }
    if (platform::Transform* t = root->transform().find("Panel/Countdown")) {
        overlay->countdown_ = t->gameObject().getComponent<platform::Text>();
    }
    if (platform::Transform* t = root->transform().find("Panel/Close")) {
        overlay->closeButton_ = &t->gameObject();
        t->gameObject().setActive(false);
        if (auto* button = t->gameObject().getComponent<platform::Button>()) {
            // The Ref lets a click that arrives after the overlay is gone do nothing.
            button->onClick.addListener([ref = platform::Ref<AdPlaceholderOverlay>(overlay)] {
                if (ref) ref->closeClicked();
            });
        }
    }
    // Reported last, when the overlay is fully set up for whatever the callback does.
    overlay->report_(Outcome::Opened);
}

void AdPlaceholderOverlay::update() {
    const double left = closeAfterSeconds - (platform::Time::time() - openedAt_);
    // Rounded up: after 2.3 s, 2.7 s are left and the label shows 3, so it never shows 0 before
    // going blank.
    if (countdown_) countdown_->setText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
    if (left <= 0 && closeButton_ && !closeButton_->activeSelf()) closeButton_->setActive(true);
}

void AdPlaceholderOverlay::closeClicked() {
    // Ignores calls before the button is shown, and repeated ones, so the outcomes are reported
    // once.
    if (ended_ || !closeButton_ || !closeButton_->activeSelf()) return;
    ended_ = true;
    // The copy outlives the overlay, whose own report_ goes with it.
    const Report report = report_;
    platform::destroy(&gameObject());
    report(Outcome::Completed);
    report(Outcome::Closed);
}
