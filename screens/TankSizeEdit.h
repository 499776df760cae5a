#pragma once

#include "platform/core/Component.h"

#include <optional>

// Fits a showroom tank to wide screens when it starts, by the screen's width / height r.
class TankSizeEdit : public platform::Component {
public:
    bool isBattleTab = false;

    // The uniform scale for the aspect r, or none when the scale stays.
    static std::optional<float> scaleFor(float r, bool isBattleTab);

protected:
    void start() override;
};
