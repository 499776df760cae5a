// Crater cuts on the destructible ground: the mask, the edge rebuild of the changed chunks and the
// texture upload of their pixels, on a small and a large map. The cost of a cut must not grow with
// the map: BM_CraterCutBothMaps reports both sizes from one run and their ratio. A physics step
// (untimed) follows every cut, as a shell's flight does in a battle.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/terrain/DestructibleGround.h"

#include "platform/render/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace platform;

constexpr float PixelsPerUnit = 100;

GroundImage halfSolid(int w, int h) {
    GroundImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0)};
    for (size_t i = static_cast<size_t>(h / 4) * static_cast<size_t>(w) * 4; i < image.rgba.size(); ++i) image.rgba[i] = 200;
    return image;
}

// One map drawn by a headless renderer, and a walk of crater positions over it.
struct Map {
    DestructibleGround* ground = nullptr;
    Renderer& renderer;
    std::vector<Vector2> spots;
    size_t next = 0;

    int width, height;

    Map(Renderer& r, int w, int h) : renderer(r), width(w), height(h) {
        auto* o = GameObject::create("Ground");
        o->layer = LayerMask::Ground;
        ground = o->addComponent<DestructibleGround>();
        ground->setImage(halfSolid(w, h), PixelsPerUnit);
        ground->texture()->upload(renderer.sdl(), renderer.serial());
        const float halfW = static_cast<float>(w) / PixelsPerUnit / 2, halfH = static_cast<float>(h) / PixelsPerUnit / 2;
        const float top = halfH - static_cast<float>(h / 4) / PixelsPerUnit;
        for (float y = top; y > -halfH + 1; y -= 0.7f)
            for (float x = -halfW + 1; x < halfW - 1; x += 0.9f) spots.push_back({x, y});
        PhysicsWorld::instance().step(0.02f);
    }
    // Every cut lands on uncut ground: after a pass over the spots the map is made whole again.
    bool exhausted() const { return next == spots.size(); }
    void renew() {
        ground->setImage(halfSolid(width, height), PixelsPerUnit);
        ground->texture()->upload(renderer.sdl(), renderer.serial());
        PhysicsWorld::instance().step(0.02f);
        next = 0;
    }
    void cut() {
        ground->cutEllipse(spots[next++], {2, 2}); // radius one unit
        ground->texture()->upload(renderer.sdl(), renderer.serial()); // the changed part only
    }
};

void BM_CraterCut(benchmark::State& state) {
    Log::setConsole(false);
    Engine engine;
    auto renderer = Renderer::createHeadless(64, 64);
    const int w = static_cast<int>(state.range(0));
    Map map(*renderer, w, w / 2);
    std::vector<int> rebuilt;
    for (auto _ : state) {
        if (map.exhausted()) {
            state.PauseTiming();
            map.renew();
            state.ResumeTiming();
        }
        map.cut();
        state.PauseTiming();
        PhysicsWorld::instance().step(0.02f);
        state.ResumeTiming();
        rebuilt.push_back(static_cast<int>(map.ground->lastRebuiltChunks().size()));
    }
    double sum = 0;
    for (int r : rebuilt) sum += r;
    state.counters["chunksRebuiltPerCut"] = sum / static_cast<double>(rebuilt.size());
}
BENCHMARK(BM_CraterCut)->Arg(2048)->Arg(4096)->Unit(benchmark::kMicrosecond);

void BM_CraterCutBothMaps(benchmark::State& state) {
    Log::setConsole(false);
    Engine engine;
    auto renderer = Renderer::createHeadless(64, 64);
    Map small(*renderer, 2048, 1024), large(*renderer, 4096, 2048);
    using Clock = std::chrono::steady_clock;
    Clock::duration smallTime{}, largeTime{};
    for (auto _ : state) {
        if (small.exhausted()) small.renew();
        if (large.exhausted()) large.renew();
        auto t0 = Clock::now();
        small.cut();
        auto t1 = Clock::now();
        large.cut();
        auto t2 = Clock::now();
        smallTime += t1 - t0;
        largeTime += t2 - t1;
        PhysicsWorld::instance().step(0.02f);
    }
    const double n = static_cast<double>(state.iterations());
    const double smallMs = std::chrono::duration<double, std::milli>(smallTime).count() / n;
    const double largeMs = std::chrono::duration<double, std::milli>(largeTime).count() / n;
    state.counters["ms_per_cut_2048x1024"] = smallMs;
    state.counters["ms_per_cut_4096x2048"] = largeMs;
    state.counters["ratio_large_to_small"] = largeMs / smallMs;
}
BENCHMARK(BM_CraterCutBothMaps)->Unit(benchmark::kMicrosecond);

} // namespace
