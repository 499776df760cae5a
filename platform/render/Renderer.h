#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace platform {

// The SDL renderer the frame is drawn with: into a window, or headless into a software surface (for
// tests and screenshots). The last one created is current. Every drawing call takes screen points in
// pixels with the origin at the bottom left and y up; the renderer flips them for SDL.
class Renderer {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    struct Vertex {
        Vector2 position; // screen pixels, y up
        Color color;
        Vector2 uv;       // 0..1 over the texture, v down
    };

    // Null (with an error line) when SDL cannot make one.
    static std::unique_ptr<Renderer> createHeadless(int width = DefaultWidth, int height = DefaultHeight);
    static std::unique_ptr<Renderer> createWindowed(const std::string& title, int width = DefaultWidth,
                                                    int height = DefaultHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* current();
    // The current renderer's output size, or the default size when there is none.
    static Vector2 currentScreenSize();
    // Whether the renderer with this serial still exists (textures ask before freeing their copy).
    static bool isAlive(uint64_t serial);

    bool headless() const { return window_ == nullptr; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    uint64_t serial() const { return serial_; }
    int width() const;
    int height() const;

    // The colour the frame is cleared to when no camera gives one.
    Color background{24.0f / 255, 28.0f / 255, 36.0f / 255, 1};

    // Clears and draws every active renderable of the loaded scenes.
    void renderFrame();
    void present();
    // The drawn frame, rows top to bottom.
    std::shared_ptr<Texture> capture() const;
    // Writes the drawn frame as a PNG. False (with an error line) on failure.
    bool saveScreenshot(const std::string& path) const;

    // --- drawing, for renderables ---
    // The texture rectangle `source` drawn as a `size` (pixels) rectangle whose `pivot` (fractions from
    // its bottom left) sits at `at`, turned `degrees` counter-clockwise about the pivot.
    void drawTexture(Texture& texture, PixelRect source, Vector2 at, Vector2 size, Vector2 pivot, float degrees,
                     bool flipX, bool flipY, Color tint);
    // Triangles; `texture` may be null for plain colour.
    void drawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    void fillRect(Vector2 min, Vector2 max, Color color);
    // Restricts drawing to the screen rectangle (intersected with the current one) until popClip.
    void pushClip(Vector2 min, Vector2 max);
    void popClip();

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
    void applyClip();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    uint64_t serial_ = 0;
    Renderer* previous_ = nullptr;
    struct Clip {
        int x0, y0, x1, y1;
    };
    std::vector<Clip> clips_;
};

} // namespace platform
