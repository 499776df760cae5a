#include "UiFixture.h"

#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace platform;

class InputFieldTest : public UiFixture {
protected:
    InputField* field(bool rightToLeft, int limit = 0) {
        auto* canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        GameObject* f = GameObject::create("Field", &canvas->transform());
        f->addComponent<RectTransform>()->sizeDelta = {400, 60};
        f->addComponent<Image>();
        GameObject* label = GameObject::create("Text", &f->transform());
        label->addComponent<RectTransform>();
        auto* input = f->addComponent<InputField>();
        input->textComponent = label->addComponent<Text>();
        input->textComponent->rightToLeft = rightToLeft;
        input->characterLimit = limit;
        engine->step();
        tap(*f);
        return input;
    }
    void press(KeyCode key) {
        Input::keyDown(key);
        engine->step();
        Input::keyUp(key);
        engine->step();
    }
    void type(const char* text) {
        Input::typeText(text);
        engine->step();
    }
};

// A gift code typed, mended in the middle with the cursor keys and completed by a paste.
TEST_F(InputFieldTest, TheCaretTakesTypingDeletionCursorKeysAndPaste) {
    InputField* f = field(false, 8);
    ASSERT_TRUE(f->isFocused());
    type("abc");
    EXPECT_EQ(f->caretPosition(), 3);
    press(KeyCode::Left);
    type("X");
    EXPECT_EQ(f->text(), "abXc");
    EXPECT_EQ(f->caretPosition(), 3);
    press(KeyCode::Home);
    press(KeyCode::Left); // stays at the start
    press(KeyCode::Delete);
    EXPECT_EQ(f->text(), "bXc");
    press(KeyCode::Backspace); // nothing before the caret
    EXPECT_EQ(f->text(), "bXc");
    press(KeyCode::Right);
    press(KeyCode::Backspace);
    EXPECT_EQ(f->text(), "Xc");
    EXPECT_EQ(f->caretPosition(), 0);
    Device::setClipboardText("12\n345678"); // the line break is dropped, the rest cut to the room left
    press(KeyCode::Paste);
    EXPECT_EQ(f->text(), "123456Xc");
    EXPECT_EQ(f->caretPosition(), 6);
    press(KeyCode::End);
    EXPECT_EQ(f->caretPosition(), 8);
    // Code that sets the text puts the caret at its end.
    f->setText("ok");
    EXPECT_EQ(f->caretPosition(), 2);
}

// In a Persian field the left arrow goes on through the text and the right arrow back.
TEST_F(InputFieldTest, ArrowsFollowTheFieldsDirection) {
    InputField* f = field(true);
    type("سلام");
    press(KeyCode::Right);
    press(KeyCode::Right);
    EXPECT_EQ(f->caretPosition(), 2);
    type("ـ");
    EXPECT_EQ(f->text(), "سلـام");
    press(KeyCode::Left);
    EXPECT_EQ(f->caretPosition(), 4);
    press(KeyCode::Backspace);
    EXPECT_EQ(f->text(), "سلـم");
}

TEST_F(InputFieldTest, CtrlVIsThePasteKey) {
    EXPECT_EQ(Input::fromSdl(SDLK_v, KMOD_LCTRL), KeyCode::Paste);
    EXPECT_EQ(Input::fromSdl(SDLK_v, KMOD_RGUI), KeyCode::Paste);
    EXPECT_EQ(Input::fromSdl(SDLK_v, 0), KeyCode::None);
    EXPECT_EQ(Input::fromSdl(SDLK_PASTE, 0), KeyCode::Paste);
}
