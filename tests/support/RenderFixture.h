#pragma once

#include "EngineFixture.h"

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Frontend.h"

#include <SDL.h>

#include <memory>
#include <optional>

// A headless engine with a 1280x720 software renderer and the UI's per-frame work (input, events,
// tweens), SDL on its dummy drivers.
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        EngineFixture::SetUp();
        renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        input.emplace(*engine);
    }
    void TearDown() override {
        input.reset();
        EngineFixture::TearDown();
        renderer.reset();
    }

    // Draws a frame and returns it.
    std::shared_ptr<platform::Texture> draw() {
        renderer->renderFrame();
        return renderer->capture();
    }
    // The pixel at a screen point (y up) of a captured frame, as r, g, b, a.
    static SDL_Color at(const platform::Texture& frame, int x, int y) {
        SDL_Color c{};
        platform::Texture::unpack(frame.pixel(x, frame.height() - 1 - y), c.r, c.g, c.b, c.a);
        return c;
    }

    std::unique_ptr<platform::Renderer> renderer;
    std::optional<platform::Frontend> input;
};
