#pragma once

#include "platform/core/Component.h"

#include <string>

// Loading dots: every 0.25 s the label shows the next of "", ".", "..", "...", and round again.
class LoadingText : public platform::Component {
public:
    static constexpr float stepSeconds = 0.25f;

    // The text of a step: as many dots as the step count modulo 4.
    static std::string dotsFor(int step) { return std::string(static_cast<size_t>(step % 4), '.'); }

protected:
    void start() override;
};
