// One fixed physics step of a battle-sized world: a 2048 x 1024 ground with 50 craters, 4 tanks
// resting on it and 20 shells in flight.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/terrain/DestructibleGround.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace platform;

void BM_BattleFixedStep(benchmark::State& state) {
    Log::setConsole(false);
    Engine engine;
    const int w = 2048, h = 1024;
    // Four bytes per pixel, all zero at first, which leaves every pixel fully transparent.
    GroundImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h) * 4, 0)};
    // Filling starts at row 512, byte 512 * 2048 * 4 = 4,194,304, so the lower half becomes solid.
    // The alpha byte gets 220 like the colours.
    for (size_t i = static_cast<size_t>(h / 2) * w * 4; i < image.rgba.size(); ++i) image.rgba[i] = 220;
    auto* groundObject = GameObject::create("Ground");
    groundObject->layer = LayerMask::Ground;
    auto* ground = groundObject->addComponent<DestructibleGround>();
    // At 100 pixels per unit the map measures 20.48 by 10.24 units.
    ground->setImage(std::move(image), 100);
    // The centres run from x = -9.5 to 9.61 in steps of 0.39 while y cycles through 0, -0.4 and
    // -0.8, so neighbouring craters overlap.
    for (int i = 0; i < 50; ++i) ground->cutEllipse({-9.5f + 0.39f * static_cast<float>(i), static_cast<float>(i % 3) * -0.4f}, {1, 1});

    for (int i = 0; i < 4; ++i) {
        auto* tank = GameObject::create("tank");
        // The tanks stand at x = -7.5, -2.5, 2.5 and 7.5.
        tank->transform().setPosition({-7.5f + 5.0f * static_cast<float>(i), 0.5f});
        tank->addComponent<Rigidbody2D>()->setMass(20);
        tank->addComponent<BoxCollider2D>()->setSize({0.9f, 0.45f});
        tank->addComponent<CircleCollider2D>()->setRadius(0.3f);
    }
    std::vector<Rigidbody2D*> shells;
    for (int i = 0; i < 20; ++i) {
        auto* shell = GameObject::create("shell");
        auto* rb = shell->addComponent<Rigidbody2D>();
        rb->setMass(10);
        rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
        shell->addComponent<CircleCollider2D>()->setRadius(0.08f);
        shells.push_back(rb);
    }
    // Puts the shells back in a row at height 4, from x = -9 to 8.1. Horizontal speed falls from 3
    // to -2.7, so the two ends fly towards each other.
    auto launch = [&] {
        for (size_t i = 0; i < shells.size(); ++i) {
            shells[i]->transform().setPosition({-9.0f + 0.9f * static_cast<float>(i), 4.0f});
            shells[i]->setVelocity({3.0f - 0.3f * static_cast<float>(i), 2.0f});
        }
    };
    launch();
    // Untimed, so the loop measures a world whose components have already started.
    engine.step(0.02); // starts
    int64_t n = 0;
    for (auto _ : state) {
        // Every 60th pass, 1.2 simulated seconds, the shells are launched again with the clock
        // paused, which keeps them in the workload however long the benchmark runs.
        if (++n % 60 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
        engine.step(0.02);
    }
}
BENCHMARK(BM_BattleFixedStep)->Unit(benchmark::kMicrosecond);

} // namespace
