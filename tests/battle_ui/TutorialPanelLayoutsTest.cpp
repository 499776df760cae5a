// Every tutorial panel layout: it loads with the overlay components, keeps the child order the steps
// read (Focus/Pointer first, the name input second in ChooseNickname), its line fits its speech box,
// and its OK button reaches the panel's "tutorialPanelOk" once the box has slid in.
#include "UiFixture.h"

#include "battle_ui/BattleUiComponents.h"
#include "battle_ui/TutorialBlackBackground.h"
#include "battle_ui/TutorialDialogueBox.h"
#include "battle_ui/TutorialHole.h"
#include "screens/ScreenComponents.h"

#include "platform/core/Resources.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActionTable.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiLayout.h"

#include <string>

namespace {

class TutorialPanelLayoutsTest : public UiFixture {
protected:
    // The base fixture is set up first. The current resource root is saved before it is replaced,
    // because TearDown has to hand that same value back.
    void SetUp() override {
        UiFixture::SetUp();
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        // Registered once for the whole program, with the screen kit's (the HUD's layout names both).
        if (!platform::UiComponents::isRegistered("MatchResultPanel")) {
            // One name answers for both kits: the two registerAll calls stand together here, so
            // finding MatchResultPanel is taken to mean that both have run. Keep them in the same
            // branch.
            ScreenComponents::registerAll();
            BattleUiComponents::registerAll();
        }
    }
    // The resource root is reached through static functions and would outlive this test, so it is
    // put back before the base fixture is torn down.
    void TearDown() override {
        platform::Resources::setRoot(oldRoot);
        UiFixture::TearDown();
    }
    // A canvas like the HUD's (1920 x 1080 reference) or the menu's (1280 x 720).
    platform::Canvas& canvas(bool menu) {
        auto* o = platform::GameObject::create(menu ? "MenuCanvas" : "GameplayCanvas");
        auto* c = o->addComponent<platform::Canvas>();
        c->referenceResolution = menu ? platform::Vector2{1280, 720} : platform::Vector2{1920, 1080};
        // The reference resolution is set before this call so that the first layout pass already
        // works with it.
        c->layout();
        return *c;
    }

    std::string oldRoot;
};

// What a row expects of its panel. hole: the pointer has a "Hole" child with a TutorialHole. ok:
// the dialogue has an "OkButton". dim: the panel's second child is a "Dim" with a
// TutorialBlackBackground. menu: the panel is loaded on the 1280 x 720 canvas instead of the 1920
// x 1080 one.
struct PanelCase {
    const char* name;
    bool hole, ok, dim, menu;
};

// The test visits just the panels listed here, so a new layout needs a row of its own. The name
// doubles as the layout's file name. No row may set both hole and dim.
const PanelCase panels[] = {
    {"Welcome", true, true, false, false},
    {"WelcomeEnemy", true, true, false, false},
    {"WelcomeTurns", true, true, false, false},
    {"Inputs", false, false, false, false},
    {"AimCorrectly", false, false, false, false},
    {"Shoot", false, false, false, false},
    {"WaitEnemy", false, false, false, false},
    {"MoveTank", false, false, false, false},
    {"ShellButton", false, false, false, false},
    {"ShellSelection", false, false, false, false},
    {"ShootAgain", false, false, false, false},
    {"ChooseNickname", false, true, true, false},
    {"PlayOneVsOne", true, true, false, true},
    {"UseArmory", true, true, false, true},
};

// Each row gets a canvas of its own and goes through structure, text size and taps in that order.
// A failed ASSERT leaves the whole test, so the rows after it are not checked, while a failed
// EXPECT lets the loop go on.
TEST_F(TutorialPanelLayoutsTest, EveryPanelHasTheStructureItsStepReadsAndItsLineFitsItsBox) {
    for (const PanelCase& c : panels) {
        SCOPED_TRACE(c.name);
        platform::Canvas& on = canvas(c.menu);
        platform::GameObject* panel = platform::UiLayout::load(std::string("Screens/Tutorial/") + c.name, &on.transform());
        ASSERT_NE(panel, nullptr);
        int okPresses = 0;
        // The handler refers to this iteration's counter and must not run after the iteration
        // ends; the canvas is destroyed at the bottom of the loop.
        platform::UiActionTable::of(*panel).bind("tutorialPanelOk", [&okPresses] { ++okPresses; });

        // Fetched by index and only then compared by name, because the position among the children
        // is what is being checked.
        platform::Transform* focus = panel->transform().getChild(0);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->gameObject().name, "Focus");
        ASSERT_NE(focus->getChild(0), nullptr);
        platform::Transform& pointer = *focus->getChild(0);
        EXPECT_EQ(pointer.gameObject().name, "Pointer");
        platform::Transform* hole = pointer.find("Hole");
        // True only when both the child and its component are there. The comparison works both
        // ways, so a spotlight on a panel whose row says false fails too.
        EXPECT_EQ(hole && hole->gameObject().getComponent<TutorialHole>(), c.hole);

        // A second child has to exist on every panel, but it is the dimmer only where the row says
        // so.
        platform::Transform* dim = panel->transform().getChild(1);
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->gameObject().name == "Dim" && dim->gameObject().getComponent<TutorialBlackBackground>(), c.dim);
        EXPECT_FALSE(c.dim && c.hole) << "the spotlight's cover already dims";

        platform::Transform* dialogue = panel->transform().find("Dialogue");
        ASSERT_NE(dialogue, nullptr);
        EXPECT_NE(dialogue->gameObject().getComponent<TutorialDialogueBox>(), nullptr);
        // A missing "Text" child gives null here instead of a crash, and the ASSERT below reports
        // it.
        auto* line = dialogue->find("Text") ? dialogue->find("Text")->gameObject().getComponent<platform::Text>() : nullptr;
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->text().empty());

        engine->stepSeconds(1.05); // past the box's slide and the dimmer's fade
        draw();
        auto* lineRect = line->rectTransform();
        // Half a unit of slack absorbs rounding: a box 600 wide accepts a line that wants up to
        // 600.5.
        EXPECT_LE(line->preferredWidth(), lineRect->size().x + 0.5f);
        EXPECT_LE(line->preferredHeight(), lineRect->size().y + 0.5f) << "the line overflows its box";

        platform::Transform* ok = dialogue->find("OkButton");
        // Also fails when a panel that should wait for the player's action has gained an OK
        // button.
        EXPECT_EQ(ok != nullptr, c.ok);
        if (ok) {
            tap(ok->gameObject());
            EXPECT_EQ(okPresses, 1) << "the OK button is on top and calls tutorialPanelOk";
        }
        if (std::string(c.name) == "ChooseNickname") {
            ASSERT_NE(focus->getChild(1), nullptr);
            platform::GameObject& input = focus->getChild(1)->gameObject();
            EXPECT_EQ(input.name, "NameInput");
            auto* field = input.getComponent<platform::InputField>();
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->textComponent && field->placeholder);
            tap(input);
            EXPECT_TRUE(field->isFocused()) << "the name input takes touches over the dimmer";
            // Focus is given up before the canvas goes, so that no destroyed field is left
            // focused.
            field->deactivate();
        }
        // The step lets the destruction finish, so the next row's taps meet only its own canvas.
        platform::destroy(&on.gameObject());
        engine->step();
    }
}

} // namespace
