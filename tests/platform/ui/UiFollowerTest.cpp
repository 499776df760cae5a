#include "UiFixture.h"

#include "platform/render/Camera.h"
#include "platform/ui/UiFollower.h"

using namespace platform;

class UiFollowerTest : public UiFixture {};

// A health bar over a tank that drives and a camera that pans; the bar stays over the tank's head.
TEST_F(UiFollowerTest, AFollowerTracksAMovingObject) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>(); // 72 px per unit on 720 rows
    GameObject* tank = GameObject::create("Tank");
    auto* hud = GameObject::create("Hud")->addComponent<Canvas>();
    hud->referenceResolution = {640, 360}; // canvas units are two pixels
    GameObject* bar = GameObject::create("Bar", &hud->transform());
    bar->addComponent<RectTransform>()->sizeDelta = {40, 8};
    auto* follower = bar->addComponent<UiFollower>();
    follower->target = tank;
    follower->worldOffset = {0, 1};
    follower->uiOffset = {0, 5};
    auto shown = [&] {
        hud->layout();
        return hud->screenPointOf(*bar->getComponent<RectTransform>());
    };
    struct Step {
        Vector2 tank, camera, screen;
    };
    const Step steps[] = {
        {{0, 0}, {0, 0}, {640, 360 + 72 + 10}},
        {{2, 0.5f}, {0, 0}, {640 + 144, 360 + 108 + 10}},
        {{2, 0.5f}, {1, 0}, {640 + 72, 360 + 108 + 10}},
        {{-3, -2}, {1, 0}, {640 - 288, 360 - 72 + 10}},
    };
    for (const Step& s : steps) {
        tank->transform().setPosition(s.tank);
        cam->transform().setPosition(s.camera);
        engine->step();
        const Vector2 p = shown();
        EXPECT_NEAR(p.x, s.screen.x, 1e-3);
        EXPECT_NEAR(p.y, s.screen.y, 1e-3);
    }
    // The tank is gone: the bar stays where it was.
    const Vector2 last = shown();
    destroy(tank);
    engine->step();
    cam->transform().setPosition({4, 4});
    engine->step();
    EXPECT_EQ(shown(), last);
    (void)camera;
}
