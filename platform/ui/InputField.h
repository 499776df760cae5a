#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace platform {

class Graphic;
class Text;

// A one-line text entry. A click focuses it (SDL text input starts, so Persian typed text arrives as
// UTF-8) with the caret at the end. Typed and pasted text goes in at the caret; Backspace removes the
// character before it and Delete the one after it; Home and End move it to the start and the end, and
// the arrows by one character the way they point (in a right-to-left field the left arrow moves on
// through the text). Return ends the edit, as does a touch elsewhere. The placeholder shows while the text is empty; a password shows one "*" per
// character.
class InputField : public Selectable {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // characters; 0 for no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered and cut to the limit, the caret at its end; runs onValueChanged when it changes.
    void setText(std::string text);
    // In characters from the start of the text, 0 to its length.
    int caretPosition() const { return caret_; }
    void setCaretPosition(int position);
    // Inserts at the caret (filtered, and cut to the room the limit leaves) and moves the caret past
    // what went in.
    void insert(const std::string& utf8);
    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();

    void onPointerClick(const PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;

protected:
    void start() override;
    void update() override;

private:
    std::string filtered(const std::string& in) const;
    void refreshShown();
    void edit(std::u32string before, std::u32string after);
    int length() const;
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

} // namespace platform
