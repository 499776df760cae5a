#pragma once

#include "data/JsonRecord.h"
#include "platform/sdk/IVideoAd.h"

#include <memory>
#include <string>

// One ad network entry of the game configuration: which network, whether it takes part and in
// which order networks are tried (smallest priority first). `service` is attached by VideoAdManager.
struct VideoServicHelper {
    std::string name;
    bool enabled = false;
    int priority = 0;
    std::shared_ptr<platform::IVideoAd> service; // never read from the configuration text

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("name", &VideoServicHelper::name), field("enabled", &VideoServicHelper::enabled),
                          field("priority", &VideoServicHelper::priority));
    }
};
