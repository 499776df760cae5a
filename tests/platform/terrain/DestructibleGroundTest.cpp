/*
 * Checks that cutting a ground image keeps three views of it in step: the solid-pixel query, the
 * physics outline that rays and bodies meet, and the texture on screen. The tests build a ground
 * through the fixture, cut it, then probe it with raycasts, overlap queries, resting bodies or the
 * ground's own record of its last cut. That record is read right after each cut, before another
 * cut can replace it.
 */
#include "GroundFixture.h"

#include "platform/physics/Physics2D.h"
#include "platform/terrain/GroundMask.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

using namespace platform;

namespace {

// Passed as a ready-made layer mask to raycasts, overlaps and cutEllipseAll. Layers go through
// LayerMask::maskOf first, as in the tests that must miss the ground.
constexpr int Ground = 512;

class DestructibleGroundTest : public GroundFixture {};

TEST_F(DestructibleGroundTest, ABodyDroppedOnTheGroundComesToRestOnItsSurface) {
    makeGround();
    GameObject* b = ball("ball", {0.4f, 2}, 0.25f);
    steps(250);
    EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().magnitude(), 0, 0.01f);
}

TEST_F(DestructibleGroundTest, AfterACutTheSameRayPassesThroughTheCrater) {
    DestructibleGround* g = makeGround();
    const RaycastHit2D before = Physics2D::raycast({0.3f, 5}, {0, -1}, 50, Ground);
    ASSERT_TRUE(before);
    EXPECT_NEAR(before.point.y, 0, 0.01f);
    EXPECT_EQ(before.collider, g);
    EXPECT_EQ(before.gameObject().tag, "Ground");

    // The size is the full extent, not the radius: a height of 1 centred on y = 0 digs to -0.5.
    // Hence (0.3, -0.2) is open, (0.3, -0.6) lies below the crater, and (1.5, -0.1) lies beyond
    // its right end at x = 0.8.
    EXPECT_TRUE(g->cutEllipse({0.3f, 0}, {1, 1}));
    const RaycastHit2D after = Physics2D::raycast({0.3f, 5}, {0, -1}, 50, Ground);
    ASSERT_TRUE(after);
    EXPECT_NEAR(after.point.y, -0.5f, 0.02f); // the crater's bottom
    EXPECT_GT(after.normal.y, 0.9f);
    EXPECT_FALSE(g->isSolidAt({0.3f, -0.2f}));
    EXPECT_TRUE(g->isSolidAt({0.3f, -0.6f}));
    EXPECT_TRUE(g->isSolidAt({1.5f, -0.1f}));

    EXPECT_TRUE(g->cutRectangle({0.3f, 0}, {0.2f, 3})); // a shaft through to the bottom
    EXPECT_FALSE(Physics2D::raycast({0.3f, 5}, {0, -1}, 50, Ground));
    EXPECT_FALSE(g->cutEllipse({0.3f, 3}, {1, 1})); // in the air: nothing changes
}

TEST_F(DestructibleGroundTest, ARayStartingInsideTheGroundHitsItAtDistanceZero) {
    DestructibleGround* g = makeGround();
    // Even the upward ray, which could leave through the surface 0.5 above, must report the ground
    // at its start. The distance is compared exactly, with no tolerance.
    for (Vector2 dir : {Vector2{0, 1}, Vector2{0, -1}, Vector2{1, 0}}) {
        const RaycastHit2D hit = Physics2D::raycast({0.3f, -0.5f}, dir, 20, Ground);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, g);
        EXPECT_EQ(hit.distance, 0);
    }
    EXPECT_FALSE(Physics2D::raycast({0.3f, -0.5f}, {0, 1}, 20, LayerMask::maskOf(4096))); // not in the mask
    EXPECT_EQ(Physics2D::overlapPoint({0.3f, -0.5f}, Ground), g);
    EXPECT_EQ(Physics2D::overlapCircle({0.3f, -0.5f}, 0.1f, Ground), g);
}

TEST_F(DestructibleGroundTest, ACutRebuildsAndUploadsOnlyTheChunksWithinItsBounds) {
    DestructibleGround* g = makeGround(halfSolid(1024, 512));
    const GroundMask& m = *g->mask();
    // The third cut spans x 4.4 to 5.4 and y -3 to -1, so it hangs over the image's right edge at
    // 5.12 and its bottom at -2.56. Its bounds are not clipped before the comparison.
    struct Case {
        Vector2 center, size;
        bool ellipse;
    } cases[] = {{{0.3f, 0}, {0.6f, 0.6f}, true}, {{-3.1f, -0.5f}, {1.3f, 0.4f}, false}, {{4.9f, -2}, {1, 2}, true},
                 {{0, -0.63f}, {0.1f, 0.1f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y);
        if (c.ellipse) g->cutEllipse(c.center, c.size);
        else g->cutRectangle(c.center, c.size);
        // The cut's pixel bounds, one pixel wider (a pixel on a chunk's first column changes the outline
        // of the chunk before it).
        const Vector2 lo = g->worldToPixel({c.center.x - c.size.x / 2, c.center.y + c.size.y / 2});
        // Pixel rows grow downwards while world y grows upwards, so lo takes the cut's top edge
        // and hi its bottom edge. The first cut gives roughly (512, 226) to (572, 286).
        const Vector2 hi = g->worldToPixel({c.center.x + c.size.x / 2, c.center.y - c.size.y / 2});
        auto within = [&](int chunk, int margin) {
            const PixelRect r = m.chunkRect(chunk);
            return r.x <= hi.x + margin && r.x + r.w >= lo.x - margin && r.y <= hi.y + margin && r.y + r.h >= lo.y - margin;
        };
        // An empty list would let the loop below pass without checking a chunk.
        ASSERT_FALSE(g->lastRebuiltChunks().empty());
        for (int chunk : g->lastRebuiltChunks()) EXPECT_TRUE(within(chunk, 1)) << "chunk " << chunk;
        EXPECT_LT(g->lastRebuiltChunks().size(), 12u);
        ASSERT_FALSE(g->lastChangedPixels().empty());
        for (const PixelRect& r : g->lastChangedPixels()) {
            EXPECT_TRUE(r.x <= hi.x && r.x + r.w >= lo.x && r.y <= hi.y && r.y + r.h >= lo.y);
            // The texture holds the cut picture.
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    ASSERT_EQ(g->texture()->pixel(x, y), m.pixels()[static_cast<size_t>(y * m.width() + x)]);
        }
    }
}

TEST_F(DestructibleGroundTest, CutsReachOnlyGroundsWhoseLayerIsInTheMask) {
    DestructibleGround* g = makeGround();
    DestructibleGround::cutEllipseAll({0, 0}, {1, 1}, LayerMask::maskOf(LayerMask::Default));
    EXPECT_TRUE(g->isSolidAt({0, -0.2f}));
    // Same place and size as the call before, so only the mask can account for the different
    // result.
    DestructibleGround::cutEllipseAll({0, 0}, {1, 1}, Ground);
    EXPECT_FALSE(g->isSolidAt({0, -0.2f}));
}

TEST_F(DestructibleGroundTest, ARestingBodyStaysOnACraterEdgeThroughAThousandCutsAlongOneLine) {
    DestructibleGround* g = makeGround();
    GameObject* crate = GameObject::create("crate");
    crate->transform().setPosition({0.3f, 0.3f});
    crate->addComponent<Rigidbody2D>();
    crate->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    steps(100);
    const float rest = crate->transform().position().y;
    ASSERT_NEAR(rest, 0.25f, 0.02f);
    int64_t rebuildsBefore = g->chunkRebuilds();
    for (int i = 0; i < 1000; ++i) {
        // The crater's radius is 0.2, so its right end moves from -0.3 to 0.2 and passes the
        // crate's left side at 0.05 from about i = 700. At the end the ground from 0.2 to 0.55
        // still carries the crate, whose centre is at 0.3.
        const float x = -0.5f + 0.5f * static_cast<float>(i) / 999.0f; // creeping up to the crate's edge
        g->cutEllipse({x, 0}, {0.4f, 0.4f});
        // One step per cut makes the crate's contacts meet each rebuilt outline in turn, instead
        // of only the final shape.
        steps(1);
    }
    EXPECT_GT(g->chunkRebuilds() - rebuildsBefore, 500);
    EXPECT_NEAR(crate->transform().position().y, rest, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, 0.3f, 0.02f);
}

} // namespace
