/*
 * Checks two time-driven effects, camera shake and particles, by stepping past known moments in
 * their lives. The shake tests run whole engine frames and watch the camera's transform; the
 * particle tests call simulate directly, so that counts and ages come out exact.
 */
#include "EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleSystem.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace platform;

namespace {

class CameraShakeTest : public EngineFixture {};

TEST_F(CameraShakeTest, AShakeMovesTheCameraWithinItsMagnitudeAndSettlesBackAfterItsFades) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->transform().setPosition({1, 2});
    auto* shake = cam->addComponent<CameraShake>();
    // One frame runs before instance() is expected to return the new component.
    engine->step();
    EXPECT_EQ(CameraShake::instance(), shake);
    shake->shakeOnce(5, 8, 0.25f, 1.5f); // a dying tank's shake
    float largest = 0;
    for (int i = 0; i < 60; ++i) { // 1 s at 60 frames a second
        engine->step();
        const Vector2 off = cam->transform().position() - Vector2{1, 2};
        // The offset on each axis may reach 5 x 0.15 = 0.75, plus a little for rounding.
        EXPECT_LE(std::abs(off.x), 5 * 0.15f + 1e-4f);
        EXPECT_LE(std::abs(off.y), 5 * 0.15f + 1e-4f);
        largest = std::max(largest, off.magnitude());
    }
    EXPECT_GT(largest, 0.1f);
    // The fades last 0.25 + 1.5 = 1.75 s together. After 1 s the shake is still active, after a
    // further 0.8 s it is over.
    EXPECT_EQ(shake->activeShakes(), 1);
    engine->stepSeconds(0.8);
    EXPECT_EQ(shake->activeShakes(), 0);
    engine->step();
    EXPECT_EQ(cam->transform().position(), (Vector2{1, 2}));
    EXPECT_EQ(cam->transform().rotation(), 0);
}

TEST_F(CameraShakeTest, ACameraMovedByOtherCodeWhileShakingEndsWhereThatCodePutIt) {
    GameObject* cam = GameObject::create("Main Camera");
    auto* shake = cam->addComponent<CameraShake>();
    engine->step();
    shake->shakeOnce(1, 8, 0, 0.5f);
    for (int i = 0; i < 20; ++i) {
        // Set before each step, on top of the last frame's shake. The last value is 19 x 0.1 =
        // 1.9, and the camera must end there with no leftover offset.
        cam->transform().setPosition({static_cast<float>(i) * 0.1f, 0}); // a camera move each frame
        engine->step();
    }
    engine->stepSeconds(1);
    EXPECT_NEAR(cam->transform().position().x, 1.9f, 1e-5f);
    EXPECT_EQ(cam->transform().position().y, 0);
}

class ParticleSystemTest : public EngineFixture {};

TEST_F(ParticleSystemTest, PlayBurstsAndEmitsStopLetsParticlesFinishAndChildrenFollow) {
    GameObject* dust = GameObject::create("dust");
    auto* ps = dust->addComponent<ParticleSystem>();
    // The burst of 5 comes with play() itself. 0.25 s at 20 a second adds 5 more, and none has yet
    // reached its lifetime of 0.5 s, so 10 are alive.
    ps->burstCount = 5;
    ps->emissionRate = 20;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    auto* child = GameObject::create("sparks", &dust->transform())->addComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isStopped());
    ps->play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    ps->simulate(0.25f);
    EXPECT_EQ(ps->particleCount(), 10);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped()); // its particles live on
    EXPECT_FALSE(child->isPlaying());
    // Longer than the lifetime of 0.5 s, so even the youngest particle is gone.
    ps->simulate(0.6f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ParticlesFallUnderScaledGravityFadeAndAOneShotEndsByItself) {
    auto* ps = GameObject::create("smoke")->addComponent<ParticleSystem>();
    ps->burstCount = 3;
    ps->emissionRate = 0;
    // With no spread and no variation in speed the particles move alike, so checking the first one
    // is enough.
    ps->spreadAngle = 0;
    ps->speedVariation = 0;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->startLifetime = 2;
    ps->duration = 0.5f;
    ps->play();
    // Reaches the duration of 0.5 s, so playing ends, while the particles have lived only a
    // quarter of their 2 s.
    ps->simulate(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    ASSERT_EQ(ps->particleCount(), 3);
    const auto& p = ps->particles().front();
    // 2 - 4.905 = -2.905: already falling. The alpha has dropped by the quarter of life used, to
    // 0.75.
    EXPECT_NEAR(p.velocity.y, 2 - 9.81f * 0.5f, 1e-4f);
    EXPECT_NEAR(ps->colorOf(p).a, 0.75f, 1e-5f);
    // p refers to a particle, so it is not read after this call.
    ps->clear();
    EXPECT_TRUE(ps->isStopped());
}

} // namespace
