#pragma once

union SDL_Event;

namespace platform {

class Engine;

// The desktop's counterpart of a phone app going to the background and back: minimising or hiding
// the window pauses the application, restoring or showing it resumes it, and quitting pauses it
// first (a closed game is a game in the background). Each change reaches the components once.
class DesktopLifecycle {
public:
    explicit DesktopLifecycle(Engine& engine) : engine_(engine) {}

    void handle(const SDL_Event& event);
    void pause();
    void resume();
    // Pauses (when running) and quits.
    void quit();
    bool paused() const { return paused_; }

private:
    Engine& engine_;
    bool paused_ = false;
};

} // namespace platform
