/*
 * Loads a whole screen from its layout asset and checks it at three levels: the object tree, the
 * button's operation, and the pixels of a drawn frame. The pixel test finds an element's rectangle
 * through its corners and counts matching colours inside it, so it depends on canvas units and
 * screen pixels being the same. Broken layouts are built from inline JSON and must yield null with
 * a logged error.
 */
#include "LogCapture.h"
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiLayout.h"

#include <cstdlib>
#include <filesystem>

using namespace platform;

class SamplePanelTest : public UiFixture {
protected:
    // The operation bound in a test refers to a local counter, so it must not outlive that test.
    void TearDown() override {
        UiActions::clear();
        UiFixture::TearDown();
    }
    // Screen bounds of an element (canvas space is screen space here).
    static void bounds(GameObject& o, Vector2& lo, Vector2& hi) {
        Vector2 c[4];
        o.getComponent<RectTransform>()->worldCorners(c);
        // Corners 0 and 2 are opposite, with the smaller coordinates in 0. The pixel loops run
        // from lo to hi and would do nothing if the two were swapped.
        lo = c[0];
        hi = c[2];
    }
};

TEST_F(SamplePanelTest, LayoutKeepsNamesAndChildOrderAndBindsOperations) {
    GameObject* root = UiLayout::load("Screens/SamplePanel");
    ASSERT_NE(root, nullptr);
    Transform& panel = *root->transform().getChild(0);
    const char* order[] = {"Title", "Mixed", "FillBar", "Slider", "Toggle", "ToggleLabel", "OkButton"};
    // Stops the test on a wrong count, since the loop below dereferences all seven children.
    ASSERT_EQ(panel.childCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(panel.getChild(i)->gameObject().name, order[i]);
    EXPECT_EQ(child(*root, "Panel/Title").getComponent<Text>()->text(), "اتصال به سرور");
    EXPECT_TRUE(child(*root, "Panel/Toggle").getComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(child(*root, "Panel/Slider").getComponent<Slider>()->value(), 0.35f);

    int ok = 0;
    UiActions::bind("SamplePanel.ok", [&] { ++ok; });
    engine->step();
    tap(child(*root, "Panel/OkButton"));
    EXPECT_EQ(ok, 1);
}

TEST_F(SamplePanelTest, BadLayoutsAreClearErrors) {
    LogCapture log;
    const nlohmann::json cases[] = {
        {{"name", "A"}, {"image", {{"color", "red"}}}},
        {{"name", "B"}, {"toggle", {{"graphic", "Missing"}}}},
        {{"name", "C"}, {"text", {{"align", "sideways"}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(UiLayout::build(c), nullptr) << c.dump();
    // One error for each of the three layouts, no more. The count is read before the missing
    // screen is loaded, so whatever that logs does not matter here.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(UiLayout::load("Screens/NoSuchScreen"), nullptr);
}

TEST_F(SamplePanelTest, RendersPersianTextWidgetsAndPartialFill) {
    GameObject* root = UiLayout::load("Screens/SamplePanel");
    ASSERT_NE(root, nullptr);
    engine->step();
    auto frame = draw();
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    ASSERT_TRUE(renderer->saveScreenshot(DUNEFORGE_SCREENS_DIR "/sample_panel.png")); // for a look

    // The title's rectangle holds text pixels of its colour (#ffd75e), and they are not all one blob.
    Vector2 lo, hi;
    bounds(child(*root, "Panel/Title"), lo, hi);
    int textPixels = 0, columns = 0;
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        bool any = false;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
            const SDL_Color c = at(*frame, x, y);
            // The limits are looser than the exact colour (255, 215, 94), so that blended pixels
            // at the edges of letters count as well.
            if (c.r > 200 && c.g > 170 && c.b < 140) {
                ++textPixels;
                any = true;
            }
        }
        // Adds 1 for a column with at least one text pixel. A solid block could reach the pixel
        // count in few columns; the column count shows the text is spread out.
        columns += any;
    }
    EXPECT_GT(textPixels, 300);
    EXPECT_GT(columns, 100);
    EXPECT_LT(columns, static_cast<int>(hi.x - lo.x) - 100); // centred, with margins

    // The fill covers 60% of its bar from the left.
    bounds(child(*root, "Panel/FillBar/Fill"), lo, hi);
    // A single row through the middle is enough, as the fill grows from left to right.
    const int y = static_cast<int>((lo.y + hi.y) / 2);
    int green = 0;
    int lastGreen = 0;
    for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
        const SDL_Color c = at(*frame, x, y);
        if (c.g > 160 && c.r < 120 && c.b < 150) {
            ++green;
            lastGreen = x;
        }
    }
    const float width = hi.x - lo.x;
    // The width is that of the whole Fill rectangle, which does not shrink with the amount filled.
    // The count alone would also accept a fill with gaps or one starting elsewhere; with the last
    // green pixel at 60% too, the green must be one run from the left edge.
    EXPECT_NEAR(green / width, 0.6f, 0.01f);
    EXPECT_NEAR((lastGreen + 1 - lo.x) / width, 0.6f, 0.01f);
}
