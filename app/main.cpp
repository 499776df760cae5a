#include "app/CommandLine.h"
#include "app/SceneTable.h"

#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/render/Window.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    std::string error;
    const auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "duneforge: %s\n%s\n", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (options->help) {
        std::puts(CommandLine::usage());
        return 0;
    }
    if (!options->logFile.empty() && !platform::Log::setFile(options->logFile)) return 1;

    try {
        std::error_code ec;
        std::filesystem::create_directories(options->dataDir, ec);
        if (ec) {
            platform::Log::errorf("Cannot create the data folder {}: {}", options->dataDir, ec.message());
            return 1;
        }

        platform::Engine engine;
        SceneTable::registerAll();
        engine.loadFirstScene(SceneTable::Loading);

        platform::RunOptions run;
        run.frames = options->frames;
        if (!options->screenshot.empty()) {
            run.afterFrame = [&](long frame) {
                if (frame == options->screenshotFrame) platform::saveScreenshot(options->screenshot, 0, 0);
            };
        }
        const long frames = options->headless ? platform::runHeadless(engine, run)
                                              : platform::runWindowed(engine, run, "Duneforge");
        if (frames < 0) return 1;
        platform::Log::infof("Stopped after {} frames", frames);
    } catch (const std::exception& e) {
        platform::Log::errorf("Fatal error: {}", e.what());
        return 1;
    }
    return 0;
}
