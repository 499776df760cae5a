/*
 * Follows the player's shells and chat through the real HUD, from the counts carried into the
 * battle to the picker's buttons, the tank's selected shell and the messages sent to the server.
 * The counts live in the player's data, and the picker and the selected-shell button mirror them,
 * so the tests compare these after each shot or tap. carry() and the tutorial preference have to
 * be set before startScene(), because the HUD is built from them.
 */
#include "HudFixture.h"

#include "battle_ui/ChatPanel.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "data/AbsShell.h"
#include "data/MenuAndGameplayCommonThings.h"

#include "platform/core/SceneManager.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"

namespace {

using namespace common::duneforge;

class HudShellsAndChatTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        loadConfig();
    }
    ShellButtonScript* button(int shellId) const { return ui->shellsPanelScript->buttonOf(shellId); }
    // A pip counts as filled when it has exactly one child and that child is active. Empty pips
    // stay in the box, so the number of pips alone does not tell how many shells are left.
    static int filledPips(ShellButtonScript& b) {
        int n = 0;
        for (platform::Transform* pip : b.pipBox()->transform().children())
            n += pip->childCount() == 1 && pip->getChild(0)->gameObject().activeSelf();
        return n;
    }
    // Returns -1 for a kind that is not in the list, which keeps it apart from a kind that is
    // listed with 0 left.
    int inGame(int shellId) const {
        for (const ShellCount& c : props->getPlayer().inGameShellCounts)
            if (c.shell && c.shell->id == shellId) return c.count;
        return -1;
    }
    // The player fires the shell `shellId` and the server confirms it.
    void fire(int shellId) {
        // The shell is selected first because afterShoot() gets no shell id: it has to work from
        // what the tank has selected. No shot or reply passes over the connection here.
        tank(playerId)->setSelectedShell(shellId);
        ui->afterShoot();
        engine->step();
        engine->step(); // the selected-shell button refreshes a frame later
    }
};

TEST_F(HudShellsAndChatTest, FiringTakesAPipAndTheLastShellOfAKindSelectsTheNextOneHeld) {
    carry({{1, 2}, {2, 1}, {6, 0}});
    startScene(room(1, -1));
    ASSERT_TRUE(button(1) && button(2) && button(6));
    // The box has one pip for each shell the kind allows in a round, while the filled ones follow
    // the count carried: 2 for shell 1 and none for shell 6.
    const int pips = resources->getShellById(1)->countInRound;
    EXPECT_EQ(button(1)->pipBox()->transform().childCount(), pips);
    EXPECT_EQ(filledPips(*button(1)), 2);
    EXPECT_EQ(filledPips(*button(6)), 0);
    EXPECT_FALSE(button(6)->getComponent<platform::Button>()->interactable()) << "a kind with none left";
    EXPECT_EQ(ui->currentShellButton->shell->id, 1) << "the first shell held";

    fire(1);
    EXPECT_EQ(inGame(1), 1);
    EXPECT_EQ(filledPips(*button(1)), 1);
    EXPECT_TRUE(button(1)->getComponent<platform::Button>()->interactable());

    // This was the single shell of kind 2, so its count goes from 1 to 0, its button is disabled
    // and the selection falls back to shell 1, which has one left.
    fire(2);
    EXPECT_EQ(inGame(2), 0);
    EXPECT_EQ(filledPips(*button(2)), 0);
    EXPECT_FALSE(button(2)->getComponent<platform::Button>()->interactable());
    EXPECT_EQ(tank(playerId)->selectedShell->id, 1) << "the first kind still held";
    EXPECT_EQ(ui->currentShellButton->shell->id, 1);
    // The selected-shell button repeats the pips of the selected kind.
    ASSERT_TRUE(ui->currentShellButton->createdShellsBox);
    EXPECT_EQ(ui->currentShellButton->createdShellsBox->transform().childCount(), pips);
}

TEST_F(HudShellsAndChatTest, TrainingAndInfiniteBulletsCountNothing) {
    for (bool training : {true, false}) {
        SCOPED_TRACE(training);
        // One shell is the sharpest case: if the shot were counted, the count would drop to 0 and
        // the button would be disabled.
        carry({{1, 1}});
        RoomData r = room(1, -1);
        if (training)
            r.GameMode = GameMode::Training;
        else {
            GameplayEventData event;
            event.IsBulletInfinite = true;
            r.gameplayEventData = event;
        }
        startScene(r);
        fire(1);
        EXPECT_EQ(inGame(1), 1);
        EXPECT_EQ(filledPips(*button(1)), 1);
        EXPECT_TRUE(button(1)->getComponent<platform::Button>()->interactable());
        closeScene();
    }
}

TEST_F(HudShellsAndChatTest, ATutorialBattleOffersExactlyTheTutorialShellsOneEach) {
    platform::PreferenceStore::current().setInt("currentTutorialPhase", 1);
    // These counts of 5 and 3 must not survive: starting a tutorial battle replaces the carried
    // list with the configured tutorial shells, in their configured order and with a count of 1.
    carry({{1, 5}, {2, 3}});
    startScene(room(1, -1));
    ASSERT_TRUE(manager->isTutorial);
    EXPECT_FALSE(ui->resignButton->activeSelf());
    const auto& ids = resources->gameDetails.tutorialShells;
    const auto& list = props->getPlayer().inGameShellCounts;
    ASSERT_EQ(list.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(list[i].shell->id, ids[i]);
        EXPECT_EQ(list[i].count, 1);
        ASSERT_TRUE(button(ids[i]));
        EXPECT_EQ(filledPips(*button(ids[i])), 1);
    }
    EXPECT_EQ(ui->currentShellButton->shell->id, ids.front());
}

TEST_F(HudShellsAndChatTest, APickedShellGoesToThePlayersTankAndClosesThePicker) {
    carry({{1, 2}, {2, 1}});
    startScene(room(1, -1));
    ui->currentShellButtonClicked();
    ASSERT_TRUE(ui->shellsPanelScript->shellsPanel->activeSelf());
    // A real tap at the button's place on the screen, so the picker must be open and the button
    // reachable for the pick to arrive.
    tap(*button(2)->getComponent<platform::Button>());
    EXPECT_EQ(tank(playerId)->selectedShell->id, 2);
    EXPECT_FALSE(ui->shellsPanelScript->shellsPanel->activeSelf());
    engine->step();
    EXPECT_EQ(ui->currentShellButton->shell->id, 2);
}

TEST_F(HudShellsAndChatTest, AChatItemPressedWhileDisconnectedIsSentOnceTheConnectionIsBack) {
    startScene(room(1, -1));
    ui->showOrHideChatPanel();
    engine->step(); // the chat panel builds its entries when it first starts
    auto* chat = ui->chatPanel->getComponent<ChatPanel>();
    ASSERT_TRUE(chat);
    ASSERT_EQ(chat->chatItemsholder->transform().childCount(),
              static_cast<int>(resources->gameDetails.chatItems.size()));
    // Other messages may already be waiting for the connection, so the test compares with the
    // count before the tap and expects exactly one more.
    const size_t waitingBefore = link.waiting.size();
    // The fourth entry of the panel belongs to chatItems[3], since the entries are built in the
    // order of the configuration; the code sent at the end is checked against that item.
    tap(*chat->chatItemsholder->transform().getChild(3)->gameObject().getComponent<platform::Button>());
    EXPECT_FALSE(ui->chatPanel->activeSelf()) << "hidden at once";
    EXPECT_EQ(link.waiting.size(), waitingBefore + 1) << "waits for the connection";
    connect();
    auto sent = nextSent<ChatArgs>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->MessageCode, resources->gameDetails.chatItems[3].id);
}

// A leading semicolon is what makes an item a sticker. The rest must name a picture directly in
// the chat folder, so a name with a slash gives no sprite, and neither does a name without a
// picture.
TEST_F(HudShellsAndChatTest, AStickerNamesOneFileOfTheChatPictures) {
    EXPECT_TRUE(ChatPanel::isSticker(";smile"));
    EXPECT_FALSE(ChatPanel::isSticker("Emoji_Cool"));
    EXPECT_FALSE(ChatPanel::isSticker(""));
    EXPECT_FALSE(ChatPanel::stickerSprite(";missing"));
    EXPECT_FALSE(ChatPanel::stickerSprite(";/../../UI/knob")) << "no path out of the chat pictures";
    EXPECT_FALSE(ChatPanel::stickerSprite(";a/b"));
}

TEST_F(HudShellsAndChatTest, ResignTellsTheServerAndLoadsTheMenuAtOnce) {
    bool menuBuilt = false;
    // Registered before the resign so that loading the menu has a scene to build; the flag is set
    // from inside that build and shows that it really ran.
    platform::SceneManager::registerScene("01_Menu", [&menuBuilt](platform::Scene&) { menuBuilt = true; });
    startScene(room(1, -1));
    connect();
    ui->iResign();
    EXPECT_TRUE(nextSent<ResignArgs>());
    engine->step();
    EXPECT_TRUE(menuBuilt);
}

TEST_F(HudShellsAndChatTest, ACompletedMissionIsKeptForTheMenu) {
    // The holder of completed missions has to exist before the event is raised, as it is the
    // object that carries them from the battle to the menu.
    auto* common = platform::GameObject::create("Common")->addComponent<MenuAndGameplayCommonThings>();
    startScene(room(1, -1));
    MissionCompleted done;
    done.Message = "win 3 battles";
    service->OnMissionCompleted.raise(done);
    ASSERT_EQ(common->completedDailyMissionsInGameplay.size(), 1u);
    EXPECT_EQ(common->completedDailyMissionsInGameplay[0].Message, "win 3 battles");
}

} // namespace
