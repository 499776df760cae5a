/*
 * Lays out, draws and hit-tests a tree of UI elements by walking the transforms recursively.
 * Layout starts at the outermost canvas and covers everything below it, whereas drawing and
 * hit-testing stop at nested canvases that override sorting, which do this for themselves.
 * render() and raycast() both lay out first, so the walks read current sizes. Each takes its
 * mapping between canvas space and the screen from drawContext().
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool separateCanvas(const GameObject& o) {
    const Canvas* c = o.getComponent<Canvas>();
    return c && c->overrideSorting;
}

// The screen-aligned bounds of an element (in the canvas's world space).
void worldBounds(const RectTransform& rt, Vector2& lo, Vector2& hi) {
    Vector2 corners[4];
    rt.worldCorners(corners);
    lo = hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
}

} // namespace

// A nested canvas without its own sorting is drawn by the walk of a canvas above it, so its own
// render() must do nothing or it would appear twice.
bool Canvas::drawsSeparately() const {
    const Transform* parent = transform().parent();
    return overrideSorting || !parent || !parent->gameObject().getComponentInParent<Canvas>();
}

bool Canvas::sortsWithWorld() const {
    return renderMode == RenderMode::WorldSpace || (renderMode == RenderMode::ScreenSpaceCamera && canvasCamera());
}

// Climbs to the top without stopping at the first match, so the last canvas found is the
// outermost.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = getComponent<Canvas>(); // this one
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

Vector2 Canvas::screenSize() const { return screenSize_ ? *screenSize_ : Renderer::currentScreenSize(); }

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    const Vector2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blends the two ratios as logarithms, so that opposite changes cancel. With a reference of
    // 1000 x 1000, a screen of 2000 x 500 and a match of 0.5, the logs are 1 and -1, their middle
    // is 0 and the scale is 1; a plain average would give 1.25. A match of 0 follows the width, 1
    // the height.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

const Camera* Canvas::canvasCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (const Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

// A camera is set just for world-space canvases. The other modes, ScreenSpaceCamera included, keep
// the context's defaults, as layout() already places them in screen pixels.
UiDrawContext Canvas::drawContext(Renderer* renderer) const {
    UiDrawContext context;
    context.renderer = renderer;
    if (renderMode == RenderMode::WorldSpace) {
        context.camera = canvasCamera();
        context.pixelsPerUnit = context.camera ? context.camera->pixelsPerUnit() : 1;
    }
    return context;
}

void Canvas::layoutAll() {
    // Nested canvases are skipped because layout() would send each one to its root and repeat the
    // same work.
    for (Canvas* c : findObjectsOfType<Canvas>())
        if (c->rootCanvas() == c) c->layout();
}

void Canvas::layout() {
    Canvas* root = rootCanvas();
    if (root != this) return root->layout();
    auto* rt = getComponent<RectTransform>();
    if (!rt) rt = gameObject().addComponent<RectTransform>();
    if (renderMode == RenderMode::WorldSpace) {
        rt->setRootSize(rt->sizeDelta);
    } else {
        // The size is divided by the scale and the transform multiplies it back: a 1920 x 1080
        // screen at scale 1.5 gives 1280 x 720 units that still cover the screen. The centred
        // pivot goes with the position at the screen's middle.
        const float s = scaleFactor();
        const Vector2 screen = screenSize();
        rt->pivot = {0.5f, 0.5f};
        rt->setRootSize(screen / s);
        transform().setRotation(0);
        transform().setLocalScale({s, s});
        transform().setPosition(screen * 0.5f);
    }
    for (Transform* child : transform().children()) layoutNode(*child, rt);
}

// Works from the top down, because layoutIn() needs the parent's size and pivot settled. For a
// layout group, fit() comes before the node's own layoutIn(), and arrange() after it but before
// the children are visited.
void Canvas::layoutNode(Transform& node, RectTransform* parent) {
    GameObject& o = node.gameObject();
    if (!o.activeSelf()) return;
    auto* rt = o.getComponent<RectTransform>();
    auto* list = o.getComponent<ListLayout>();
    auto* grid = o.getComponent<GridLayout>();
    if (rt && list && list->enabled()) list->fit(*rt);
    if (rt && grid && grid->enabled()) grid->fit(*rt);
    if (rt && parent) rt->layoutIn(parent->size(), parent->pivot);
    if (rt && list && list->enabled()) list->arrange(*rt);
    if (rt && grid && grid->enabled()) grid->arrange(*rt);
    // A node without a RectTransform is passed through: its children are laid out against the
    // nearest one above.
    RectTransform* next = rt ? rt : parent;
    for (Transform* child : node.children()) layoutNode(*child, next);
    // Done after the children. When clampContent() returns true, the content's subtree is laid out
    // again, against its direct parent where that has a RectTransform.
    if (auto* scroll = o.getComponent<ScrollView>()) {
        if (scroll->clampContent())
            if (RectTransform* content = scroll->content.get())
                if (Transform* p = content->transform().parent()) {
                    auto* prt = p->gameObject().getComponent<RectTransform>();
                    layoutNode(content->transform(), prt ? prt : next);
                }
    }
}

void Canvas::render(Renderer& renderer, const Camera*) {
    if (!drawsSeparately()) return;
    layout();
    UiDrawContext context = drawContext(&renderer);
    // Without a camera, world positions can't be mapped to the screen.
    if (renderMode == RenderMode::WorldSpace && !context.camera) return;
    drawNode(transform(), context);
}

// The context is passed by value, so a group's alpha reaches its own branch and not its siblings:
// 0.5 inside 0.5 draws at 0.25.
void Canvas::drawNode(Transform& node, UiDrawContext context) {
    GameObject& o = node.gameObject();
    if (!o.activeSelf()) return;
    // The starting node is exempt, or a canvas that overrides sorting would refuse to draw itself.
    if (&node != &transform() && separateCanvas(o)) return;
    if (auto* group = o.getComponent<CanvasGroup>(); group && group->enabled()) context.alpha *= group->alpha;
    // Returns before any clip is pushed, which keeps pushClip() and popClip() paired.
    if (context.alpha <= 0) return;
    bool clipped = false;
    if (auto* mask = o.getComponent<Mask>(); mask && mask->enabled())
        if (auto* rt = o.getComponent<RectTransform>()) {
            Vector2 lo, hi;
            worldBounds(*rt, lo, hi);
            // The mapping may flip an axis, so the smaller and larger coordinates are picked again
            // after it.
            const Vector2 a = context.toScreen(lo), b = context.toScreen(hi);
            context.renderer->pushClip({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
            clipped = true;
        }
    // An element's own graphics come before its children, so children appear on top.
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isAlive() && g->isActiveAndEnabled()) g->draw(context);
    for (Transform* child : node.children()) drawNode(*child, context);
    if (clipped) context.renderer->popClip();
}

Graphic* Canvas::raycast(Vector2 screen) {
    layout();
    const Vector2 world = drawContext(nullptr).fromScreen(screen);
    return raycastNode(transform(), world);
}

// Visits nodes in the reverse of the drawing order, children before the node and last before
// first, so the first hit is the one drawn on top. Alpha isn't looked at here: a faded-out group
// still takes hits unless its blocksRaycasts is off, which removes the whole branch.
Graphic* Canvas::raycastNode(Transform& node, Vector2 world) {
    GameObject& o = node.gameObject();
    if (!o.activeSelf()) return nullptr;
    if (&node != &transform() && separateCanvas(o)) return nullptr;
    if (auto* group = o.getComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts) return nullptr;
    // A point outside the mask can hit neither the masked element nor anything below it.
    if (auto* mask = o.getComponent<Mask>(); mask && mask->enabled())
        if (auto* rt = o.getComponent<RectTransform>(); rt && !rt->contains(world)) return nullptr;
    const auto& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = raycastNode(**it, world)) return hit;
    const auto& components = o.components();
    for (auto it = components.rbegin(); it != components.rend(); ++it)
        if (auto* g = dynamic_cast<Graphic*>(it->get());
            g && g->isAlive() && g->isActiveAndEnabled() && g->raycastTarget && g->hitTest(world))
            return g;
    return nullptr;
}

// Gives the centre of the rectangle as of the last layout; unlike raycast(), it doesn't lay out
// first.
Vector2 Canvas::screenPointOf(const RectTransform& element) const {
    const Vector2 lo = element.rectMin(), hi = element.rectMax();
    return drawContext(nullptr).toScreen(element.transform().transformPoint((lo + hi) * 0.5f));
}

Vector2 worldToUISpace(const Canvas& canvas, Vector2 world) {
    const Camera* main = Camera::main();
    // Goes by way of the screen, as the world and the canvas may be seen by different cameras.
    // With no main camera, the point is taken to be in screen coordinates already.
    const Vector2 screen = main ? main->worldToScreenPoint(world) : world;
    const Camera* canvasCamera = canvas.canvasCamera();
    const Vector2 onPlane = canvas.renderMode == Canvas::RenderMode::WorldSpace && canvasCamera
                                ? canvasCamera->screenToWorldPoint(screen)
                                : screen;
    const Vector2 local = canvas.transform().inverseTransformPoint(onPlane);
    return canvas.transform().transformPoint(local);
}

} // namespace platform
