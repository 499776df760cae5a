#pragma once

#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdk/TapsellSdk.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

// A Tapsell network without a server: initialisation succeeds at once; a request answers after the
// script's load time with a new response id (or an error when it does not fill); a show by a loaded
// id spends it and runs the script's show timeline (rewarded videos: completed or rewarded give the
// reward event), and a show by an unknown id fails at once.
class SimulatedTapsellSdk final : public TapsellSdk {
public:
    explicit SimulatedTapsellSdk(std::string logFolder = {});

    void initialize(const std::string& appKey, std::function<void()> onSuccess,
                    std::function<void(const std::string& error)> onFailure) override;
    void setGdprConsent(bool consent) override;
    void requestAd(AdKind kind, const std::string& zoneId, std::function<void(const std::string& responseId)> onResponse,
                   std::function<void(const std::string& message)> onError) override;
    void showAd(AdKind kind, const std::string& responseId, ShowEvents events) override;

    SimulatedAdNetwork& network() { return *network_; }
    bool consent() const { return consent_; }

private:
    std::shared_ptr<SimulatedAdNetwork> network_;
    std::shared_ptr<std::map<std::string, std::string>> loaded_; // response id -> zone
    int nextId_ = 0;
    bool consent_ = false;
};

} // namespace platform
