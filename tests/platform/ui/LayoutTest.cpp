/*
 * Checks where rectangles end up: by anchors in a parent, by canvas scale on a screen, by a world
 * point, and in a list. Most tests call the layout steps themselves and pass sizes by hand, so the
 * order of those calls is part of what they show. Local positions have y pointing up and are
 * measured from the parent's pivot. The world point test also draws a frame and casts rays, to tie
 * the computed places to pixels and hits.
 */
#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListLayout.h"

using namespace platform;

class LayoutTest : public UiFixture {};

// The size is the anchor span times the parent size, plus sizeDelta; the position is where the
// pivot lands. For the top left corner the anchor lies at (-200, 100) from the parent's centre,
// and pos (5, -5) makes it (-195, 95). For the right half the span is 0.5 x 1, giving 200 x 200,
// and the pivot on the right edge puts x at 200.
TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Vector2 wantSize, wantLocal;
    };
    // In a 400x200 parent whose pivot is its centre.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {50, 50}, {-195, 95}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}, {400, 30}, {0, -100}},
        {"right half", {0.5f, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {0, 0}, {200, 200}, {200, 0}},
    };
    // The parent has no RectTransform; its size and pivot are the arguments of layoutIn.
    GameObject* parent = GameObject::create("Parent");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::create(c.name, &parent->transform());
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        rt->layoutIn({400, 200}, {0.5f, 0.5f});
        EXPECT_EQ(rt->size(), c.wantSize);
        EXPECT_EQ(o->transform().localPosition(), c.wantLocal);
    }
    // Margins on every side.
    auto* rt = GameObject::create("Stretched", &parent->transform())->addComponent<RectTransform>();
    // The margins are left, bottom, right, top. The width is 400 - 10 - 30 = 360 and the height
    // 200 - 20 - 40 = 140; the centre moves by (10 - 30) / 2 and (20 - 40) / 2, so to (-10, -10).
    rt->stretch(10, 20, 30, 40);
    rt->layoutIn({400, 200}, {0.5f, 0.5f});
    EXPECT_EQ(rt->size(), (Vector2{360, 140}));
    EXPECT_EQ(rt->transform().localPosition(), (Vector2{-10, -10}));
    // Code that moves the transform moves the anchored position with it.
    rt->transform().setLocalPosition(rt->transform().localPosition() + Vector2{5, 0});
    // Laying out again would put x back to -10 if the move had changed the transform alone.
    rt->layoutIn({400, 200}, {0.5f, 0.5f});
    EXPECT_EQ(rt->transform().localPosition(), (Vector2{-5, -10}));
}

TEST_F(LayoutTest, CanvasScalesTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match, scale;
    };
    // The reference is 1280 x 720. Match 0 takes the width ratio, 1 the height ratio, and 0.5
    // their geometric mean: for 1280 x 1024 the ratios are 1 and 1.4222, and the square root of
    // their product is 1.19257.
    const Case cases[] = {{{1280, 720}, 0.5f, 1}, {{1920, 1080}, 0.5f, 1.5f}, {{640, 720}, 0, 0.5f},
                          {{640, 720}, 1, 1}, {{1280, 1024}, 0.5f, 1.192570f}};
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    for (const Case& c : cases) {
        canvas->setScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        canvas->layout();
        const Vector2 size = canvas->getComponent<RectTransform>()->size();
        // The canvas is measured in reference units, so its size times the scale must give the
        // screen back: 1920 / 1.5 = 1280 units wide.
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2);
    }
}

TEST_F(LayoutTest, WorldToUISpaceFollowsTheWorldPointOnBothKindsOfCanvas) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5; // 72 px per unit on 720 rows
    // Black keeps the red channel at 0 wherever the bar is not drawn, which the pixel checks below
    // depend on.
    camera->backgroundColor = Color::black();
    cam->transform().setPosition({2, 0});

    auto* overlay = GameObject::create("Hud")->addComponent<Canvas>();
    GameObject* marker = GameObject::create("Marker", &overlay->transform());
    marker->addComponent<RectTransform>()->sizeDelta = {20, 20};
    overlay->layout();
    marker->transform().setPosition(worldToUISpace(*overlay, {3, 1}));
    // A second layout shows that the position set through the transform is kept and not replaced
    // by the old anchored one.
    overlay->layout();
    // The point (3, 1) is one unit right of and above the camera at (2, 0), hence 72 pixels from
    // the screen's centre on both axes.
    const Vector2 shown = overlay->screenPointOf(*marker->getComponent<RectTransform>());
    EXPECT_NEAR(shown.x, 640 + 72, 1e-3);
    EXPECT_NEAR(shown.y, 360 + 72, 1e-3);

    // A world-space canvas a hundredth of a unit per canvas unit: its point is the world point, and a
    // 100x100 image on it covers one world unit.
    GameObject* w = GameObject::create("Bars");
    auto* world = w->addComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    w->addComponent<RectTransform>()->sizeDelta = {400, 400};
    w->transform().setPosition({2, 0});
    w->transform().setLocalScale({0.01f, 0.01f});
    const Vector2 onWorld = worldToUISpace(*world, {3, 1});
    EXPECT_NEAR(onWorld.x, 3, 1e-4);
    EXPECT_NEAR(onWorld.y, 1, 1e-4);
    GameObject* bar = GameObject::create("Bar", &w->transform());
    bar->addComponent<RectTransform>()->sizeDelta = {100, 100};
    bar->addComponent<Image>()->color = Color{1, 0, 0, 1};
    auto frame = draw();
    // One world unit is 72 pixels, so the bar reaches 36 pixels to each side of the centre: 34 is
    // inside, 40 outside.
    EXPECT_EQ(at(*frame, 640, 360).r, 255);
    EXPECT_EQ(at(*frame, 640 + 34, 360 + 34).r, 255);
    EXPECT_EQ(at(*frame, 640 + 40, 360).r, 0);
    EXPECT_EQ(world->raycast({650, 370}), bar->getComponent<Image>());
    // 60 pixels from the centre is past the bar but still within the canvas, which reaches 144, so
    // an empty part of the canvas catches no ray.
    EXPECT_EQ(world->raycast({700, 360}), nullptr);
}

// An inactive child takes neither room nor spacing. The vertical length is 5 + 100 + 10 + 100 =
// 215, and a horizontal list adds the second side padding for 220. The first centre is 5 + 50 = 55
// from the starting edge and the next 110 further; the sign is negative when the list runs down or
// leftwards.
TEST_F(LayoutTest, ListsPlaceActiveChildrenInOrderAndFitTheirContent) {
    struct Case {
        ListLayout::Axis axis;
        bool reverse;
        std::vector<float> wantCentres; // along the axis, in the content's space
        float wantLength;
    };
    // Three 100-long children, the middle one inactive, spacing 10, padding 5 at the top, left and right.
    const Case cases[] = {
        {ListLayout::Axis::Vertical, false, {-55, -165}, 215},
        {ListLayout::Axis::Horizontal, false, {55, 165}, 220},
        {ListLayout::Axis::Horizontal, true, {-55, -165}, 220},
    };
    for (const Case& c : cases) {
        GameObject* content = GameObject::create("Content");
        auto* rt = content->addComponent<RectTransform>();
        // Anchored so that the list starts at the origin: the top for a vertical list, the left or right side.
        const bool vertical = c.axis == ListLayout::Axis::Vertical;
        rt->pivot = vertical ? Vector2{0.5f, 1} : (c.reverse ? Vector2{1, 0.5f} : Vector2{0, 0.5f});
        auto* list = content->addComponent<ListLayout>();
        list->axis = c.axis;
        list->reverse = c.reverse;
        list->spacing = 10;
        list->paddingTop = list->paddingLeft = list->paddingRight = 5;
        std::vector<RectTransform*> rows;
        for (int i = 0; i < 3; ++i) {
            auto* row = GameObject::create("Row", &content->transform())->addComponent<RectTransform>();
            row->sizeDelta = {100, 100};
            rows.push_back(row);
        }
        rows[1]->gameObject().setActive(false);
        // fit writes the content's length into sizeDelta, so it comes before setRootSize, which
        // takes that length and 300 for the other axis. arrange then places the rows, and layoutIn
        // below turns the result into local positions.
        list->fit(*rt);
        rt->setRootSize({vertical ? 300 : rt->sizeDelta.x, vertical ? rt->sizeDelta.y : 300});
        list->arrange(*rt);
        EXPECT_FLOAT_EQ(vertical ? rt->sizeDelta.y : rt->sizeDelta.x, c.wantLength);
        for (size_t i = 0; i < 2; ++i) {
            // Rows 0 and 2 are the active ones; the second must follow the first as if row 1 did
            // not exist.
            RectTransform* row = rows[i == 0 ? 0 : 2];
            row->layoutIn(rt->size(), rt->pivot);
            const Vector2 p = row->transform().localPosition();
            EXPECT_FLOAT_EQ(vertical ? p.y : p.x, c.wantCentres[i]) << static_cast<int>(c.axis) << c.reverse << i;
        }
    }
}
