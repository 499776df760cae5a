#pragma once

#include "platform/core/Component.h"

// Scales its sprite uniformly so that it covers the main camera's view.
class BackgroundFitter : public platform::Component {
public:
    void resizeSpriteToScreen();

    // The scale at which a sprite of that world size covers a view of that orthographic size on a
    // screen of that size: the larger of the width and height ratios.
    static float coverScale(float orthographicSize, float screenWidth, float screenHeight, float spriteWidth,
                            float spriteHeight);
};
