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
    line->UpdateInputs(0, static_cast<float>(own->maxShootingPower));
    engine->step();
    const auto* lineSprite = line->getComponent<platform::SpriteRenderer>();
    const auto* circleSprite = circle->getComponent<platform::SpriteRenderer>();
    ASSERT_TRUE(lineSprite && circleSprite);
    const float lineLength = lineSprite->boundsMax().x - lineSprite->boundsMin().x;
    const float circleRadius = (circleSprite->boundsMax().x - circleSprite->boundsMin().x) / 2;
    EXPECT_NEAR(lineLength, circleRadius, 0.05f);
}

} // namespace
