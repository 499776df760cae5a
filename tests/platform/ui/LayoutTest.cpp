#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

using namespace platform;

class LayoutTest : public UiFixture {};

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
    rt->stretch(10, 20, 30, 40);
    rt->layoutIn({400, 200}, {0.5f, 0.5f});
    EXPECT_EQ(rt->size(), (Vector2{360, 140}));
    EXPECT_EQ(rt->transform().localPosition(), (Vector2{-10, -10}));
    // Code that moves the transform moves the anchored position with it.
    rt->transform().setLocalPosition(rt->transform().localPosition() + Vector2{5, 0});
    rt->layoutIn({400, 200}, {0.5f, 0.5f});
    EXPECT_EQ(rt->transform().localPosition(), (Vector2{-5, -10}));
}

TEST_F(LayoutTest, CanvasScalesTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match, scale;
    };
    const Case cases[] = {{{1280, 720}, 0.5f, 1}, {{1920, 1080}, 0.5f, 1.5f}, {{640, 720}, 0, 0.5f},
                          {{640, 720}, 1, 1}, {{1280, 1024}, 0.5f, 1.192570f}};
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    for (const Case& c : cases) {
        canvas->setScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
        canvas->layout();
        const Vector2 size = canvas->getComponent<RectTransform>()->size();
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2);
    }
}

TEST_F(LayoutTest, WorldToUISpaceFollowsTheWorldPointOnBothKindsOfCanvas) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5; // 72 px per unit on 720 rows
    camera->backgroundColor = Color::black();
    cam->transform().setPosition({2, 0});

    auto* overlay = GameObject::create("Hud")->addComponent<Canvas>();
    GameObject* marker = GameObject::create("Marker", &overlay->transform());
    marker->addComponent<RectTransform>()->sizeDelta = {20, 20};
    overlay->layout();
    marker->transform().setPosition(worldToUISpace(*overlay, {3, 1}));
    overlay->layout();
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
    EXPECT_EQ(at(*frame, 640, 360).r, 255);
    EXPECT_EQ(at(*frame, 640 + 34, 360 + 34).r, 255);
    EXPECT_EQ(at(*frame, 640 + 40, 360).r, 0);
    EXPECT_EQ(world->raycast({650, 370}), bar->getComponent<Image>());
    EXPECT_EQ(world->raycast({700, 360}), nullptr);
}
