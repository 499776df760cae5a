// The showroom tank: its drag sensitivity by screen width, its own slow turn and the drag.
#include "UiFixture.h"

#include "screens/GarageTank.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

#include <cmath>

namespace {

// Builds the tank from the project's real assets and drives it with pointer input and fixed frame
// times.
class GarageTankTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The resource root and the screen size are shared by the whole process, so TearDown puts
        // both back for the tests that follow.
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        // Has to come before a model is made, because showroom depends on the registered builder.
        GarageTank::registerBuilder();
    }
    void TearDown() override {
        platform::Device::setHeadlessScreen({});
        platform::Resources::setRoot(oldRoot);
        UiFixture::TearDown();
    }
    // Makes tank 0 inside a small canvas and runs one frame. Gives null when no model was made, so
    // callers check it first.
    GarageTank* showroom() {
        platform::GameObject* canvas = platform::UiLayout::build(
            nlohmann::json::parse(R"({"name": "Canvas", "canvas": {"referenceResolution": [1280, 720]},
                                      "children": [{"name": "TanksParent", "rect": {"size": [520, 260]}}]})"));
        platform::GameObject* model = GarageTank::instantiate(0, canvas->transform().find("TanksParent"));
        engine->step();
        return model ? model->getComponent<GarageTank>() : nullptr;
    }
    static float spin(GarageTank& tank) { return tank.transform().find("Stand/Model/Spin")->localScale().x; }

    std::string oldRoot;
};

TEST_F(GarageTankTest, TheDragSensitivityFollowsTheScreenWidthWithinItsBounds) {
    // The values follow 0.8 - width / 3200, held between 0.15 and 0.6. A width of 1280 gives 0.4;
    // 2560 would give 0 and is raised to 0.15; 480 would give 0.65 and is lowered to 0.6.
    const std::vector<std::pair<float, float>> cases = {{1280, 0.4f}, {2560, 0.15f}, {480, 0.6f}, {1920, 0.2f}, {960, 0.5f}};
    for (const auto& [width, sensitivity] : cases) EXPECT_FLOAT_EQ(GarageTank::sensitivityFor(width), sensitivity) << width;
    // The screen is set before the tank is made, since the sensitivity is taken at that point.
    platform::Device::setHeadlessScreen({.width = 2560, .height = 1440});
    GarageTank* tank = showroom();
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(tank->sensitivity, 0.15f) << "taken when the model is made";
}

TEST_F(GarageTankTest, TheModelTurnsOnItsOwnAndFollowsADrag) {
    GarageTank* tank = showroom();
    ASSERT_NE(tank, nullptr);
    // Starts from a known angle, because showroom has already run a frame in which the tank may
    // have turned.
    tank->setAngle(0);
    const double start = engine->time();
    for (int i = 0; i < 60; ++i) engine->step(1.0 / 60);
    EXPECT_NEAR(tank->angle(), tank->rotationSpeed * (engine->time() - start), 0.5);
    EXPECT_NEAR(spin(*tank), std::cos(tank->angle() * 3.14159265f / 180), 1e-4) << "the turn is drawn as an x-scale";

    // Pressed on the body: the drag turns it by -(dx) x sensitivity, and nothing else does.
    platform::GameObject& body = child(tank->gameObject(), "Stand/Model/Spin/Body");
    const platform::Vector2 from = pointOf(body);
    tank->setAngle(0);
    platform::Input::pointerDown(from);
    engine->step(1.0 / 60);
    // The press stops the tank's own turn, so the angles below come from the drag alone.
    EXPECT_FALSE(tank->canRotate);
    platform::Input::pointerMove(from + platform::Vector2{50, 0});
    engine->step(1.0 / 60);
    // Dragging to the right turns it the negative way: at a sensitivity of 0.4, for example, 50
    // units give -20 degrees.
    EXPECT_NEAR(tank->angle(), -50 * tank->sensitivity, 1e-3);
    EXPECT_NEAR(tank->rotation, -50 * tank->sensitivity, 1e-3);
    // The drag counts movement since the last frame, not the distance from the press, or this
    // frame would turn the tank again.
    engine->step(1.0 / 60);
    EXPECT_NEAR(tank->angle(), -50 * tank->sensitivity, 1e-3) << "a still pointer does not turn it";
    platform::Input::pointerUp(from + platform::Vector2{50, 0});
    engine->step(1.0 / 60);
    EXPECT_TRUE(tank->canRotate);
    const float released = tank->angle();
    // One long frame after the release: the own turn goes on from the released angle, scaled by
    // the frame's time.
    engine->step(0.5);
    EXPECT_NEAR(tank->angle(), released + tank->rotationSpeed * 0.5f, 0.1);
}

TEST_F(GarageTankTest, TheBattleTabScaleSetsTheFirstChildAndAMissingTemplateMakesNothing) {
    GarageTank* tank = showroom();
    ASSERT_NE(tank, nullptr);
    tank->SetScaleInBattleTab();
    EXPECT_FLOAT_EQ(tank->transform().getChild(0)->localScale().x, tank->scaleInBattleTab);
    EXPECT_FLOAT_EQ(tank->transform().getChild(0)->localScale().y, tank->scaleInBattleTab);
    EXPECT_EQ(GarageTank::instantiate(99, nullptr), nullptr);
    // Without skin pictures the battle's parts stay on.
    GarageTank::setSkin(tank->gameObject(), 0, 7);
    // The same image component is read after both skin calls, as a skin changes the sprite and not
    // the object. Skin 7 has no pictures, so the battle part stays; skin 1 has them.
    auto* body = child(tank->gameObject(), "Stand/Model/Spin/Body").getComponent<platform::Image>();
    ASSERT_TRUE(body->sprite);
    EXPECT_EQ(body->sprite->name, "Tank0Body");
    // With them the body wears the battle's own skin picture.
    GarageTank::setSkin(tank->gameObject(), 0, 1);
    ASSERT_TRUE(body->sprite);
    EXPECT_EQ(body->sprite->name, "body0");
}

} // namespace
