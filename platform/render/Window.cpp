#include "platform/render/Window.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace platform {

namespace {
constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
constexpr SDL_Color Background{24, 28, 36, 255};

void clear(SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, Background.r, Background.g, Background.b, Background.a);
    SDL_RenderClear(r);
}
} // namespace

long runWindowed(Engine& engine, const RunOptions& options, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::errorf("Cannot open a window: {}", SDL_GetError());
        return -1;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth,
                                          DefaultHeight, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        Log::errorf("Cannot open a window: {}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return -1;
    }
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double frameTime = engine.options().frameTime;
    Uint64 next = SDL_GetPerformanceCounter();
    long frames = 0;
    while (!engine.quitRequested() && (options.frames < 0 || frames < options.frames)) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) engine.quit();
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.setApplicationFocus(false);
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.setApplicationFocus(true);
            if (ev.type == SDL_APP_WILLENTERBACKGROUND) engine.setApplicationPaused(true);
            if (ev.type == SDL_APP_DIDENTERFOREGROUND) engine.setApplicationPaused(false);
        }
        if (engine.quitRequested()) break;
        engine.step();
        ++frames;
        clear(renderer);
        SDL_RenderPresent(renderer);
        if (options.afterFrame) options.afterFrame(frames);
        next += static_cast<Uint64>(frameTime * static_cast<double>(frequency));
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
        else next = now;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return frames;
}

bool saveScreenshot(const std::string& path, int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : DefaultWidth,
                                                          height > 0 ? height : DefaultHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    bool ok = false;
    if (renderer) {
        clear(renderer);
        SDL_RenderPresent(renderer);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
    }
    if (!ok) Log::errorf("Cannot write screenshot {}: {}", path, SDL_GetError());
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

} // namespace platform
