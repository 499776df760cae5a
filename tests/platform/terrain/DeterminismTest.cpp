/*
 * Plays one scripted battle twice and demands the same bits from both runs. Each run starts a new
 * engine, steps it at a fixed 0.02 s and appends the bodies' state after each step to a flat list,
 * so the order in which bodies are found counts as much as their values.
 */
#include "GroundFixture.h"

#include "platform/physics/Physics2D.h"

#include <gmock/gmock.h>

#include <bit>
#include <cstdint>

using namespace platform;

namespace {

class DeterminismTest : public GroundFixture {
protected:
    // A ground, two tanks and a volley of shells that bounce, cut craters where they land and are
    // removed; every body's position after each step, as raw bits.
    std::vector<uint32_t> run() {
        engine.reset();
        engine.emplace(EngineOptions{.clock = clock});
        makeGround(halfSolid(1024, 256));
        // Hitting a tank or another shell returns early, so the shell flies on. Touching the
        // ground cuts a crater at the shell's own position and then removes the shell.
        struct Cutter : Component, CollisionHandler2D {
            void onCollisionEnter2D(const Collision2D& c) override {
                if (c.gameObject().tag != "Ground") return;
                DestructibleGround::cutEllipseAll(transform().position(), {0.6f, 0.6f}, 512);
                destroy(&gameObject());
            }
        };
        for (float x : {-3.0f, 3.0f}) {
            GameObject* tank = GameObject::create("tank");
            tank->transform().setPosition({x, 1});
            tank->addComponent<Rigidbody2D>()->setMass(5);
            tank->addComponent<BoxCollider2D>()->setSize({0.8f, 0.4f});
        }
        std::vector<uint32_t> trace;
        for (int i = 0; i < 300; ++i) {
            // Fires at steps 0, 15, and so on up to 195, which makes 14 shells. The remaining
            // steps let the last ones fly and land.
            if (i % 15 == 0 && i < 200) {
                GameObject* shell = ball("shell", {-4, 2}, 0.08f);
                shell->addComponent<Cutter>();
                auto* rb = shell->getComponent<Rigidbody2D>();
                rb->setMass(10);
                rb->setCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
                rb->addForce({1500.0f + 23.0f * static_cast<float>(i), 2000});
            }
            engine->step(0.02);
            for (Rigidbody2D* rb : findObjectsOfType<Rigidbody2D>()) {
                // Comparing bits catches a difference in the last place, and even 0 against -0,
                // which float equality would let through.
                trace.push_back(std::bit_cast<uint32_t>(rb->position().x));
                trace.push_back(std::bit_cast<uint32_t>(rb->position().y));
                trace.push_back(std::bit_cast<uint32_t>(rb->rotation()));
            }
        }
        // Overwritten by each run, so the test's check on it sees the second run's count.
        rebuilds = DestructibleGround::all().front()->chunkRebuilds();
        return trace;
    }
    int64_t rebuilds = 0;
};

TEST_F(DeterminismTest, TheSameScriptedWorldGivesBitIdenticalBodiesOnEveryRun) {
    const std::vector<uint32_t> first = run();
    const std::vector<uint32_t> second = run();
    ASSERT_GT(first.size(), 1000u);
    EXPECT_GT(rebuilds, 64); // the shells cut craters on the way (64 chunks are the initial build)
    EXPECT_TRUE(first == second);
}

} // namespace
