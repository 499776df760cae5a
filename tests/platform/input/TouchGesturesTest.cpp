#include "RenderFixture.h"

#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <string>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class TouchGesturesTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Input::reset();
        TouchGestures::onFingerDown([this](const Finger& f) { log.push_back("down " + std::to_string(f.index) + (f.startedOverGui ? " gui" : "")); });
        TouchGestures::onFingerUpdate([this](const Finger& f) {
            log.push_back("update " + std::to_string(f.index) + " " + std::to_string(static_cast<int>(f.screenDelta().x)) + "," +
                          std::to_string(static_cast<int>(f.screenDelta().y)));
        });
        TouchGestures::onFingerUp([this](const Finger& f) { log.push_back("up " + std::to_string(f.index)); });
    }
    void TearDown() override {
        Input::reset();
        RenderFixture::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(TouchGesturesTest, AScriptedDragGivesDownThenAnUpdateEveryFrameWithItsDeltaThenUp) {
    Input::pointerDown({500, 300}, 1);
    engine->step();
    EXPECT_FALSE(TouchGestures::fingers().front().startedOverGui); // no UI on screen
    TouchGestures::setOverGuiTest([](Vector2 p) { return p.y < 100; });
    Input::pointerMove({510, 280}, 1);
    Input::pointerMove({530, 290}, 1); // two moves in one frame add up
    engine->step();
    engine->step(); // held still
    Input::pointerUp({530, 290}, 1);
    Input::pointerDown({50, 50}, 2); // over the HUD
    engine->step();
    engine->step();
    EXPECT_THAT(log, ElementsAre("down 1", "update 1 0,0", "update 1 30,-10", "update 1 0,0", "down 2 gui", "update 2 0,0",
                                 "up 1", "update 2 0,0"));
}

TEST_F(TouchGesturesTest, SdlTouchAndMouseEventsBecomeFingersInScreenPixelsFromTheBottomLeft) {
    const Vector2 output{1280, 720}, window{640, 360};
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 60;
    Input::handleEvent(e, output, window);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 6;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    Input::handleEvent(e, output, window);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN; // SDL's copy of the touch as a mouse press
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = SDL_TOUCH_MOUSEID;
    Input::handleEvent(e, output, window);
    engine->step();
    const auto& fingers = TouchGestures::fingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].index, TouchGestures::MouseIndex);
    EXPECT_EQ(fingers[0].screenPosition, (Vector2{200, 600}));
    EXPECT_EQ(fingers[1].index, 7);
    EXPECT_EQ(fingers[1].screenPosition, (Vector2{640, 540}));
}

} // namespace
