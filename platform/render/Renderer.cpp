/*
 * Draws frames through an SDL renderer and owns the SDL objects behind it. renderFrame clears the
 * target, sorts the renderables and calls their render methods, which come back through the
 * drawing calls and the clip stack; present shows the result and capture reads it back. The
 * drawing calls flip y against the output height just before they reach SDL. A list of live
 * renderers, shared by all instances, yields the current one and answers by serial whether one
 * still exists.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Whether any of the copy shows on an output of w x h pixels; a scaled copy that runs past the output
// is cut down first: the software renderer would scale the whole of it into a temporary (gigabytes for
// a zoomed-in cover). What is kept are the source texels that show, which land within one texel of
// the output's edges.
bool keepToTarget(SDL_Rect& source, SDL_Rect& target, int w, int h) {
    if (target.x >= 0 && target.y >= 0 && target.x + target.w <= w && target.y + target.h <= h) return true;
    // Cuts one axis in place: from and count are source texels, at and length target pixels, limit
    // the output size. False means nothing shows on this axis, so the whole copy can be dropped.
    auto axis = [](int& from, int& count, int& at, int& length, int limit) {
        const int visibleFrom = std::max(at, 0), visibleTo = std::min(at + length, limit);
        if (visibleFrom >= visibleTo) return false;
        if (length == count) return true; // a plain blit clips itself
        // Example: 10 texels drawn 1000 pixels long from -250 on a 500-pixel output give 100
        // pixels a texel. Pixels 0 to 500 show, so first is 2 and last is 8, and six texels are
        // drawn from -50 to 550.
        const double perTexel = static_cast<double>(length) / count;
        const int first = std::clamp(static_cast<int>(std::floor((visibleFrom - at) / perTexel)), 0, count - 1);
        const int last = std::clamp(static_cast<int>(std::ceil((visibleTo - at) / perTexel)), first + 1, count);
        // Both ends are measured from the uncut position, so the texels that stay keep their
        // places on screen to within rounding.
        const int start = at + static_cast<int>(std::lround(first * perTexel));
        length = at + static_cast<int>(std::lround(last * perTexel)) - start;
        at = start;
        from += first;
        count = last - first;
        return true;
    };
    return axis(source.x, source.w, target.x, target.w, w) && axis(source.y, source.h, target.y, target.h, h);
}

// Kept in order of creation, so the last entry is the newest renderer.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// Serials are counted up and not reused, unlike addresses: a new renderer at an old one's address
// is not mistaken for it. The first one gets 1.
uint64_t nextSerial = 0;

SDL_Color sdlColor(const Color& c) { return SDL_Color{c.r8(), c.g8(), c.b8(), c.a8()}; }

} // namespace

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window), renderer_(renderer), surface_(surface), serial_(++nextSerial) {
    // Without blending, fillRect would ignore the alpha of its colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    // Leaves the list first, so isAlive already answers false for this serial when SDL destroys
    // the renderer and its textures with it.
    std::erase(liveRenderers(), this);
    // The renderer goes before the surface or window it draws into.
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) {
        SDL_DestroyWindow(window_);
        // Balances the SDL_InitSubSystem in createWindowed; a headless renderer has no window and
        // did not start video.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        Log::errorf("Cannot create the headless renderer: {}", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(nullptr, renderer, surface));
}

std::unique_ptr<Renderer> Renderer::createWindowed(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::errorf("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        // The error is read before the clean-up, whose SDL calls could replace its text.
        Log::errorf("Cannot open a window: {}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(window, renderer, nullptr));
}

// When the newest renderer is destroyed, the one created before it becomes current again.
Renderer* Renderer::current() { return liveRenderers().empty() ? nullptr : liveRenderers().back(); }

Vector2 Renderer::currentScreenSize() {
    if (const Renderer* r = current()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    return {static_cast<float>(DefaultWidth), static_cast<float>(DefaultHeight)};
}

bool Renderer::isAlive(uint64_t serial) {
    return std::any_of(liveRenderers().begin(), liveRenderers().end(),
                       [serial](const Renderer* r) { return r->serial_ == serial; });
}

// Asked of SDL on each call, so a resized window is noticed without any stored size to update.
int Renderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::renderFrame() {
    // A clip left over from earlier drawing must not cut this frame.
    clips_.clear();
    applyClip();
    const Camera* camera = Engine::exists() ? Camera::main() : nullptr;
    const Color bg = camera ? camera->backgroundColor : background;
    SDL_SetRenderDrawColor(renderer_, bg.r8(), bg.g8(), bg.b8(), 255);
    SDL_RenderClear(renderer_);
    if (!Engine::exists()) return;

    std::vector<Renderable*> items = findObjectsOfType<Renderable>();
    // Renderables that sort with the world come first, then by layer and order. The sort is
    // stable, so ties keep the order in which they were found.
    std::stable_sort(items.begin(), items.end(), [](const Renderable* a, const Renderable* b) {
        if (a->sortsWithWorld() != b->sortsWithWorld()) return a->sortsWithWorld();
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    for (Renderable* item : items) {
        // World renderables need a camera to be placed; screen-space ones are still drawn, with a
        // null camera.
        if (!item->drawsInScreenSpace() && !camera) continue;
        item->render(*this, camera);
        // A renderable that pushed a clip without popping it must not restrict the ones after it.
        if (!clips_.empty()) {
            clips_.clear();
            applyClip();
        }
    }
}

void Renderer::present() { SDL_RenderPresent(renderer_); }

std::shared_ptr<Texture> Renderer::capture() const {
    const int w = width(), h = height();
    auto image = std::make_shared<Texture>(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->data(), w * 4) != 0) {
        Log::errorf("Cannot read the frame: {}", SDL_GetError());
        return nullptr;
    }
    return image;
}

bool Renderer::saveScreenshot(const std::string& path) const {
    auto image = capture();
    // The surface borrows the image's pixels instead of copying them, so image has to outlive it.
    SDL_Surface* surface = image ? SDL_CreateRGBSurfaceWithFormatFrom(image->data(), image->width(), image->height(),
                                                                       32, image->width() * 4, SDL_PIXELFORMAT_RGBA32)
                                 : nullptr;
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::errorf("Cannot write screenshot {}: {}", path, SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

void Renderer::drawTexture(Texture& texture, PixelRect source, Vector2 at, Vector2 size, Vector2 pivot,
                           float degrees, bool flipX, bool flipY, Color tint) {
    if (size.x == 0 || size.y == 0 || tint.a <= 0) return;
    SDL_Texture* gpu = texture.upload(renderer_, serial_);
    if (!gpu) return;
    // Negative sizes mirror the image.
    if (size.x < 0) {
        // Same rectangle, written with a positive width: width -40 with pivot 0.25 becomes width
        // 40 with pivot 0.75 and the flip inverted, and both span at.x - 30 to at.x + 10.
        size.x = -size.x;
        pivot.x = 1 - pivot.x;
        flipX = !flipX;
    }
    if (size.y < 0) {
        size.y = -size.y;
        pivot.y = 1 - pivot.y;
        flipY = !flipY;
    }
    // The tint is stored in the SDL texture and outlasts this call, so each draw has to set it
    // again.
    SDL_SetTextureColorMod(gpu, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(gpu, tint.a8());
    const SDL_Rect src{source.x, source.y, source.w, source.h};
    // SDL wants the top edge measured from the top. With an output height of 720, at.y 100, size.y
    // 40 and pivot.y 0.5, that is 720 - 100 - 20 = 600.
    const float top = static_cast<float>(height()) - at.y - (1 - pivot.y) * size.y;
    const SDL_FRect dst{at.x - pivot.x * size.x, top, size.x, size.y};
    // The turning point is relative to the rectangle's top left corner, hence 1 - pivot.y.
    const SDL_FPoint center{pivot.x * size.x, (1 - pivot.y) * size.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (degrees == 0 && flip == 0) {
        // Whole pixels, and the source's own size when it is within half a pixel, so the software
        // renderer takes its plain blit instead of a scaled one.
        SDL_Rect whole{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                       static_cast<int>(std::lround(dst.w)), static_cast<int>(std::lround(dst.h))};
        if (std::abs(dst.w - static_cast<float>(src.w)) < 0.5f) whole.w = src.w;
        if (std::abs(dst.h - static_cast<float>(src.h)) < 0.5f) whole.h = src.h;
        SDL_Rect part = src;
        if (!keepToTarget(part, whole, width(), height())) return;
        SDL_RenderCopy(renderer_, gpu, &part, &whole);
    } else {
        // SDL turns clockwise for positive angles, callers count counter-clockwise.
        SDL_RenderCopyExF(renderer_, gpu, &src, &dst, -degrees, &center, static_cast<SDL_RendererFlip>(flip));
    }
}

void Renderer::drawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    SDL_Texture* gpu = texture ? texture->upload(renderer_, serial_) : nullptr;
    if (gpu) {
        // Clears the tint an earlier drawTexture may have left in the texture; here the colour
        // comes from the vertices alone.
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
    }
    const float h = static_cast<float>(height());
    std::vector<SDL_Vertex> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // Only the position is flipped; v already runs downwards.
        out[i] = SDL_Vertex{SDL_FPoint{v.position.x, h - v.position.y}, sdlColor(v.color), SDL_FPoint{v.uv.x, v.uv.y}};
    }
    // Without indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, gpu, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::fillRect(Vector2 min, Vector2 max, Color color) {
    if (color.a <= 0) return;
    SDL_SetRenderDrawColor(renderer_, color.r8(), color.g8(), color.b8(), color.a8());
    const float h = static_cast<float>(height());
    const SDL_FRect r{min.x, h - max.y, max.x - min.x, max.y - min.y};
    SDL_RenderFillRectF(renderer_, &r);
}

void Renderer::pushClip(Vector2 min, Vector2 max) {
    const int h = height();
    // Rounds outwards so that partly covered pixels stay: x from 10.4 to 20.2 becomes 10 to 21.
    // Flipping y makes max.y the upper edge, y0.
    Clip c{static_cast<int>(std::floor(min.x)), static_cast<int>(std::floor(h - max.y)),
           static_cast<int>(std::ceil(max.x)), static_cast<int>(std::ceil(h - min.y))};
    if (!clips_.empty()) {
        const Clip& o = clips_.back();
        // Each entry is already cut by the ones below it, so applying the top one is enough.
        // Rectangles that do not overlap give x1 below x0 or y1 below y0, which applyClip takes as
        // empty.
        c = {std::max(c.x0, o.x0), std::max(c.y0, o.y0), std::min(c.x1, o.x1), std::min(c.y1, o.y1)};
    }
    clips_.push_back(c);
    applyClip();
}

void Renderer::popClip() {
    // A pop without a matching push leaves the stack empty and drawing unclipped.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Clip& c = clips_.back();
    // An empty clip must still clip everything: SDL treats a zero-size rectangle as "no clip".
    const SDL_Rect r{c.x0, c.y0, std::max(c.x1 - c.x0, 0), std::max(c.y1 - c.y0, 0)};
    if (r.w == 0 || r.h == 0) {
        // One pixel outside the output, so nothing drawn can show.
        const SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &outside);
    } else {
        SDL_RenderSetClipRect(renderer_, &r);
    }
}

} // namespace platform
