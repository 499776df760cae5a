// The menu's tutorial hints in the real menu scene, drawn into build/screens/ (menu_tutorial_<hint>.png).
#include "MenuFixture.h"
#include "TutorialPanelsRoot.h"

#include "battle_ui/MenuTutorialManager.h"
#include "battle_ui/tutorial/AbsTutorialStep.h"
#include "data/StorageKeys.h"
#include "menu/UIManagerMenu.h"

#include "platform/ui/Canvas.h"

#include "platform/store/PreferenceStore.h"

namespace {

class MenuHintPicturesTest : public MenuFixture {};

TEST_F(MenuHintPicturesTest, TheHintOfThePlayersLevelLiesOverTheMenu) {
    TutorialPanelsRoot panels;
    // The phase is stored before the menu opens, so it is already there when the hints start up.
    platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, 3);
    const struct {
        int xp;
        const char* picture;
    } cases[] = {{100, "menu_tutorial_playonevsone.png"}, {450, "menu_tutorial_usearmory.png"}};
    for (const auto& c : cases) {
        // The XP is set before openMenu because each pass loads the scene anew. For the same
        // reason the hints' manager is fetched again inside the loop and not kept from the first
        // pass.
        props->player->playerXp = c.xp;
        openMenu();
        stepFor(1.0);
        MenuTutorialManager* hints = MenuTutorialManager::instance.get();
        ASSERT_NE(hints, nullptr);
        // 300 XP only separates the two cases: 100 expects the playOneVsOne panel and 450 the
        // useArmory panel, and the other step must have created none.
        AbsTutorialStep* shown = c.xp < 300 ? hints->playOneVsOne.get() : hints->useArmory.get();
        AbsTutorialStep* other = c.xp < 300 ? hints->useArmory.get() : hints->playOneVsOne.get();
        ASSERT_TRUE(shown && shown->createdPanel) << c.picture;
        EXPECT_FALSE(other->createdPanel) << c.picture;
        EXPECT_EQ(shown->createdPanel->transform().parent(), &UIManagerMenu::instance->canvasTop->transform()) << c.picture;
        EXPECT_TRUE(savePicture(c.picture));
    }
}

} // namespace
