#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

#include <filesystem>

using namespace platform;
using json = nlohmann::json;

class DrawOrderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* cam = GameObject::create("Main Camera");
        cam->tag = "MainCamera";
        cam->addComponent<Camera>();
    }
    // A canvas of the mode and order holding one panel of the colour over the given anchors.
    static GameObject* panel(const char* mode, int order, const char* color, Vector2 anchorMin, Vector2 anchorMax) {
        return UiLayout::build({{"name", std::string("Canvas") + color},
                                {"canvas", {{"renderMode", mode}, {"sortingOrder", order}}},
                                {"children",
                                 {{{"name", "Panel"},
                                   {"rect", {{"anchorMin", {anchorMin.x, anchorMin.y}}, {"anchorMax", {anchorMax.x, anchorMax.y}}, {"size", {0, 0}}}},
                                   {"image", {{"color", color}}}}}}});
    }
    // A green world square, 288 px wide, at the screen's centre.
    static void worldSquare(int order) {
        GameObject* o = GameObject::create("Tank");
        o->transform().setLocalScale({100, 100});
        auto* s = o->addComponent<SpriteRenderer>();
        s->setSprite("UI/white");
        s->color = Color{0, 1, 0, 1};
        s->sortingOrder = order;
    }
    static std::string colourAt(const Texture& frame, int x, int y) {
        const SDL_Color c = at(frame, x, y);
        if (c.r > 200 && c.g < 50 && c.b < 50) return "red";
        if (c.g > 200 && c.r < 50 && c.b < 50) return "green";
        if (c.b > 200 && c.r < 50 && c.g < 50) return "blue";
        return "other";
    }
};

// A showroom tank between two panels: over the back panel (order 0), under the front one (order 10).
TEST_F(DrawOrderTest, ACameraCanvasDrawsAWorldSpriteBetweenTwoPanels) {
    ASSERT_NE(panel("camera", 10, "#0000ff", {0.5f, 0}, {1, 1}), nullptr); // the front panel, made first
    ASSERT_NE(panel("camera", 0, "#ff0000", {0, 0}, {1, 1}), nullptr);
    worldSquare(5);
    engine->step();
    auto frame = draw();
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    EXPECT_TRUE(renderer->saveScreenshot(DUNEFORGE_SCREENS_DIR "/toolkit_draw_order.png"));
    EXPECT_EQ(colourAt(*frame, 560, 360), "green"); // the tank over the back panel
    EXPECT_EQ(colourAt(*frame, 720, 360), "blue");  // the front panel over the tank
    EXPECT_EQ(colourAt(*frame, 100, 100), "red");
    EXPECT_EQ(colourAt(*frame, 1000, 600), "blue");
}

// An overlay canvas stays over every world object whatever its order, and a camera canvas without a
// camera draws as an overlay.
TEST_F(DrawOrderTest, OverlaysStayOnTop) {
    ASSERT_NE(panel("overlay", -5, "#ff0000", {0, 0}, {0.5f, 1}), nullptr);
    worldSquare(5);
    engine->step();
    auto frame = draw();
    EXPECT_EQ(colourAt(*frame, 560, 360), "red");
    EXPECT_EQ(colourAt(*frame, 720, 360), "green");

    destroy(GameObject::find("Main Camera"));
    engine->step();
    ASSERT_NE(panel("camera", 0, "#0000ff", {0.5f, 0}, {1, 1}), nullptr);
    frame = draw();
    EXPECT_EQ(colourAt(*frame, 720, 360), "blue");
}
