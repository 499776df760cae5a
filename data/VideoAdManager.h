#pragma once

#include "data/VideoServicHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/IVideoAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Builds the ad networks' adapters from the configuration and shows rewarded videos on the first
// enabled network, in priority order, that has one ready. Long-lived: the first copy registers
// itself as `instance`; a later copy stays unregistered and ends with its scene.
class VideoAdManager : public platform::Component {
public:
    static platform::Ref<VideoAdManager> instance;

    static constexpr const char* deemaServiceName = "deema";
    static constexpr const char* tapsellServiceName = "tapsell";
    static constexpr const char* noServiceName = "None";

    // Makes the adapter of a network key ("deema", "tapsell"); null means no adapter.
    using AdapterFactory = std::function<std::shared_ptr<platform::IVideoAd>(const std::string& name)>;
    // Until set, the networks are local adapters (platform::LocalVideoAd) with no video ready.
    static void setAdapterFactory(AdapterFactory factory);

    // Editor data: the networks' app keys and zones.
    std::string tapsellAppKey;
    std::string tapsellVideoZone;
    std::string tapsellInterstitialVideoZone;
    std::string deemaAppKey;
    std::string deemaVideoZone;
    bool testMode = false;

    // Sorts the configuration's list by priority (stable) in place and gives each enabled "deema" or
    // "tapsell" entry a new, initialised adapter. Never throws.
    void initializeVideoServices(std::vector<VideoServicHelper>& videoAdServices);

    // Asks every enabled network without a ready video to load one, then shows the video of the
    // first ready one. True with that entry's configured name, or false with "None".
    // `onAdFinished` is called by the network when the video ends.
    bool showVideoAd(platform::IVideoAd::RewardAction onAdFinished, std::string& serviceName);
    // The same with interstitials, logging which network shows one or that none could.
    bool showInterstitialVideoAd(platform::IVideoAd::RewardAction onAdFinished, std::string& serviceName);

protected:
    void awake() override;

private:
    bool showFirstReady(bool interstitial, platform::IVideoAd::RewardAction& onAdFinished, std::string& serviceName);

    std::vector<VideoServicHelper> services_;
};
