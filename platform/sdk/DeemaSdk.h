#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The Deema ad network's SDK as the game uses it: one video ad object with five events.
// Events come on the main thread. Calls may throw std::exception.
class DeemaSdk {
public:
    struct VideoOptions {
        bool backButtonEnabled = false;
        std::string placementId;
        bool preload = true;
    };
    struct VideoEvents {
        std::function<void(bool completed)> onCompleted;
        std::function<void(const std::string& error)> onError;
        std::function<void()> onReady;
        std::function<void()> onDismissed;
        std::function<void()> onPlayRequestCanceled;
    };
    class VideoAd {
    public:
        virtual ~VideoAd() = default;
        // Makes the ad; with preloading on, the network starts loading at once.
        virtual void build() = 0;
        virtual void play() = 0;
    };

    virtual ~DeemaSdk() = default;
    virtual std::shared_ptr<VideoAd> createVideoAd(const VideoOptions& options, VideoEvents events) = 0;
};

} // namespace platform
