#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/SimulatedAdNetwork.h"

#include <functional>
#include <string>

namespace platform {
class GameObject;
class Text;
} // namespace platform

// What the desktop shows for an ad: a dark full-screen placeholder naming the network, whose close
// button appears after a few seconds. Closing it ends the video as watched to the end.
class AdPlaceholderOverlay : public platform::Component {
public:
    static constexpr float closeAfterSeconds = 5.0f;
    static constexpr const char* layoutPath = "Screens/AdPlaceholder";

    using Report = std::function<void(platform::SimulatedAdNetwork::Outcome)>;

    // A presenter for the simulated networks: opens an overlay for the show.
    static void present(const std::string& network, Report report);

    // Closes the overlay: the video counts as watched once the close button is shown.
    void closeClicked();

protected:
    void update() override;

private:
    Report report_;
    platform::Ref<platform::GameObject> closeButton_;
    platform::Ref<platform::Text> countdown_;
    double openedAt_ = 0;
    bool ended_ = false;
};
