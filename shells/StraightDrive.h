#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// A projectile template's own motion: the body flies straight along the way it faced at its first
// frame, at a steady speed, every frame.
class StraightDrive : public platform::Component {
public:
    float speed = 0;

protected:
    void update() override;

private:
    bool started_ = false;
    platform::Vector2 direction_;
};
