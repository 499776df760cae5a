#pragma once

#include "../physics/PhysicsFixture.h"

#include "platform/physics/LayerMask.h"
#include "platform/terrain/DestructibleGround.h"

// A 512 x 256 pixel ground at 100 pixels a unit, centred at the origin: solid below its middle row,
// so its flat top is the line y = 0 and it reaches down to y = -1.28.
class GroundFixture : public PhysicsFixture {
protected:
    static platform::GroundImage halfSolid(int width = 512, int height = 256) {
        platform::GroundImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height) * 4, 0)};
        for (int y = height / 2; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* p = &image.rgba[static_cast<size_t>(y * width + x) * 4];
                p[0] = 200;
                p[1] = 160;
                p[2] = 90;
                p[3] = 255;
            }
        return image;
    }
    platform::DestructibleGround* makeGround(platform::GroundImage image = halfSolid()) {
        auto* o = platform::GameObject::create("Ground");
        o->tag = "Ground";
        o->layer = platform::LayerMask::Ground;
        auto* g = o->addComponent<platform::DestructibleGround>();
        g->setImage(std::move(image), 100);
        return g;
    }
};
