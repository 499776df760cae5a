#include "platform/core/HeadlessRunner.h"

#include "platform/core/Engine.h"

#include <chrono>
#include <thread>

namespace platform {

long runHeadless(Engine& engine, const RunOptions& options) {
    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration<double>(engine.options().frameTime);
    const auto begin = clock::now();
    long frames = 0;
    while (!engine.quitRequested() && (options.frames < 0 || frames < options.frames)) {
        engine.step();
        ++frames;
        if (options.afterFrame) options.afterFrame(frames);
        if (options.realTime)
            std::this_thread::sleep_until(begin + std::chrono::duration_cast<clock::duration>(frameTime * frames));
    }
    return frames;
}

} // namespace platform
