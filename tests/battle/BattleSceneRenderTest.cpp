/*
 * Renders one frame of the built battle scene off screen and compares its pixels with where the
 * game world says the tanks are. The turn event and the two settling calls come first, so the
 * tanks are standing in place when the frame is taken.
 */
#include "BattleFixture.h"

#include "battle/BattleScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <cstdlib>

using namespace common::duneforge;

namespace {

class BattleSceneRenderTest : public BattleFixture {};

TEST_F(BattleSceneRenderTest, TheBattleSceneShowsTheGroundAndBothTanks) {
    // The hint must be set before SDL starts its video; the dummy driver lets the test run without
    // a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto renderer = platform::Renderer::createHeadless(1280, 720);
    ASSERT_NE(renderer, nullptr);
    platform::destroy(&camera->gameObject()); // the scene brings its own camera
    details->fillFromRoom(room(1, -1), playerId);
    manager = BattleScene::build();
    manager->hud = &hud;
    engine->stepFrames(2);
    service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
    manager->fixTanksPosition();
    manager->fixTanksRotation();
    engine->stepSeconds(0.5);

    renderer->renderFrame();
    const auto frame = renderer->capture();
    ASSERT_TRUE(frame);
    if (const char* dir = std::getenv("DUNEFORGE_SCREENSHOT_DIR")) renderer->saveScreenshot(std::string(dir) + "/battle.png");

    // Read from the manager, because the fixture's own camera was destroyed above.
    auto* cam = manager->battleCamera.get();
    auto pixel = [&](platform::Vector2 world) {
        const platform::Vector2 s = cam->worldToScreenPoint(world);
        SDL_Color c{};
        // Screen points count upwards from the bottom and image rows downwards from the top, so y
        // is flipped: in a frame 720 high, a point at y 0 is read from row 719.
        platform::Texture::unpack(frame->pixel(static_cast<int>(s.x), frame->height() - 1 - static_cast<int>(s.y)), c.r,
                                  c.g, c.b, c.a);
        return c;
    };
    // The channel differences are summed and must exceed 30, so a shift of 10 in each channel
    // still counts as the same colour.
    auto differs = [](SDL_Color a, SDL_Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30; };
    for (int id : {playerId, 21}) {
        const platform::Vector2 p = tank(id)->transform().position();
        // The tank's body stands out from the sky just above it, and ground lies below it.
        EXPECT_TRUE(differs(pixel(p), pixel(p + platform::Vector2{0, 1.5f}))) << id;
        EXPECT_NE(platform::Physics2D::overlapPoint(p - platform::Vector2{0, 0.4f}, 512), nullptr) << id;
    }
}

} // namespace
