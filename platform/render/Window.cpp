/*
 * Drives the engine from a real window and saves single frames as images. Each turn of the loop
 * passes on the waiting events, steps the engine, draws and presents, calls the afterFrame hook if
 * there is one, then sleeps until the next frame is due. Both functions draw through Renderer; the
 * screenshot needs no window.
 */
#include "platform/render/Window.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/DesktopLifecycle.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

namespace platform {

long runWindowed(Engine& engine, const RunOptions& options, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return -1;
    auto renderer = Renderer::createWindowed(title);
    if (!renderer) {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        return -1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double frameTime = engine.options().frameTime;
    Uint64 next = SDL_GetPerformanceCounter();
    long frames = 0;
    DesktopLifecycle lifecycle(engine);
    // A negative options.frames means no frame limit.
    while (!engine.quitRequested() && (options.frames < 0 || frames < options.frames)) {
        SDL_Event ev;
        int windowW = 0, windowH = 0;
        // Read again each turn so that a resize is noticed; all events of one turn are handled
        // with the same pair of sizes.
        SDL_GetWindowSize(renderer->window(), &windowW, &windowH);
        const Vector2 output{static_cast<float>(renderer->width()), static_cast<float>(renderer->height())};
        const Vector2 window{static_cast<float>(windowW), static_cast<float>(windowH)};
        while (SDL_PollEvent(&ev)) {
            lifecycle.handle(ev);
            Input::handleEvent(ev, output, window);
        }
        // A quit that came with the events ends the loop before another step is run or counted.
        if (engine.quitRequested()) break;
        engine.step();
        ++frames;
        renderer->renderFrame();
        renderer->present();
        if (options.afterFrame) options.afterFrame(frames);
        // The deadline moves on from the previous deadline, not from now, so small oversleeps do
        // not add up. With a frameTime of 0.02 and 1000000 ticks a second it moves 20000 ticks;
        // 5000 ticks left means a 5 ms delay. A late frame resets the deadline to now, so no burst
        // of frames follows to catch up.
        next += static_cast<Uint64>(frameTime * static_cast<double>(frequency));
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now;
    }
    lifecycle.quit(); // closed or out of frames: the game goes to the background before it ends
    renderer.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return frames;
}

bool saveScreenshot(const std::string& path, int width, int height) {
    Renderer* current = Renderer::current();
    // The current renderer keeps its own size here; width and height count only for the temporary
    // one below.
    if (current && current->headless()) {
        current->renderFrame();
        return current->saveScreenshot(path);
    }
    auto renderer = Renderer::createHeadless(width > 0 ? width : Renderer::DefaultWidth,
                                             height > 0 ? height : Renderer::DefaultHeight);
    if (!renderer) return false;
    renderer->renderFrame();
    return renderer->saveScreenshot(path);
}

} // namespace platform
