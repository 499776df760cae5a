#include "HudFixture.h"

#include "battle_ui/ShellsPanelScript.h"
#include "battle_ui/TankUiController.h"
#include "protocol/game/BattleEventMessages.h"

#include <filesystem>

namespace {

using namespace common::duneforge;

// Pictures of a headless battle with its real HUD, for the eye: the floating bars over a left and a
// mirrored right tank, a chat bubble and the open shell picker.
class HudPicturesTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        loadConfig();
        carry({{1, 3}, {2, 2}, {6, 1}, {7, 0}});
    }
    void playerTurn(std::vector<TankStateWithPosAndRot> states, int side) {
        service->OnTurnChanged.raise(turnChanged(side, 20, std::move(states)));
        manager->fixTanksPosition();
        manager->fixTanksRotation();
        engine->stepSeconds(1.0);
    }
    void chat(int playerId, int item) {
        ChatSent sent;
        sent.PlayerID = playerId;
        sent.MessageCode = item;
        service->OnChatSent.raise(sent);
        engine->step();
    }
    void save(const char* name) {
        // The canvas takes over what the followers placed at its first pass; the second one shows it.
        renderer->renderFrame();
        engine->step();
        renderer->renderFrame();
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + name));
    }
};

TEST_F(HudPicturesTest, OneAgainstOne) {
    startScene(room(1, -1));
    playerTurn({state(playerId, 780, -4, 40), state(21, 330, 4)}, -1);
    chat(21, 2);
    save("hud_battle_1v1_turn.png");
    ui->shellsPanelScript->showOrHideShellsPanel();
    engine->step();
    save("hud_battle_1v1_picker.png");
    EXPECT_TRUE(tank(21)->getComponent<TankUiController>()->isFlipped());
}

TEST_F(HudPicturesTest, TwoAgainstTwoFromTheRight) {
    startScene(room(2, 1));
    playerTurn({state(playerId, 700, 3, 20), state(21, 3, 5.5f), state(22, 500, -3), state(23, 900, -5.5f)}, 1);
    chat(playerId, 0);
    chat(22, 5);
    save("hud_battle_2v2_turn.png");
    EXPECT_TRUE(tank(playerId)->getComponent<TankUiController>()->isFlipped());
    EXPECT_FALSE(tank(22)->getComponent<TankUiController>()->isFlipped());
}

} // namespace
