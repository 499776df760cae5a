#pragma once

#include "platform/core/Component.h"

namespace platform {

// Writes the current preference store's pending changes when the application pauses or quits.
// One lives on a long-lived object of the start-up scene.
class PreferenceStoreFlusher : public Component {
protected:
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};

} // namespace platform
