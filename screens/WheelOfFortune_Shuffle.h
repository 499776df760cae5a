#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// Mixes the wheel's items when it starts: for each index i, the item swaps with one at a random index
// below i (0 for the first), and the item that lands at that index takes that child position.
class WheelOfFortune_Shuffle : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> items;

protected:
    void start() override;
};
