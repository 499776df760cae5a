#include "RenderFixture.h"

#include "platform/input/Input.h"

#include <SDL.h>

using namespace platform;

using InputTest = RenderFixture;

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::pointerDown({10, 20});
    Input::pointerUp({12, 22});
    engine->step();
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_TRUE(Input::getMouseButtonUp());
    ASSERT_EQ(Input::pointerEvents().size(), 2u);
    EXPECT_EQ(Input::pointerEvents()[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(Input::mousePosition(), (Vector2{12, 22}));
    engine->step();
    EXPECT_FALSE(Input::getMouseButtonDown());
    EXPECT_FALSE(Input::getMouseButtonUp());
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HeldPointerMovesAndTouchPhasesFollow) {
    Input::pointerDown({100, 100}, 1);
    engine->step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Began);
    EXPECT_TRUE(Input::getMouseButton());
    engine->step();
    EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Stationary);
    Input::pointerMove({130, 90}, 1);
    engine->step();
    EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Moved);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vector2{30, -10}));
    Input::pointerUp({130, 90}, 1);
    engine->step();
    EXPECT_EQ(Input::getTouch(0).phase, Touch::Phase::Ended);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndIsDownOnlyInItsFrame) {
    Input::keyDown(KeyCode::Escape);
    engine->step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    engine->step();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    Input::keyUp(KeyCode::Escape);
    engine->step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
}

TEST_F(InputTest, SdlEventsBecomeScreenPointsWithYUp) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "سلام", sizeof(text.text.text));
    // A window of 640x360 drawn at 1280x720 pixels.
    for (const SDL_Event& e : {down, key, text}) Input::handleEvent(e, {1280, 720}, {640, 360});
    engine->step();
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vector2{200, 620}));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "سلام");
}
