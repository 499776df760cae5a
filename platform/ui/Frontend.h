#pragma once

#include "platform/input/EngineInput.h"

namespace platform {

class Engine;

// Plugs the presentation's per-frame work into an engine while it lives: the input phase reads the
// frame's input and sends it to the UI (pointer events, the back key); after the late updates the tweens
// run and the headless audio clock moves on.
class Frontend {
public:
    explicit Frontend(Engine& engine);
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

private:
    Engine& engine_;
    EngineInput input_;
    int uiHook_;
    int tweenHook_;
};

} // namespace platform
