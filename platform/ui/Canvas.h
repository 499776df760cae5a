#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/render/Renderable.h"
#include "platform/ui/UiDrawContext.h"

#include <optional>

namespace platform {

class Camera;
class Graphic;
class RectTransform;
class Transform;

// The root of a UI tree. A screen-space canvas covers the screen: its world space is screen pixels
// (origin bottom left, y up) and it scales a reference resolution to the screen, matching width or
// height by `matchWidthOrHeight` (0 width, 1 height, between them a blend). A world-space canvas is
// placed by its transform and drawn through the main camera with the world's sprites.
//
// A camera canvas (screen space, drawn for a camera) sorts with the world's renderables by its sorting
// layer and order, so world objects can show over one panel and under the next; without a camera it
// draws as an overlay. A canvas below another one is drawn as part of it unless it overrides the sorting.
class Canvas : public Renderable {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Canvas>(*this); }
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    static constexpr Vector2 DefaultReferenceResolution{1280, 720};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution = DefaultReferenceResolution;
    float matchWidthOrHeight = 0.5f;
    bool overrideSorting = false;
    Ref<Camera> worldCamera; // the canvas camera; the main camera when empty

    bool drawsInScreenSpace() const override { return renderMode != RenderMode::WorldSpace; }
    bool sortsWithWorld() const override;
    void render(Renderer& renderer, const Camera* camera) override;

    // Whether this canvas draws itself (a root canvas, or one that overrides the sorting).
    bool drawsSeparately() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels for a screen-space canvas (1 for a world-space one).
    float scaleFactor() const;
    // The screen size the canvas covers: set on it (tests), else the current renderer's, else 1280x720.
    Vector2 screenSize() const;
    void setScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    const Camera* canvasCamera() const;
    UiDrawContext drawContext(Renderer* renderer) const;

    // Lays out the whole tree of the canvas's root canvas.
    void layout();
    // Lays out every root canvas of the loaded scenes.
    static void layoutAll();
    // The topmost graphic under the screen point that takes touches, or null.
    Graphic* raycast(Vector2 screen);
    // The screen point of an element's rectangle centre.
    Vector2 screenPointOf(const RectTransform& element) const;

private:
    void layoutNode(Transform& node, RectTransform* parent);
    void drawNode(Transform& node, UiDrawContext context);
    Graphic* raycastNode(Transform& node, Vector2 world);

    std::optional<Vector2> screenSize_;
};

// Part of the canvas's world space that shows the world point: world to screen through the main
// camera, screen to a local point of the canvas's rectangle through the canvas camera, and that
// local point back to the canvas's world space.
Vector2 worldToUISpace(const Canvas& canvas, Vector2 world);

} // namespace platform
