// Headless UI frames on the software renderer: 200 labels (Persian and mixed), 100 images and a
// scroll list of 100 rows, drawn unchanged, and with 10 labels changed each frame.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListLayout.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"

#include <benchmark/benchmark.h>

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

void BM_UiFrameUnchanged(benchmark::State& state) { run(state, false); }
void BM_UiFrameTenLabelsChanged(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_UiFrameUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UiFrameTenLabelsChanged)->Unit(benchmark::kMillisecond);

} // namespace
