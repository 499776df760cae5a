// The two menu hint panels over the real menu: each spotlight sits on the control its hint is about,
// and pictures of both (build/screens/tutorial_<panel>_shown.png) for the eye.
#include "MenuFixture.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace {

class TutorialMenuHintsTest : public MenuFixture {};

// The spotlight is compared with the live position of its control, so moving a button in the menu
// layout without moving the hint fails here.
TEST_F(TutorialMenuHintsTest, EachHintsSpotlightSitsOnItsControl) {
    struct Case {
        const char* panel;
        const char* control;
        const char* picture;
    };
    const Case cases[] = {
        {"PlayOneVsOne", "Tabs/BattleTab/Modes/OneVsOneButton", "tutorial_playonevsone_shown.png"},
        {"UseArmory", "TabBar/Toggles/ArmoryToggle", "tutorial_usearmory_shown.png"},
    };
    UIManagerMenu& menu = openMenu();
    // Lets the menu run a few frames before its controls are looked up.
    stepFor(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        platform::GameObject* control = node(c.control);
        ASSERT_NE(control, nullptr);
        platform::GameObject* panel = platform::UiLayout::load(std::string("Screens/Tutorial/") + c.panel,
                                                               &menu.canvasTop->transform());
        ASSERT_NE(panel, nullptr);
        // The pointer is measured after 0.7 s of frames, not in the state in which the panel was
        // loaded.
        stepFor(0.7);
        auto* canvas = control->getComponentInParent<platform::Canvas>();
        // Brings the rectangles up to date before they are read. Both points are then taken
        // through the control's canvas, so they share one screen space.
        canvas->layout();
        const platform::Vector2 target = canvas->screenPointOf(*control->getComponent<platform::RectTransform>());
        platform::Transform* hole = panel->transform().find("Focus/Pointer/Hole");
        ASSERT_NE(hole, nullptr);
        const platform::Vector2 spot = canvas->screenPointOf(*hole->gameObject().getComponent<platform::RectTransform>());
        EXPECT_NEAR(spot.x, target.x, 2);
        EXPECT_NEAR(spot.y, target.y, 2);
        EXPECT_TRUE(savePicture(c.picture));
        // The panel goes and a frame runs before the next case, which loads its own panel under
        // the same canvas.
        platform::destroy(panel);
        engine->step();
    }
}

} // namespace
