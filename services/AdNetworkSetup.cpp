/*
 * Installs a factory that picks an ad adapter by service name, and removes it again.
 */
#include "services/AdNetworkSetup.h"

#include "data/VideoAdManager.h"
#include "services/DeemaAdManager.h"
#include "services/TapsellAdManager.h"

#include <string>

void AdNetworkSetup::install(std::shared_ptr<platform::DeemaSdk> deema, std::shared_ptr<platform::TapsellSdk> tapsell) {
    // The captured pointers keep both SDKs alive for as long as the factory is held. A name whose
    // SDK is null gets null, like an unknown name.
    VideoAdManager::setAdapterFactory([deema, tapsell](const std::string& name) -> std::shared_ptr<platform::IVideoAd> {
        if (name == VideoAdManager::deemaServiceName && deema) return std::make_shared<DeemaAdManager>(deema);
        if (name == VideoAdManager::tapsellServiceName && tapsell) return std::make_shared<TapsellAdManager>(tapsell);
        return nullptr;
    });
}

void AdNetworkSetup::uninstall() { VideoAdManager::setAdapterFactory({}); }
