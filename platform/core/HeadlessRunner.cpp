#include "platform/core/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/FrameWaker.h"

#include <chrono>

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
        // Work handed over from other threads runs while the loop waits for the next frame.
        if (options.realTime)
            FrameWaker::sleepUntil(begin + std::chrono::duration_cast<clock::duration>(frameTime * frames),
                                   [&engine] { engine.mainThread().runPending(); });
    }
    return frames;
}

} // namespace platform
