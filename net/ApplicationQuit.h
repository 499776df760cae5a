#pragma once

#include <functional>

// Quits the application: the engine hears of the quit and its loop stops. Tests replace the action.
class ApplicationQuit {
public:
    static void quit();
    // Empty restores the engine's quit.
    static void setHandler(std::function<void()> handler);
};
