#pragma once

#include "platform/core/Component.h"

// A street lamp that an explosion knocks over. Its first child is the light. Its body rests
// unsimulated until the first hit; every hit pushes it, and it is gone a while after the first.
class StreetLamp : public platform::Component {
public:
    static constexpr float removeAfter = 5;
    static constexpr float pushHeight = 2;

    void destroyLamp();
};
