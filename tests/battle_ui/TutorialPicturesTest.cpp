// Pictures of tutorial panels over a headless battle with its real HUD, after their show tweens, for
// the eye: build/screens/tutorial_<panel>_<state>.png.
#include "HudFixture.h"

#include "battle_ui/ShellsPanelScript.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <cctype>
#include <filesystem>
#include <optional>

namespace {

using namespace common::duneforge;

class TutorialPicturesTest : public HudFixture {
protected:
    // The output folder is made before anything can be saved. Configuration and carried shells are
    // in place before the scene starts, and the turn is raised on the started scene. The tanks are
    // then fixed in place and a second passes, so the pictures begin from a settled battle.
    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        loadConfig();
        carry({{1, 3}, {2, 2}});
        startScene(room(1, -1));
        service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 780, -4, 40), state(21, 330, 4)}));
        manager->fixTanksPosition();
        manager->fixTanksRotation();
        engine->stepSeconds(1.0);
    }
    // The panel on the HUD's canvas, its pointer on a world point (or left where the layout put it).
    platform::GameObject& show(const char* name, std::optional<platform::Vector2> world = std::nullopt) {
        platform::GameObject* panel = platform::UiLayout::load(std::string("Screens/Tutorial/") + name, ui->mainCanvas());
        // Thrown rather than asserted: a gtest ASSERT returns without a value and cannot be used
        // in a function that returns a reference.
        if (!panel) throw std::runtime_error("no panel");
        // The pointer lives on the HUD's canvas, so a battle position has to be converted to UI
        // space first.
        if (world) pointer(*panel).setPosition(platform::worldToUISpace(*ui->hudCanvas, *world));
        return *panel;
    }
    // Goes by child order, Focus and then Pointer, which TutorialPanelLayoutsTest checks for these
    // panels.
    static platform::Transform& pointer(platform::GameObject& panel) { return *panel.transform().getChild(0)->getChild(0); }
    void save(const std::string& name) {
        renderer->renderFrame();
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + name));
    }
    void hide(platform::GameObject& panel) {
        platform::destroy(&panel);
        engine->step();
    }
};

TEST_F(TutorialPicturesTest, PanelsOverTheBattle) {
    platform::GameObject& welcome = show("Welcome", tank(playerId)->transform().position());
    // Early enough to catch the show tween under way; the next picture is taken at 0.7 seconds in
    // all.
    engine->stepSeconds(0.2);
    save("tutorial_welcome_closing.png");
    engine->stepSeconds(0.5);
    save("tutorial_welcome_shown.png");
    // The pointer sits on the tank (the spotlight's middle).
    const platform::Vector2 onScreen = platform::worldToUISpace(*ui->hudCanvas, tank(playerId)->transform().position());
    // Reads the hole and not the pointer, so an offset between the two would fail as well.
    const platform::Vector2 hole = pointer(welcome).find("Hole")->position();
    EXPECT_NEAR(hole.x, onScreen.x, 0.5f);
    EXPECT_NEAR(hole.y, onScreen.y, 0.5f);
    hide(welcome);

    platform::Transform& turns = ui->turnsCountText->transform();
    platform::GameObject& counted = show("WelcomeTurns");
    // The turn counter is already a UI element, so its position is taken over without conversion.
    pointer(counted).setPosition(turns.position());
    engine->stepSeconds(0.7);
    save("tutorial_welcometurns_shown.png");
    hide(counted);

    for (const char* name : {"Inputs", "Shoot", "ShellSelection"}) {
        platform::GameObject& panel = show(name, tank(playerId)->transform().position());
        // This call is a toggle. The shells panel is opened for this one picture and closed again
        // below only if it is active, since a second call on a closed panel would open it.
        if (std::string(name) == "ShellSelection") ui->shellsPanelScript->showOrHideShellsPanel();
        engine->stepSeconds(0.7);
        std::string file = std::string("tutorial_") + name + "_shown.png";
        // "ShellSelection" ends up in tutorial_shellselection_shown.png. The cast matters because
        // tolower is undefined for negative char values.
        for (char& ch : file) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        save(file);
        hide(panel);
        if (ui->shellsPanelScript->shellsPanel->activeSelf()) ui->shellsPanelScript->showOrHideShellsPanel();
    }

    platform::GameObject& nickname = show("ChooseNickname");
    // Longer than the 0.7 seconds above, because this panel also has a dimmer that fades in.
    engine->stepSeconds(1.1);
    save("tutorial_choosenickname_shown.png");
    hide(nickname);
}

} // namespace
