/*
 * Sizes a sprite to cover the camera's view without distortion, cropping the excess on one axis.
 */
#include "screens/BackgroundFitter.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

float BackgroundFitter::coverScale(float orthographicSize, float screenWidth, float screenHeight, float spriteWidth,
                                   float spriteHeight) {
    const float worldScreenHeight = 2 * orthographicSize;
    const float worldScreenWidth = worldScreenHeight / screenHeight * screenWidth;
    // The larger ratio leaves no gap. Size 5 on 1920x1080 gives a view of about 17.78 by 10; a 16
    // by 10 sprite needs 1.11 and 1, so 1.11 wins.
    return std::max(worldScreenWidth / spriteWidth, worldScreenHeight / spriteHeight);
}

void BackgroundFitter::resizeSpriteToScreen() {
    auto* renderer = getComponent<platform::SpriteRenderer>();
    const platform::Camera* camera = platform::Camera::main();
    if (!renderer || !renderer->sprite || !camera) return;
    transform().setLocalScale({1, 1});
    const platform::Vector2 size = renderer->sprite->worldSize();
    const platform::Vector2 screen = camera->screenSize();
    // Guards the divisions; on return the scale stays at the 1 set above.
    if (size.x <= 0 || size.y <= 0 || screen.y <= 0) return;
    const float scale = coverScale(camera->orthographicSize, screen.x, screen.y, size.x, size.y);
    transform().setLocalScale({scale, scale});
}
