// A sprite scaled far past the screen draws the part that shows, texel for texel where it should be.
#include "RenderFixture.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

class LargeCopyTest : public RenderFixture {};

TEST_F(LargeCopyTest, ASpriteManyScreensWideShowsItsQuartersAroundItsMiddle) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 3.6f; // 100 pixels per unit on 720 rows
    // 1024 x 1024 texels drawn 200000 pixels wide (a copy that, scaled whole, would not fit in memory):
    // a red, green, blue and white quarter.
    constexpr int side = 1024;
    auto texture = std::make_shared<Texture>(side, side);
    const uint32_t colours[4] = {Texture::pack(255, 0, 0, 255), Texture::pack(0, 255, 0, 255),
                                 Texture::pack(0, 0, 255, 255), Texture::pack(255, 255, 255, 255)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) texture->data()[y * side + x] = colours[(y < side / 2 ? 0 : 2) + (x < side / 2 ? 0 : 1)];
    GameObject* o = GameObject::create("Cover");
    o->transform().setPosition({1.5f, -0.8f}); // its middle at (790, 280) on the screen
    auto* sprite = o->addComponent<SpriteRenderer>();
    sprite->sprite = Sprite::create(texture, {0, 0, side, side}, {0.5f, 0.5f}, 0.512f);

    const auto frame = draw();
    struct Probe {
        int x, y;
        uint8_t r, g, b;
    };
    // Texture rows run downwards: its first row is the upper half.
    const Probe probes[] = {{787, 283, 255, 0, 0}, {793, 283, 0, 255, 0}, {787, 277, 0, 0, 255},
                            {793, 277, 255, 255, 255}, {5, 715, 255, 0, 0}, {1275, 5, 255, 255, 255}};
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const SDL_Color c = at(*frame, p.x, p.y);
        EXPECT_EQ(c.r, p.r);
        EXPECT_EQ(c.g, p.g);
        EXPECT_EQ(c.b, p.b);
    }
}

} // namespace
