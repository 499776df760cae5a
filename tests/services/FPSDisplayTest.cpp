/*
 * Checks the frame-time text and the smoothing that feeds it, which runs once the component is
 * enabled.
 */
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "services/FPSDisplay.h"

namespace {

TEST(FPSDisplayText, FrameTimeAndRate) {
    EXPECT_EQ(FPSDisplay::text(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::text(0.1f), "100.0 ms (10 fps)");
    EXPECT_EQ(FPSDisplay::text(0.0333f), "33.3 ms (30 fps)");
}

class FPSDisplayTest : public UiFixture {};

TEST_F(FPSDisplayTest, StartsOffAndWhenEnabledSmoothsTheFrameTime) {
    auto* fps = platform::GameObject::create("FPS")->addComponent<FPSDisplay>();
    engine->step();
    EXPECT_FALSE(fps->enabled());
    ASSERT_NE(fps->label(), nullptr);
    EXPECT_FALSE(fps->label()->gameObject().activeInHierarchy());

    fps->setEnabled(true);
    engine->step();
    // The smoothed value moves a tenth of the gap per frame: 0 + (1/60) × 0.1 ≈ 0.00167 s.
    EXPECT_NEAR(fps->deltaTime, 0.1f / 60, 1e-5); // a tenth of the way from 0
    // Each frame leaves 0.9 of the gap, so after 200 more practically nothing remains.
    engine->stepFrames(200);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-4);
    EXPECT_TRUE(fps->label()->gameObject().activeInHierarchy());
    EXPECT_EQ(fps->label()->text(), "16.7 ms (60 fps)");
    EXPECT_EQ(fps->label()->fontSize, 21);
}

} // namespace
