// Headless UI frames on the software renderer: 200 labels (Persian and mixed), 100 images and a
// scroll list of 100 rows, drawn unchanged, and with 10 labels changed each frame; and what SDL itself needs
// for the same picture: a bare SDL_RenderCopy loop over the same textures, alone and measured frame by frame
// beside the UI frame for their ratio.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureBaker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform;

RectTransform* node(const std::string& name, Transform& parent, Vector2 pos, Vector2 size) {
    GameObject* o = GameObject::create(name, &parent);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

struct Screen {
    std::vector<Text*> labels;

    Screen() {
        GameObject* root = GameObject::create("Canvas");
        root->addComponent<Canvas>();
        Transform& canvas = root->transform();
        const char* texts[] = {"اتصال به سرور", "سطح 12 در Duneforge", "1250 سکه", "جایزه روزانه", "Level 7 مرحله"};
        for (int i = 0; i < 200; ++i) {
            RectTransform* rt = node("Label" + std::to_string(i), canvas,
                                     {-560.0f + static_cast<float>(i % 10) * 80, -300.0f + static_cast<float>(i / 10) * 30}, {150, 30});
            auto* t = rt->gameObject().addComponent<Text>();
            t->fontSize = 20;
            t->setText(texts[i % 5]);
            labels.push_back(t);
        }
        auto panel = Sprite::load("UI/panel");
        for (int i = 0; i < 100; ++i) {
            RectTransform* rt = node("Image" + std::to_string(i), canvas,
                                     {-600.0f + static_cast<float>(i % 20) * 60, 200.0f + static_cast<float>(i / 20) * 30}, {56, 26});
            auto* img = rt->gameObject().addComponent<Image>();
            img->sprite = panel;
            img->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
        }
        RectTransform* view = node("Scroll", canvas, {450, 0}, {300, 500});
        view->gameObject().addComponent<Image>()->color = Color{0, 0, 0, 0.4f};
        view->gameObject().addComponent<Mask>();
        auto* scroll = view->gameObject().addComponent<ScrollView>();
        RectTransform* content = node("Content", view->transform(), {}, {0, 0});
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->gameObject().addComponent<ListLayout>()->spacing = 4;
        scroll->content = content;
        for (int i = 0; i < 100; ++i) {
            RectTransform* row = node("Row" + std::to_string(i), content->transform(), {}, {0, 40});
            row->gameObject().addComponent<Image>()->sprite = panel;
            RectTransform* label = node("Label", row->transform(), {}, {0, 0});
            label->stretch();
            auto* t = label->gameObject().addComponent<Text>();
            t->fontSize = 18;
            t->setText("ردیف " + std::to_string(i + 1));
        }
    }
};

void run(benchmark::State& state, bool change) {
    Log::setConsole(false);
    Engine engine;
    auto renderer = Renderer::createHeadless(1280, 720);
    Screen screen;
    engine.step();
    renderer->renderFrame(); // the first frame shapes every label
    const long before = TextShaper::rasterCount();
    long frame = 0;
    for (auto _ : state) {
        if (change)
            for (int i = 0; i < 10; ++i) screen.labels[static_cast<size_t>(i * 20)]->setText(std::to_string(frame * 10 + i) + " امتیاز");
        renderer->renderFrame();
        ++frame;
    }
    state.counters["shaped_per_frame"] =
        benchmark::Counter(static_cast<double>(TextShaper::rasterCount() - before) / static_cast<double>(frame));
}

// The same textures drawn straight with SDL_RenderCopy where the laid-out screen puts them: one copy per
// label (shaped again by the same shaper at its drawn size, its colour baked in as the label bakes it) and per
// image with a sprite, a fill for the one
// without, the list's elements under the view's clip; elements of no size are left out, as the UI leaves them.
class BareFrame {
public:
    explicit BareFrame(Renderer& renderer) : sdl_(renderer.sdl()), serial_(renderer.serial()), height_(renderer.height()) {
        GameObject* view = GameObject::find("Scroll");
        for (Image* image : findObjectsOfType<Image>()) {
            Draw d{place(image->gameObject()), nullptr, {}, image->color, under(image->gameObject(), view)};
            if (image->sprite) {
                d.texture = image->sprite->texture;
                d.source = {image->sprite->rect.x, image->sprite->rect.y, image->sprite->rect.w, image->sprite->rect.h};
            }
            add(d);
        }
        for (Text* text : findObjectsOfType<Text>()) {
            TextShaper::Style style;
            style.pixelSize = text->drawnFontSize();
            style.maxWidth = static_cast<float>(place(text->gameObject()).w);
            TextShaper::Result shaped = TextShaper::render(text->text(), style);
            if (!shaped.texture) continue;
            TextureBaker::tint(*shaped.texture, text->color); // coloured once, as the label does
            const SDL_Rect box = place(text->gameObject());
            const SDL_Rect at{box.x + (box.w - shaped.width) / 2, box.y + (box.h - shaped.height) / 2, shaped.width, shaped.height};
            add(Draw{at, shaped.texture, {0, 0, shaped.width, shaped.height}, Color{1, 1, 1, 1}, under(text->gameObject(), view)});
        }
        if (view) clip_ = place(*view);
    }

    void draw() {
        SDL_SetRenderDrawColor(sdl_, 24, 28, 36, 255);
        SDL_RenderClear(sdl_);
        bool clipped = false;
        for (const Draw& d : draws_) {
            if (d.clipped != clipped) SDL_RenderSetClipRect(sdl_, (clipped = d.clipped) ? &clip_ : nullptr);
            if (!d.texture) {
                SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl_, d.tint.r8(), d.tint.g8(), d.tint.b8(), d.tint.a8());
                SDL_RenderFillRect(sdl_, &d.at);
                continue;
            }
            SDL_Texture* t = d.texture->upload(sdl_, serial_);
            SDL_SetTextureColorMod(t, d.tint.r8(), d.tint.g8(), d.tint.b8());
            SDL_SetTextureAlphaMod(t, d.tint.a8());
            SDL_RenderCopy(sdl_, t, &d.source, &d.at);
        }
        SDL_RenderSetClipRect(sdl_, nullptr);
    }

private:
    struct Draw {
        SDL_Rect at;
        std::shared_ptr<Texture> texture;
        SDL_Rect source;
        Color tint;
        bool clipped;
    };

    void add(const Draw& d) {
        if (d.at.w > 0 && d.at.h > 0) draws_.push_back(d);
    }
    static bool under(const GameObject& object, const GameObject* view) {
        if (!view) return false;
        for (const Transform* t = object.transform().parent(); t; t = t->parent())
            if (&t->gameObject() == view) return true;
        return false;
    }
    // The element's rectangle on the screen, y down.
    SDL_Rect place(const GameObject& object) const {
        Vector2 c[4];
        object.getComponent<RectTransform>()->worldCorners(c);
        const int x0 = static_cast<int>(std::lround(c[0].x)), x1 = static_cast<int>(std::lround(c[2].x));
        const int y0 = static_cast<int>(std::lround(c[0].y)), y1 = static_cast<int>(std::lround(c[2].y));
        return {x0, height_ - y1, x1 - x0, y1 - y0};
    }

    SDL_Renderer* sdl_;
    uint64_t serial_;
    int height_;
    SDL_Rect clip_{};
    std::vector<Draw> draws_;
};

void BM_UiFrameUnchanged(benchmark::State& state) { run(state, false); }
void BM_UiFrameTenLabelsChanged(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiFrameTenLabelsChanged)->Unit(benchmark::kMillisecond);

// The screen laid out and drawn once, and its bare copy list, with every texture uploaded.
struct DrawnScreen {
    Engine engine;
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(1280, 720);
    Screen screen;
    std::optional<BareFrame> bare;

    DrawnScreen() {
        engine.step();
        renderer->renderFrame();
        bare.emplace(*renderer);
        bare->draw();
    }
};

void BM_SdlRenderCopyBaseline(benchmark::State& state) {
    Log::setConsole(false);
    DrawnScreen drawn;
    for (auto _ : state) drawn.bare->draw();
}
BENCHMARK(BM_SdlRenderCopyBaseline)->Unit(benchmark::kMillisecond);

// The unchanged UI frame and the bare frame, one after the other in every iteration, so the ratio holds
// whatever else the machine is doing.
void BM_UiFrameToSdlRatio(benchmark::State& state) {
    Log::setConsole(false);
    DrawnScreen drawn;
    using Clock = std::chrono::steady_clock;
    Clock::duration ui{}, sdl{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawn.renderer->renderFrame();
        const auto t1 = Clock::now();
        drawn.bare->draw();
        const auto t2 = Clock::now();
        ui += t1 - t0;
        sdl += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double uiMs = std::chrono::duration<double, std::milli>(ui).count() / n;
    const double sdlMs = std::chrono::duration<double, std::milli>(sdl).count() / n;
    state.counters["ui_ms"] = uiMs;
    state.counters["sdl_ms"] = sdlMs;
    state.counters["ratio_ui_to_sdl"] = uiMs / sdlMs;
}
BENCHMARK(BM_UiFrameToSdlRatio)->Unit(benchmark::kMillisecond);

} // namespace
