/*
 * Runs the client from command line to exit code: 2 for a bad command line, 1 for a failed start
 * or run, 0 otherwise. The stores and the analytics service are set up first, then the connection
 * settings, then the engine, frontend and scenes, and last the frame loop. Engine and frontend
 * live inside the try block, so on the normal path they are destroyed before the stores are
 * released at the end.
 */
#include "app/CommandLine.h"
#include "app/MenuModePress.h"
#include "app/SceneTable.h"

#include "data/GameAnalyticsScript.h"
#include "net/NewNetworkConnector.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/render/DesktopLifecycle.h"
#include "platform/render/Window.h"
#include "platform/ui/Frontend.h"
#include "platform/sdk/JsonLinesAnalyticsService.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/PreferenceStore.h"
#include "services/OutsideServices.h"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    std::string error;
    // The program's own name, argv[0], is skipped. An empty result means the parse failed and
    // error holds the reason.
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
        // The error_code overload reports failure through ec instead of throwing; a folder that
        // already exists is no error.
        std::error_code ec;
        std::filesystem::create_directories(options->dataDir, ec);
        if (ec) {
            platform::Log::errorf("Cannot create the data folder {}: {}", options->dataDir, ec.message());
            return 1;
        }

        // All three write under dataDir, so the folder has to exist by now. They are installed
        // before the engine, so code that runs during its start already finds them.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>(options->dataDir));
        platform::CredentialStore::setCurrent(std::make_shared<platform::CredentialStore>(options->dataDir));
        GameAnalyticsScript::setService(std::make_shared<platform::JsonLinesAnalyticsService>(options->dataDir));

        auto& connection = NewNetworkConnector::settings();
        // Options left empty keep the connection's built-in values.
        if (!options->stateUrl.empty()) connection.stateUrl = options->stateUrl;
        if (!options->server.empty()) {
            // Splits at the last colon: "host:7000" has it at index 4, which gives the host "host"
            // and the port 7000. A port text that is not a number makes std::stoi throw, which
            // ends in the catch below with exit code 1.
            const size_t colon = options->server.rfind(':');
            connection.defaultHost = options->server.substr(0, colon);
            connection.defaultPort = static_cast<std::uint16_t>(std::stoi(options->server.substr(colon + 1)));
        }

        platform::Engine engine;
        platform::Frontend frontend(engine);
        if (!options->headless) platform::Audio::openDevice(); // headless stays silent, recording
        OutsideServices::installDesktop(engine, options->dataDir);
        // The scenes have to be registered before the first one is loaded by name.
        SceneTable::registerAll();
        engine.loadFirstScene(SceneTable::Loading);
        if (!options->battle.empty()) MenuModePress::install(options->battle);

        platform::RunOptions run;
        run.frames = options->frames;
        if (!options->screenshot.empty()) {
            // The lambda captures options by reference, which holds because options outlives the
            // run. The callback is set only when a screenshot path was given, and it saves on the
            // one frame that matches.
            run.afterFrame = [&](long frame) {
                if (frame == options->screenshotFrame) platform::saveScreenshot(options->screenshot, 0, 0);
            };
        }
        // A negative count reports that the run failed.
        const long frames = options->headless ? platform::runHeadless(engine, run)
                                              : platform::runWindowed(engine, run, "Duneforge");
        if (frames < 0) return 1;
        // Components hear of the pause (reminders are scheduled) and the quit (the preference store flushes).
        if (options->headless) platform::DesktopLifecycle(engine).quit();
        // Taken down while the engine still exists, since installDesktop was given a reference to
        // it.
        OutsideServices::uninstall();
        platform::Audio::close();
        platform::Log::infof("Stopped after {} frames", frames);
    } catch (const std::exception& e) {
        platform::Log::errorf("Fatal error: {}", e.what());
        return 1;
    }
    // Release the stores before static destruction; the preference store writes what is still pending.
    OutsideServices::uninstall();
    // Released in the reverse of the order in which they were installed.
    GameAnalyticsScript::setService(nullptr);
    platform::CredentialStore::setCurrent(nullptr);
    platform::PreferenceStore::setCurrent(nullptr);
    return 0;
}
