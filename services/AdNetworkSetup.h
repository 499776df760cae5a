#pragma once

#include "platform/sdk/DeemaSdk.h"
#include "platform/sdk/TapsellSdk.h"

#include <memory>

// Makes VideoAdManager build the Deema and Tapsell adapters over these network SDKs.
class AdNetworkSetup {
public:
    static void install(std::shared_ptr<platform::DeemaSdk> deema, std::shared_ptr<platform::TapsellSdk> tapsell);
    // Back to the ad manager's own local adapters.
    static void uninstall();
};
