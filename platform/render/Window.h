#pragma once

#include "platform/core/HeadlessRunner.h"

#include <string>

namespace platform {

class Engine;

// Runs the engine in an SDL window until it is closed or the frame count is reached, drawing every
// frame and feeding the window's events to Input and to a DesktopLifecycle, which pauses the
// application and quits the engine when the loop ends. Returns the frames run, or -1 when no window could
// be opened (the error is logged).
long runWindowed(Engine& engine, const RunOptions& options, const std::string& title);

// Draws the current frame with the current renderer when it is headless, else with a headless renderer
// of the given size (0 = the default), and writes it as a PNG. False (with an error line) on failure.
bool saveScreenshot(const std::string& path, int width, int height);

} // namespace platform
