#pragma once

#include <string>

namespace platform {
class Engine;
}

// The desktop's outside services, all local: the push service (driven through its inbox folder),
// the second analytics service, the notification plug-in and the two ad networks (whose ads show as a
// placeholder overlay), each writing what it is asked to a JSON-lines file in the data folder.
class OutsideServices {
public:
    static constexpr double inboxPollSeconds = 1.0;
    static constexpr const char* mirrorServiceName = "firebase";

    static void installDesktop(platform::Engine& engine, const std::string& dataFolder);
    // Drops them all (before the engine and the stores go).
    static void uninstall();
};
