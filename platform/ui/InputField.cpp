/*
 * Turns clicks and typed text into edits of one UTF-8 string. Edits go through setText, which
 * filters the complete new string, stores it, refreshes the visible text and placeholder, and then
 * tells listeners. Focus is a selection kept by EventSystem: activate and deactivate only change
 * that selection, while onSelect and onDeselect flip the flag that update tests and start or stop
 * SDL text input.
 */
#include "platform/ui/InputField.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Bidi.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <SDL.h>

namespace platform {

std::string InputField::filtered(const std::string& in) const {
    std::u32string chars = Bidi::toUtf32(in);
    std::u32string out;
    for (char32_t c : chars) {
        if (c < 0x20 || c == 0x7F) continue;
        // ASCII, Persian and Arabic-Indic digits all count, and are kept as typed rather than
        // converted.
        const bool digit = (c >= U'0' && c <= U'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669);
        switch (contentType) {
        case ContentType::IntegerNumber:
            // The minus must be the first character kept, not the first typed: "a-5" gives "-5",
            // while "5-" gives "5".
            if (!digit && !(c == U'-' && out.empty())) continue;
            break;
        case ContentType::DecimalNumber:
            if (!digit && c != U'.' && !(c == U'-' && out.empty())) continue;
            if (c == U'.' && out.find(U'.') != std::u32string::npos) continue;
            break;
        case ContentType::Alphanumeric:
            if (!digit && !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'))) continue;
            break;
        default: break;
        }
        // Counts kept code points, not bytes. With a limit of 3, integer input "12a34" gives
        // "123".
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return Bidi::toUtf8(out);
}

void InputField::setText(std::string text) {
    std::string next = filtered(text);
    // Compared after filtering, so typing a rejected character raises no event.
    if (next == text_) return;
    text_ = std::move(next);
    refreshShown();
    onValueChanged.invoke(text_);
}

void InputField::activate() { EventSystem::setSelected(this); }

void InputField::deactivate() {
    if (EventSystem::selected() == this) EventSystem::setSelected(nullptr);
}

void InputField::onPointerClick(const PointerEventData&) {
    if (isInteractable()) activate();
}

void InputField::onSelect() {
    focused_ = true;
    SDL_StartTextInput();
}

void InputField::onDeselect() {
    if (!focused_) return;
    focused_ = false;
    SDL_StopTextInput();
    onEndEdit.invoke(text_);
}

void InputField::start() {
    Selectable::start();
    refreshShown();
}

void InputField::update() {
    Selectable::update();
    if (!focused_) return;
    // A field that becomes non-interactable while being edited gives up the selection.
    if (!isInteractable()) return deactivate();
    if (!Input::inputString().empty()) setText(text_ + Input::inputString());
    if (Input::getKeyDown(KeyCode::Backspace) && !text_.empty()) {
        std::u32string chars = Bidi::toUtf32(text_);
        // Works on code points, so a multi-byte character goes whole instead of leaving broken
        // UTF-8.
        chars.pop_back();
        setText(Bidi::toUtf8(chars));
    }
    if (Input::getKeyDown(KeyCode::Return)) deactivate();
}

void InputField::refreshShown() {
    if (Text* t = textComponent.get()) {
        if (contentType == ContentType::Password) t->setText(std::string(Bidi::toUtf32(text_).size(), '*'));
        else t->setText(text_);
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

std::unique_ptr<Component> InputField::clone() const {
    auto copy = std::make_unique<InputField>(*this);
    // The selection still points at the original, so the copy must not react to keys.
    copy->focused_ = false;
    return copy;
}

void InputField::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    map.remap(textComponent);
    map.remap(placeholder);
    onValueChanged.remapSender(map);
    onEndEdit.remapSender(map);
}

} // namespace platform
