#pragma once

#include "platform/core/Component.h"

// Puts the renderer of its object behind the world: the "Background" sorting layer, order -7.
class SetMeshSortingOrder : public platform::Component {
public:
    // The "Background" sorting layer, below the default layer 0.
    static constexpr int backgroundSortingLayer = -1;
    static constexpr int sortingOrder = -7;

protected:
    void start() override;
};
