/*
 * Follows text from bytes to drawn labels: UTF-8 decoding, the order of mixed-direction runs, line
 * breaking, and the label that caches its image. Strings stay in logical order through decoding
 * and wrapping, and are put into visual order per line afterwards, because breaking a reordered
 * line would put the wrong words on the first line. The first tests call the functions directly;
 * the label tests need the fixture's renderer, since they check what happens when frames are
 * drawn.
 */
#include "UiFixture.h"

#include "platform/ui/Bidi.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"

using namespace platform;

TEST(Bidi, VisualOrderOfMixedLines) {
    struct Case {
        const char* logical;
        bool rightToLeft;
        const char* visual;
    };
    const Case cases[] = {
        // Persian runs reversed, the Latin word and the digits keep their own order, placed right to left.
        {"سطح 12 در Duneforge", true, "Duneforge رد 12 حطس"},
        {"اتصال به سرور", true, "رورس هب لاصتا"},
        {"Level 3", true, "Level 3"},
        {"سکه: 250", true, "250 :هکس"},
        // A Persian word in a left-to-right line.
        {"Hi سلام!", false, "Hi مالس!"},
        // Brackets mirror inside a right-to-left run.
        {"(سلام)", true, "(مالس)"},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logical);
        EXPECT_EQ(Bidi::visualOrder(c.logical, c.rightToLeft), c.visual);
    }
    // Runs are listed from left to right as seen, but the text inside each stays logical, for the
    // shaper to join and reverse. The spaces around the middle word belong to its right-to-left
    // run, so the Latin word and the number come out without any.
    const auto runs = Bidi::visualRuns("سطح 12 در Duneforge", true);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Duneforge");
    EXPECT_FALSE(runs[0].rightToLeft);
    EXPECT_EQ(runs[1].text, " در ");
    EXPECT_TRUE(runs[1].rightToLeft);
    EXPECT_EQ(runs[2].text, "12");
    EXPECT_EQ(runs[3].text, "سطح ");
}

TEST(Bidi, MalformedUtf8BecomesReplacementCharacters) {
    // 0xff can never occur in UTF-8, and 0xd8 opens a two-byte sequence that the string's end cuts
    // off; each gives one U+FFFD. The literal is split because b is a hex digit and would be read
    // as part of the \xff escape.
    EXPECT_EQ(Bidi::toUtf32("a\xff" "b\xd8"), (std::u32string{U'a', U'\uFFFD', U'b', U'\uFFFD'}));
    EXPECT_EQ(Bidi::toUtf8(Bidi::toUtf32("سلام Duneforge ✓")), "سلام Duneforge ✓");
}

TEST(TextShaper, WrapsParagraphsAndLongLinesBeforeReordering) {
    // Without a font no width can be measured, so the wrapping checks would mean nothing.
    ASSERT_FALSE(Font::file("").empty()) << "the Persian font is missing";
    TextShaper::Style style;
    style.pixelSize = 24;
    int w = 0, h = 0;
    auto one = TextShaper::layoutLines("اتصال به سرور", style, w, h);
    ASSERT_EQ(one.size(), 1u);
    // Kept aside because the next call overwrites h.
    const int singleHeight = h;
    // A forced break and a line too long for 150 pixels.
    style.maxWidth = 150;
    auto lines = TextShaper::layoutLines("سطر اول\nاین یک متن بلند است که باید بشکند", style, w, h);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "سطر اول");
    EXPECT_LE(w, 150);
    EXPECT_GT(h, singleHeight * 2);
    std::string joined;
    for (size_t i = 1; i < lines.size(); ++i) joined += (i > 1 ? " " : "") + lines[i];
    EXPECT_EQ(joined, "این یک متن بلند است که باید بشکند"); // logical order kept, word by word
    style.wrap = false;
    // maxWidth is still 150 here, yet it must not break the line once wrapping is off.
    EXPECT_EQ(TextShaper::layoutLines("این یک متن بلند است که باید بشکند", style, w, h).size(), 1u);
}

class TextLabelTest : public UiFixture {};

TEST_F(TextLabelTest, LabelKeepsLogicalTextAndShapesOnlyOnChange) {
    GameObject* c = GameObject::create("Canvas");
    c->addComponent<Canvas>();
    GameObject* o = GameObject::create("Coins", &c->transform());
    o->addComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* label = o->addComponent<Text>();
    label->setText("1250 سکه");
    EXPECT_EQ(label->text(), "1250 سکه");
    renderer->renderFrame();
    // The counter is shared by all text, so the test compares against its value after the first
    // frame rather than against 0.
    const long after = TextShaper::rasterCount();
    renderer->renderFrame();
    o->transform().setLocalScale({1.3f, 1.3f}); // a punch stretches the cached image
    renderer->renderFrame();
    EXPECT_EQ(TextShaper::rasterCount(), after);
    label->setText("1300 سکه");
    renderer->renderFrame();
    // New text costs exactly one more raster, made when the frame is drawn.
    EXPECT_EQ(TextShaper::rasterCount(), after + 1);
    EXPECT_EQ(label->text(), "1300 سکه");
}

TEST_F(TextLabelTest, BestFitShrinksUntilTheTextFits) {
    GameObject* c = GameObject::create("Canvas");
    c->addComponent<Canvas>();
    GameObject* o = GameObject::create("Title", &c->transform());
    o->addComponent<RectTransform>()->sizeDelta = {120, 40};
    auto* label = o->addComponent<Text>();
    label->fontSize = 40;
    // With wrapping on, the text could fit by taking more lines; off, the width of 120 has to be
    // met by a smaller font.
    label->wrap = false;
    label->bestFit = true;
    label->setText("اتصال به سرور");
    renderer->renderFrame();
    EXPECT_LT(label->drawnFontSize(), 40);
    EXPECT_GE(label->drawnFontSize(), label->minFontSize);
    // Half a pixel of slack allows for rounding of the measured width.
    EXPECT_LE(label->preferredWidth(), 120.5f);
}
