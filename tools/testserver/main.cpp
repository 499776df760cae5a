/*
 * Runs one test server as a process, from the command line to a stop signal. The parsed options
 * are completed with the contents of the files they name, then handed to the server, whose ports
 * go to stdout once it has started. The exit code is 0 after help or a signalled stop, 1 when the
 * server throws, and 2 for bad arguments or an unreadable file.
 */
#include "tools/testserver/TestServer.h"
#include "tools/testserver/TestServerCommandLine.h"

#include "platform/core/Log.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <pthread.h>
#include <utility>
#include <sstream>

int main(int argc, char** argv) {
    std::string error;
    auto command = TestServerCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command) {
        std::fprintf(stderr, "duneforge-testserver: %s\n%s\n", error.c_str(), TestServerCommandLine::usage());
        return 2;
    }
    if (command->help) {
        std::puts(TestServerCommandLine::usage());
        return 0;
    }
    // The pairs hold pointers, so each text lands directly in the options that the server receives
    // below.
    for (auto [file, text] : {std::pair{&command->gameDetailsFile, &command->options.gameDetails},
                              std::pair{&command->initialDataFile, &command->options.initialData}}) {
        if (file->empty()) continue;
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "duneforge-testserver: cannot read %s\n", file->c_str());
            return 2;
        }
        std::ostringstream content;
        // An empty file inserts no characters and sets failbit on content, but str() still gives
        // an empty text, which selects the built-in data.
        content << in.rdbuf();
        *text = content.str();
    }

    // The server's threads inherit this mask; the signals are taken here, by sigwait.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // This has to precede the server's construction: a thread created earlier would leave the
    // signals unblocked, and their default action would end the process before stop() runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        TestServer server(command->options);
        server.start();
        std::printf("game port %u\nhttp port %u\n", server.gamePort(), server.httpPort());
        // Piped output is normally block-buffered, so without the flush a reader would not see the
        // ports while sigwait blocks.
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        platform::Log::infof("[testserver] stopping on signal {}", signal);
        server.stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "duneforge-testserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
