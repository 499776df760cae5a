/*
 * Fills the box and rearms its button, clearing old listeners first so that repeated calls never
 * stack up quits.
 */
#include "net/ServerErrorMessageBox.h"

#include "net/ApplicationQuit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void ServerErrorMessageBox::SetPanel(const std::string& message) {
    if (text && !message.empty()) text->setText(message);
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener([] { ApplicationQuit::quit(); });
}
