#pragma once

namespace platform {

class Engine;

// While it lives, the engine's input phase turns the queued input into each frame's input.
class EngineInput {
public:
    explicit EngineInput(Engine& engine);
    ~EngineInput();
    EngineInput(const EngineInput&) = delete;
    EngineInput& operator=(const EngineInput&) = delete;

private:
    Engine& engine_;
    int hook_;
};

} // namespace platform
