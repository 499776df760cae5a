#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

#include <string>

namespace platform {

class Graphic;
class Text;

// A one-line text entry. A click focuses it (SDL text input starts, so Persian typed text arrives as
// UTF-8); typed text is appended, Backspace removes the last character, Return ends the edit, as does
// a touch elsewhere. The placeholder shows while the text is empty; a password shows one "*" per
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
    // Filtered and cut to the limit; runs onValueChanged when it changes.
    void setText(std::string text);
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
    std::string text_;
    bool focused_ = false;
};

} // namespace platform
