#include "platform/ui/InputField.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Bidi.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

std::string InputField::filtered(const std::string& in) const {
    std::u32string chars = Bidi::toUtf32(in);
    std::u32string out;
    for (char32_t c : chars) {
        if (c < 0x20 || c == 0x7F) continue;
        const bool digit = (c >= U'0' && c <= U'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669);
        switch (contentType) {
        case ContentType::IntegerNumber:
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
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        out.push_back(c);
    }
    return Bidi::toUtf8(out);
}

void InputField::setText(std::string text) {
    std::string next = filtered(text);
    caret_ = static_cast<int>(Bidi::toUtf32(next).size());
    if (next == text_) return;
    text_ = std::move(next);
    refreshShown();
    onValueChanged.invoke(text_);
}

int InputField::length() const { return static_cast<int>(Bidi::toUtf32(text_).size()); }

void InputField::setCaretPosition(int position) { caret_ = std::clamp(position, 0, length()); }

// The text becomes `before` + `after` (filtered and cut), the caret between them.
void InputField::edit(std::u32string before, std::u32string after) {
    const std::string head = filtered(Bidi::toUtf8(before));
    const std::string next = filtered(head + Bidi::toUtf8(after));
    const int caret = std::min(static_cast<int>(Bidi::toUtf32(head).size()), static_cast<int>(Bidi::toUtf32(next).size()));
    const bool changed = next != text_;
    text_ = next;
    caret_ = caret;
    if (!changed) return;
    refreshShown();
    onValueChanged.invoke(text_);
}

void InputField::insert(const std::string& utf8) {
    const std::u32string chars = Bidi::toUtf32(text_);
    const auto at = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(chars.size())));
    std::u32string added = Bidi::toUtf32(filtered(utf8));
    // What goes in is cut to the room left: the text after the caret stays.
    if (characterLimit > 0) added.resize(std::min(added.size(), static_cast<size_t>(std::max(characterLimit - static_cast<int>(chars.size()), 0))));
    edit(chars.substr(0, at) + added, chars.substr(at));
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
    caret_ = length();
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
    if (!isInteractable()) return deactivate();
    if (!Input::inputString().empty()) insert(Input::inputString());
    if (Input::getKeyDown(KeyCode::Paste)) insert(Device::clipboardText());
    const std::u32string chars = Bidi::toUtf32(text_);
    const auto at = static_cast<size_t>(std::clamp(caret_, 0, static_cast<int>(chars.size())));
    if (Input::getKeyDown(KeyCode::Backspace) && at > 0) edit(chars.substr(0, at - 1), chars.substr(at));
    if (Input::getKeyDown(KeyCode::Delete) && at < chars.size()) edit(chars.substr(0, at), chars.substr(at + 1));
    const bool rtl = textComponent && textComponent->rightToLeft;
    if (Input::getKeyDown(KeyCode::Left)) setCaretPosition(caret_ + (rtl ? 1 : -1));
    if (Input::getKeyDown(KeyCode::Right)) setCaretPosition(caret_ + (rtl ? -1 : 1));
    if (Input::getKeyDown(KeyCode::Home)) setCaretPosition(0);
    if (Input::getKeyDown(KeyCode::End)) setCaretPosition(length());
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
