// One headless frame with 10,000 components that update every frame.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : platform::Component {
    float angle = 0;
    void update() override { angle += 0.5f; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    platform::Log::setConsole(false);
    platform::Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) platform::GameObject::create("spinner")->addComponent<Spinner>();
    // Runs before the timed loop, so the one-off start of the components stays out of the
    // measurement.
    engine.step(); // starts
    for (auto _ : state) engine.step();
    // One item is one component update, so with the argument 10000 each frame counts as 10,000
    // items and the reported rate is updates per second.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_HeadlessFrame)->Arg(10000);

} // namespace
