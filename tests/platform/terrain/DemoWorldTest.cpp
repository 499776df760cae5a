/*
 * Builds a whole scene, lets the physics run, renders one frame to a picture file and checks three
 * of its pixels. The order matters: the ground is cut before the tanks drop onto it, the tanks
 * must be at rest before the shot line starts from one of them, and the dust is placed on the
 * ground as it stands after the cuts. Heights are found by casting rays down at the ground, since
 * the hills and craters give it no fixed level.
 */
#include "RenderFixture.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/terrain/DestructibleGround.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

using namespace platform;

namespace {

// A rolling sandy ground, 1280 x 480 pixels: darker with depth, a lighter crust along its top.
GroundImage hills() {
    const int w = 1280, h = 480;
    // Filled with zeros, so the pixels above the surface, which the loop never visits, keep alpha
    // 0.
    GroundImage image{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h) * 4, 0)};
    for (int x = 0; x < w; ++x) {
        const double t = x / 1280.0;
        // Row 0 is the top. The two waves keep the surface between rows 85 and 255, so each column
        // has both open sky and at least 225 rows of soil. At x = 0 it is 170 + 60 * sin(0.6) + 0,
        // about 203.9, cut to 203.
        const int surface = static_cast<int>(170 + 60 * std::sin(t * 6.3 + 0.6) + 25 * std::sin(t * 17.0));
        for (int y = std::max(surface, 0); y < h; ++y) {
            uint8_t* p = &image.rgba[static_cast<size_t>(y * w + x) * 4];
            // Runs from 0 at the surface to 1 at 260 rows down and stays there. Halfway, at 0.5,
            // the soil is 160, 120, 71; from 260 rows on it is 115, 80, 46.
            const double depth = std::min(1.0, (y - surface) / 260.0);
            const bool crust = y - surface < 10;
            p[0] = static_cast<uint8_t>(crust ? 226 : 205 - 90 * depth);
            p[1] = static_cast<uint8_t>(crust ? 196 : 160 - 80 * depth);
            p[2] = static_cast<uint8_t>(crust ? 128 : 96 - 50 * depth);
            p[3] = 255;
        }
    }
    return image;
}

// A little tank seen from the side: hull, turret and wheels, in a 96 x 56 picture.
std::shared_ptr<Texture> tankPicture(uint8_t r, uint8_t g, uint8_t b) {
    auto tex = std::make_shared<Texture>(96, 56);
    auto put = [&](int x, int y, uint8_t cr, uint8_t cg, uint8_t cb) { tex->data()[y * 96 + x] = Texture::pack(cr, cg, cb, 255); };
    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 96; ++x) {
            const bool turret = y >= 6 && y < 24 && x >= 30 && x < 66;
            const bool hull = y >= 22 && y < 42 && x >= 6 && x < 90;
            // Repeats every 21 columns, so the 84 columns of the hull carry four wheels, centred
            // on columns 16, 37, 58 and 79 at row 46 with a radius of 8.
            const int wx = (x - 6) % 21, wy = y - 46;
            const bool wheel = y >= 38 && x >= 6 && x < 90 && (wx - 10) * (wx - 10) + wy * wy <= 64;
            // The parts overlap, so the order of the tests decides which is in front: wheels cover
            // the hull in rows 38 to 41, and the hull covers the turret in rows 22 and 23.
            if (wheel) put(x, y, 40, 40, 44);
            else if (hull) put(x, y, r, g, b);
            else if (turret) put(x, y, static_cast<uint8_t>(r * 0.8), static_cast<uint8_t>(g * 0.8), static_cast<uint8_t>(b * 0.8));
        }
    tex->markDirty({0, 0, 96, 56});
    return tex;
}

class DemoWorldTest : public RenderFixture {};

TEST_F(DemoWorldTest, ACrateredGroundWithTanksAShotLineAndDustRendersToAPicture) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 3.6f;
    camera->backgroundColor = {0.55f, 0.75f, 0.93f, 1};

    GameObject* groundObject = GameObject::create("Ground");
    groundObject->tag = "Ground";
    groundObject->layer = LayerMask::Ground;
    groundObject->transform().setPosition({0, -1.2f});
    groundObject->addComponent<SpriteRenderer>();
    auto* ground = groundObject->addComponent<DestructibleGround>();
    ground->setImage(hills(), 100);

    // The indestructible floor under it, and the craters of a few shots (each a crater opened to the sky).
    GameObject* bedrock = GameObject::create("Bedrock");
    bedrock->tag = "IndestructibleGround";
    bedrock->layer = LayerMask::Ground;
    bedrock->transform().setPosition({0, -3.45f});
    bedrock->addComponent<BoxCollider2D>()->setSize({12.8f, 0.3f});
    auto rock = std::make_shared<Texture>(1, 1);
    rock->data()[0] = Texture::pack(92, 88, 84, 255);
    auto* rockRenderer = bedrock->addComponent<SpriteRenderer>();
    rockRenderer->sprite = Sprite::create(rock, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    bedrock->transform().setLocalScale({12.8f, 0.3f});
    for (float x : {-3.6f, -0.4f, 2.4f}) {
        const RaycastHit2D top = Physics2D::raycast({x, 5}, {0, -1}, 20, 512);
        // Stops here if the ray found no ground, since the cuts below are placed from the point it
        // hit.
        ASSERT_TRUE(top);
        ground->cutEllipse({x, top.point.y - 0.15f}, {1.2f, 1.2f});
        // The centre lies 5 above that of the ellipse, half the height of 10, so the lower edge
        // runs through the ellipse's middle and no soil is left hanging over the crater.
        ground->cutRectangle({x, top.point.y - 0.15f + 5}, {1.2f, 10});
    }
    ground->cutRectangle({4.6f, -0.5f}, {1.8f, 3}); // where a tank died

    // Two tanks dropped onto the ground.
    std::vector<GameObject*> tanks;
    for (auto [x, flip] : {std::pair{-5.0f, false}, std::pair{1.2f, true}}) {
        GameObject* tank = GameObject::create(flip ? "EnemyTank0" : "PlayerTank");
        tank->transform().setPosition({x, 2});
        auto* rb = tank->addComponent<Rigidbody2D>();
        // Keeps the tanks upright on the slopes, so the hull stays where the pixel check at the
        // end looks for it.
        rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
        tank->addComponent<BoxCollider2D>()->setSize({0.84f, 0.4f});
        auto* sprite = tank->addComponent<SpriteRenderer>();
        sprite->sprite = Sprite::create(flip ? tankPicture(170, 60, 50) : tankPicture(70, 110, 60), {0, 0, 96, 56}, {0.5f, 0.4f}, 100);
        sprite->flipX = flip;
        sprite->sortingOrder = 2;
        tanks.push_back(tank);
    }
    engine->stepSeconds(2);
    // A tank still falling would put the start of the shot line and the checked pixel in the wrong
    // place.
    for (GameObject* t : tanks) ASSERT_LT(std::abs(t->getComponent<Rigidbody2D>()->velocity().y), 0.05f);

    // The player's shot as a line: a ballistic arc from its cannon, up to where it meets the ground.
    auto* arc = GameObject::create("Trajectory")->addComponent<LineRenderer>();
    arc->setWidth(0.05f);
    arc->startColor = {1, 1, 1, 0.9f};
    arc->endColor = {1, 0.3f, 0.2f, 0.9f};
    const Vector2 muzzle = tanks[0]->transform().position() + Vector2{0.4f, 0.25f};
    arc->positions.push_back(muzzle);
    for (int i = 1; i <= 60; ++i) {
        const float t = static_cast<float>(i) * 0.04f;
        // Constant speed sideways, gravity downwards. After one second (i = 25) the shot is 5.2 to
        // the right and 5.0 - 4.905 = 0.095 above the muzzle; at i = 60 it is about 16.2 below it.
        const Vector2 p = muzzle + Vector2{5.2f * t, 5.0f * t - 0.5f * 9.81f * t * t};
        const Vector2 from = arc->positions.back();
        // The ray covers the whole stretch from the last point to the new one, so ground lying
        // between two samples is not jumped over.
        const RaycastHit2D hit = Physics2D::raycast(from, p - from, Vector2::distance(from, p), 512);
        if (hit) {
            arc->positions.push_back(hit.point);
            break;
        }
        arc->positions.push_back(p);
    }
    // Without a hit the list would hold 61 points, the muzzle and 60 samples.
    ASSERT_LT(arc->positions.size(), 60u); // the arc lands
    // Dust over the last crater.
    GameObject* dustObject = GameObject::create("Dust");
    dustObject->transform().setPosition({2.4f, Physics2D::raycast({2.4f, 5}, {0, -1}, 20, 512).point.y});
    auto* dust = dustObject->addComponent<ParticleSystem>();
    dust->burstCount = 40;
    dust->emissionRate = 0;
    dust->spreadAngle = 60;
    dust->startSize = 0.12f;
    dust->startColor = {0.85f, 0.75f, 0.55f, 0.9f};
    dust->endColor = {0.85f, 0.75f, 0.55f, 0.2f};
    dust->startLifetime = 3;
    dust->play();
    // A tenth of the lifetime of 3, so the particles have left their starting point but are still
    // alive when the frame is drawn.
    dust->simulate(0.3f);

    auto frame = draw();
    // The folder of the running test program, so the picture lands there whatever the working
    // directory is.
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    ASSERT_TRUE(renderer->saveScreenshot((dir / "demo_world.png").string()));

    // Sky inside a crater, ground beside it, a tank where it came to rest.
    auto screenOf = [&](Vector2 world) { return camera->worldToScreenPoint(world); };
    // Cast again because the middle crater has lowered the ground here: this is the crater's
    // floor, with sky 0.2 above it and soil 0.3 below.
    const float craterTop = Physics2D::raycast({-0.4f, 5}, {0, -1}, 20, 512).point.y;
    const Vector2 inCrater = screenOf({-0.4f, craterTop + 0.2f});
    const Vector2 inGround = screenOf({-0.4f, craterTop - 0.3f});
    const Vector2 onTank = screenOf(tanks[0]->transform().position());
    const SDL_Color sky = at(*frame, static_cast<int>(inCrater.x), static_cast<int>(inCrater.y));
    const SDL_Color soil = at(*frame, static_cast<int>(inGround.x), static_cast<int>(inGround.y));
    const SDL_Color hull = at(*frame, static_cast<int>(onTank.x), static_cast<int>(onTank.y));
    // The background's blue is 0.93 of 255, about 237.
    EXPECT_GT(sky.b, 200);
    // Red leads blue by 109 at the surface and still by 69 in the deepest shade, so the margin of
    // 40 holds at whatever depth the pixel lies.
    EXPECT_GT(soil.r, soil.b + 40);
    // The green given to the player's hull. The tank's position is the sprite's pivot, which falls
    // on the hull above the wheels.
    EXPECT_EQ(hull.g, 110);
}

} // namespace
