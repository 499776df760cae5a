#pragma once

#include "platform/device/Device.h"

#include <string>

// Opens a link that came from outside the app (a push message, the game configuration) with the
// device's opener, only when it is https (or mailto: where allowed). A refused link is logged and
// reported as a critical analytics event, escaped and cut.
class ExternalLink {
public:
    static bool open(const std::string& url, platform::Device::LinkRule rule = platform::Device::LinkRule::HttpsOnly);
};
