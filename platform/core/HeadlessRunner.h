#pragma once

#include <functional>

namespace platform {

class Engine;

struct RunOptions {
    int frames = -1;        // stop after this many frames; -1 runs until quit
    bool realTime = true;   // keep to the wall clock (one frame per frame time)
    std::function<void(long frame)> afterFrame; // e.g. a screenshot on a given frame
};

// Runs the engine without a window, one fixed frame time per frame. Returns the frames run.
long runHeadless(Engine& engine, const RunOptions& options);

} // namespace platform
