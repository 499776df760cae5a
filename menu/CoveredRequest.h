#pragma once

#include <functional>
#include <string>

namespace Holmgate {
class NewNetworkService;
}

// A request made behind the menu's loading cover: the cover shows at once and the request goes out as
// soon as the connection is up (at once while it is). The cover itself hides when the connection is lost.
class CoveredRequest {
public:
    using Send = std::function<void(Holmgate::NewNetworkService& service)>;

    static void send(Send send);
    // The menu's loading cover, when a menu is running.
    static void showLoading(bool show);
    static void showResult(bool success, const std::string& message);
};
