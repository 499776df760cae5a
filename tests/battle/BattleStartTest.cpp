#include "BattleSceneFixture.h"

#include "battle/BaseInputHandler.h"
#include "battle/MaxPowerHelperCircle.h"
#include "battle/RedLineInputHandler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <numbers>

using namespace common::duneforge;

namespace {

class BattleStartTest : public BattleSceneFixture {
protected:
    // The ground's surface under x (a ray down from high above).
    static float surfaceY(float x) {
        const auto hit = platform::Physics2D::raycast({x, 30}, {0, -1}, 60, GameplayManager::groundLayerMask);
        return hit ? hit.point.y : NAN;
    }
    // Tank states standing each tank `above` over the ground at its x.
    static std::vector<TankStateWithPosAndRot> hovering(float above) {
        std::vector<TankStateWithPosAndRot> states{state(playerId, 100, -4), state(21, 100, 4)};
        for (auto& s : states) s.Position = GameVector2(s.Position->x, surfaceY(s.Position->x) + above);
        return states;
    }
    // Pixels of the frame that differ from `other`.
    static int changed(const platform::Texture& a, const platform::Texture& other) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != other.pixel(x, y);
        return n;
    }
    std::shared_ptr<platform::Texture> frame() {
        renderer->renderFrame();
        return renderer->capture();
    }
    platform::SpriteRenderer* arrowPicture() const {
        return controls->aids.arrow ? controls->aids.arrow->getComponent<platform::SpriteRenderer>() : nullptr;
    }
};

TEST_F(BattleStartTest, UntilTheFirstTurnTheAimIsHiddenAndTheButtonsLocked) {
    EXPECT_TRUE(controls->areMoveAndShootButtonsLocked());
    ASSERT_TRUE(arrowPicture());
    const auto start = frame();
    ASSERT_TRUE(start);
    // The same frame with the arrow drawn differs: it was not drawn at the start.
    arrowPicture()->setEnabled(true);
    const auto withArrow = frame();
    ASSERT_TRUE(withArrow);
    EXPECT_GT(changed(*withArrow, *start), 0);
    arrowPicture()->setEnabled(false);
    EXPECT_EQ(changed(*frame(), *start), 0);
}

TEST_F(BattleStartTest, TheAimGoesWithTheResult) {
    service->OnTurnChanged.raise(turnChanged(-1, 20, hovering(0.2f)));
    engine->stepSeconds(0.5);
    ASSERT_FALSE(controls->areMoveAndShootButtonsLocked());
    ASSERT_TRUE(arrowPicture() && arrowPicture()->enabled());
    GameplayHud::ResultPanelData data;
    data.result = ::GameResult::WON;
    controls->openMatchResultPanel(data);
    EXPECT_FALSE(arrowPicture()->enabled());
    EXPECT_FALSE(controls->aids.maxPowerCircle->gameObject().activeSelf());
}

TEST_F(BattleStartTest, TheStartStatesStandTheTanksOnTheGroundAndLevelWithIt) {
    // The server's start heights are rough: 0.35 above the ground, tilted.
    auto states = hovering(0.35f);
    for (auto& s : states) s.Rotation = 12;
    GameplayOtherInfo info;
    info.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>(states.begin(), states.end());
    manager->NetworkService_OnGameplayOtherInfo(info);
    for (int id : {playerId, 21}) {
        const platform::Vector2 p = tank(id)->transform().position();
        EXPECT_NEAR(p.y, surfaceY(p.x) + tank(id)->tankYOffest, 1e-3) << id;
        // Along the ground under it (a tilt of 12 from the server is not kept).
        const auto under = platform::Physics2D::raycast({p.x, 30}, {0, -1}, 60, GameplayManager::groundLayerMask);
        ASSERT_TRUE(under);
        const float slope = std::atan2(-under.normal.x, under.normal.y) * 180 / std::numbers::pi_v<float>;
        EXPECT_NEAR(std::remainder(tank(id)->transform().rotation() - slope, 360.0f), 0, 3) << id;
    }
    // The first turn brings the same rough heights again: they are settled again.
    service->OnTurnChanged.raise(turnChanged(-1, 20, hovering(0.35f)));
    for (int id : {playerId, 21}) {
        const platform::Vector2 p = tank(id)->transform().position();
        EXPECT_NEAR(p.y, surfaceY(p.x) + tank(id)->tankYOffest, 1e-3) << id;
    }
}

TEST_F(BattleStartTest, AtFullPowerTheRedLineEndsOnTheMaxPowerCircle) {
    service->OnTurnChanged.raise(turnChanged(-1, 20, hovering(0.2f)));
    engine->stepSeconds(0.5);
    RedLineInputHandler* line = controls->aids.redLine.get();
    MaxPowerHelperCircle* circle = controls->aids.maxPowerCircle.get();
    ASSERT_TRUE(line && circle);
    TankController* own = tank(playerId);
    // Straight up, over the sky, whichever aiming style the account has.
    line->gameObject().setActive(true);
    line->UpdateInputs(90, static_cast<float>(own->maxShootingPower));
    engine->step();
    const auto withCircle = frame();
    circle->gameObject().setActive(false);
    const auto withoutCircle = frame();
    ASSERT_TRUE(withCircle && withoutCircle);
    // Up the column of the line's start: where the red line ends and where the circle's ring is drawn.
    const platform::Vector2 start = manager->battleCamera->worldToScreenPoint(line->transform().position());
    const int x = static_cast<int>(start.x), bottom = withCircle->height() - 1 - static_cast<int>(start.y);
    int lineEnd = -1, ring = -1;
    for (int y = bottom; y >= 0; --y) {
        uint8_t r, g, b, a;
        platform::Texture::unpack(withoutCircle->pixel(x, y), r, g, b, a);
        if (r > 150 && r - g > 80) lineEnd = y;
        if (ring < 0 && y < bottom - 10 && withCircle->pixel(x, y) != withoutCircle->pixel(x, y) &&
            withCircle->pixel(x, y - 1) == withoutCircle->pixel(x, y - 1))
            ring = y;
    }
    ASSERT_GE(lineEnd, 0);
    ASSERT_GE(ring, 0);
    EXPECT_NEAR(lineEnd, ring, 4) << "the red line ends " << bottom - lineEnd << " pixels up, the circle is " << bottom - ring;
}

} // namespace
