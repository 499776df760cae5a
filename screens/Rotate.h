#pragma once

#include "platform/core/Component.h"

// Turns its object about the up axis at 100 degrees a second. The world is flat: the turn shows as
// the x scale times the cosine of the angle.
class Rotate : public platform::Component {
public:
    static constexpr float degreesPerSecond = 100;

    float yAngle() const { return yAngle_; }

protected:
    void start() override;
    void update() override;

private:
    float yAngle_ = 0;
    float baseScaleX_ = 1;
};
