/*
 * Draws small scenes off a fixed camera and reads single pixels back to check place, order, colour
 * and shape. The set-up makes 100 pixels one world unit, with the world origin at pixel (640, 360)
 * and y growing upwards, so a probe's position follows from the world position by hand. Textures
 * are filled in code, apart from one test that loads sprite assets. A test changes its objects
 * first and then calls draw, which gives the frame to probe.
 */
#include "RenderFixture.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <SDL_image.h>

#include <filesystem>

using namespace platform;

namespace {

// An opaque one-colour sprite with its pivot in the middle. At the default 100 texels per unit and
// the camera set up below, one texel covers one screen pixel.
std::shared_ptr<Sprite> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, float ppu = 100) {
    auto texture = std::make_shared<Texture>(w, h);
    std::fill(texture->data(), texture->data() + w * h, Texture::pack(r, g, b, 255));
    return Sprite::create(texture, {0, 0, w, h}, {0.5f, 0.5f}, ppu);
}

// Allows a difference of 2 per channel for rounding in blending and scaling. Alpha is not
// compared.
bool near(SDL_Color c, int r, int g, int b) {
    return std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2;
}

} // namespace

class RenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* cam = GameObject::create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->addComponent<Camera>();
        camera->orthographicSize = 3.6f; // 100 pixels per unit on 720 rows
        camera->backgroundColor = Color::black();
    }
    // Returns the renderer, so that a test can still tint or flip the sprite before drawing.
    SpriteRenderer* sprite(Vector2 at, std::shared_ptr<Sprite> s, int order = 0) {
        GameObject* o = GameObject::create("Sprite");
        o->transform().setPosition(at);
        auto* r = o->addComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        r->sortingOrder = order;
        return r;
    }
    Camera* camera = nullptr;
};

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
    camera->transform().setPosition({2, 1});
    camera->setScreenSize({800, 400});
    // 400 rows / (2 x 2) = 100 pixels per unit.
    camera->orthographicSize = 2; // 100 px per unit
    struct Case {
        Vector2 world, screen;
    };
    // The camera's place, {2, 1}, lands in the middle of the screen. For the last row: 400 + 0.5 x
    // 100 = 450 and 200 + 0.25 x 100 = 225.
    const Case cases[] = {{{2, 1}, {400, 200}}, {{0, -1}, {200, 0}}, {{6, 3}, {800, 400}}, {{2.5f, 1.25f}, {450, 225}}};
    for (const Case& c : cases) {
        const Vector2 s = camera->worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3);
        const Vector2 w = camera->screenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
    }
    // Drops the size set above, so the camera reports the 1280 x 720 of the renderer again.
    camera->clearScreenSize();
    EXPECT_EQ(camera->screenSize(), (Vector2{1280, 720}));
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(RenderTest, SpritesDrawAtTheirPlaceInSortOrderWithTintAndFlip) {
    // A 100x100 red square at the centre, a green one over its right half drawn later but sorted below.
    sprite({0, 0}, solid(100, 100, 255, 0, 0), 5);
    // Red covers x 590 to 690 and green 640 to 740. They overlap from 640 on, where the higher
    // sorting order must win over the later creation.
    sprite({0.5f, 0}, solid(100, 100, 0, 255, 0), 1);
    auto* tinted = sprite({-3, 0}, solid(40, 40, 255, 255, 255));
    tinted->color = Color{0, 0, 1, 1};
    // Half red, half white: flipped, the red half is on the right.
    auto halves = std::make_shared<Texture>(40, 20);
    // The left 20 columns are red, the right 20 white.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) halves->data()[y * 40 + x] = x < 20 ? Texture::pack(255, 0, 0, 255) : Texture::pack(255, 255, 255, 255);
    sprite({3, 0}, Sprite::create(halves, {0, 0, 40, 20}))->flipX = true;
    // A flip mirrors about the pivot: pinned at its left end, the flipped sprite extends to the left.
    sprite({-5, 2}, Sprite::create(halves, {0, 0, 40, 20}, {0, 0.5f}))->flipX = true;

    auto frame = draw();
    EXPECT_TRUE(near(at(*frame, 640, 360), 255, 0, 0));  // red on top of green
    EXPECT_TRUE(near(at(*frame, 720, 360), 0, 255, 0));  // green beyond the red
    EXPECT_TRUE(near(at(*frame, 340, 360), 0, 0, 255));  // tinted white
    // The flipped sprite covers x 920 to 960, now white on the left and red on the right.
    EXPECT_TRUE(near(at(*frame, 930, 360), 255, 255, 255));
    EXPECT_TRUE(near(at(*frame, 950, 360), 255, 0, 0));
    // The pivot is at pixel (140, 560). Flipped, the sprite covers x 100 to 140 with red next to
    // the pivot; unflipped it would cover 140 to 180, so 150 must show the background.
    EXPECT_TRUE(near(at(*frame, 130, 560), 255, 0, 0));
    EXPECT_TRUE(near(at(*frame, 110, 560), 255, 255, 255));
    EXPECT_TRUE(near(at(*frame, 150, 560), 0, 0, 0));
    EXPECT_TRUE(near(at(*frame, 100, 100), 0, 0, 0));    // background
}

TEST_F(RenderTest, ChangedSubRectangleOfATextureShowsOnTheNextFrame) {
    auto s = solid(100, 100, 255, 0, 0);
    sprite({0, 0}, s);
    // This first frame shows the texture as it was, so the later change has to reach a texture
    // that has already been drawn.
    EXPECT_TRUE(near(at(*draw(), 640, 360), 255, 0, 0));
    std::vector<uint32_t> hole(20 * 20, Texture::pack(0, 0, 0, 0));
    // A transparent 20 x 20 hole in the middle of the 100 x 100 texture covers pixels 630 to 650
    // across. The probe at 600 lies outside it and stays red.
    s->texture->setPixels({40, 40, 20, 20}, hole.data(), 20);
    auto frame = draw();
    EXPECT_TRUE(near(at(*frame, 640, 360), 0, 0, 0));
    EXPECT_TRUE(near(at(*frame, 600, 360), 255, 0, 0));
}

TEST_F(RenderTest, SpriteAssetsLoadByPathWithTheirSettings) {
    auto button = Sprite::load("UI/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect.w, 48);
    EXPECT_FLOAT_EQ(button->border.left, 16);
    // Compares pointers: button keeps the sprite alive, so the second load must return that same
    // object.
    EXPECT_EQ(Sprite::load("UI/button"), button); // shared while in use
    EXPECT_EQ(Sprite::load("UI/no-such-sprite"), nullptr);
    EXPECT_EQ(Sprite::load("../etc/passwd"), nullptr);
}

TEST_F(RenderTest, LineRendererDrawsAThickPolyline) {
    auto* line = GameObject::create("Line")->addComponent<LineRenderer>();
    line->positions = {{-2, 0}, {2, 0}, {2, 2}};
    // 0.2 units are 20 pixels, 10 on either side of the line: row 368 is inside, row 380 outside.
    line->setWidth(0.2f);
    line->setColor(Color{1, 1, 0, 1});
    auto frame = draw();
    EXPECT_TRUE(near(at(*frame, 540, 360), 255, 255, 0));
    EXPECT_TRUE(near(at(*frame, 540, 368), 255, 255, 0));
    EXPECT_TRUE(near(at(*frame, 540, 380), 0, 0, 0));
    EXPECT_TRUE(near(at(*frame, 840, 460), 255, 255, 0)); // the upward segment
}

TEST_F(RenderTest, ScreenshotIsAReadablePng) {
    sprite({0, 0}, solid(100, 100, 255, 0, 0));
    const std::string path = std::string(::testing::TempDir()) + "/render_screenshot.png";
    renderer->renderFrame();
    ASSERT_TRUE(renderer->saveScreenshot(path));
    // Decoding the file again proves that it is a valid image, not merely that something was
    // written. The caller owns the surface and frees it below.
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
}
