// Draws the friends tab, its popups, the profile and its windows from the running client, with the
// test server's data, and writes them as PNGs into build/screens/ to be looked at.
#include "MenuPanelFixture.h"

#include "menu/FriendsPanel.h"
#include "menu/OtherProfilePanel.h"
#include "menu/ProfilePanel.h"
#include "screens/PrivacyPolicy.h"

#include "data/BotFriend.h"
#include "data/DataPersistanceUtility.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "protocol/game/FriendMessages.h"

#include "platform/render/Renderer.h"
#include "platform/ui/InputField.h"

#include <filesystem>

namespace {

using namespace common::duneforge;
using platform::GameObject;

// Takes the friends tab and the profile through their states in one long test and saves a picture
// of each. The states come mostly from real messages: raw players ask, accept and challenge
// through the server, and the test pumps until the matching popup or row count is there. Pictures
// are not compared with anything; a test fails only when a state is not reached or a file cannot
// be written. Steps build on each other, so a popup is hidden by hand before the next picture.
class FriendsPicturesTest : public MenuPanelFixture {
protected:
    void SetUp() override {
        MenuPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        renderer = platform::Renderer::createHeadless(1280, 720);
        ASSERT_NE(renderer, nullptr);
        // Creates missing parent directories too, and an existing directory is no error.
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    }
    void TearDown() override {
        // The renderer goes last, so it outlives the client's objects that the base takes down.
        MenuPanelFixture::TearDown();
        renderer.reset();
    }
    void picture(const std::string& file) {
        // The loading scene's first-run privacy notice stays over every scene; it is not this picture's.
        for (PrivacyPolicy* policy : platform::findObjectsOfType<PrivacyPolicy>(true))
            if (policy->privacyPanel) policy->privacyPanel->setActive(false);
        // A few frames let newly shown panels settle before drawing. They add up to only 0.003 s,
        // so count-downs hardly move.
        for (int i = 0; i < 3; ++i) step(0.001);
        renderer->renderFrame();
        const std::string path = std::string(DUNEFORGE_SCREENS_DIR) + "/" + file;
        // An EXPECT, so one file that cannot be written does not stop the pictures after it.
        EXPECT_TRUE(renderer->saveScreenshot(path)) << file;
    }

    std::unique_ptr<platform::Renderer> renderer;
};

TEST_F(FriendsPicturesTest, TheFriendsTabAndTheProfileAreDrawn) {
    // Stored before the tab is loaded, so the bot is there whenever the list is built.
    DataPersistanceUtility::saveDataToPlayerPrefs(std::vector<BotFriend>{{"گردباد", 7, 6}}, StorageKeys::botFriends);
    GameObject* tab = platform::UiLayout::load("Screens/Menu/FriendsTab", &canvas->transform());
    ASSERT_NE(tab, nullptr);
    auto* friends = tab->getComponent<FriendsPanel>();
    friends->addNetworkListeners();
    const std::string myCode = *PlayerPropsManager::instance->player->inviteCode;
    auto ask = [&](Other& o) {
        AddFriendArgs add;
        add.FriendInviteCode = myCode;
        ASSERT_TRUE(o.client->request<AddFriendRes>(add)->Result);
    };

    // Sets up one friend of each kind: this one is accepted, the next asks and is left unanswered,
    // and the two codes entered by this client stay requests it has sent.
    Other& online = otherPlayer("phone-b");
    ask(online);
    ASSERT_TRUE(pump([&] { return friends->friendRequestPanel->activeSelf(); }));
    press(*friends->friendRequestPanel, "Box/AcceptButton");
    Other& asking = otherPlayer("phone-c");
    Other& away = otherPlayer("phone-d");
    friends->addNewFriend(away.inviteCode);
    friends->addNewFriend("B800000");
    ask(asking);
    ASSERT_TRUE(pump([&] { return friends->friendRequestPanel->activeSelf(); }));
    picture("friends_request_popup.png");
    // Hidden without an answer, so the request stays open and its row keeps the accept and reject
    // buttons.
    friends->friendRequestPanel->setActive(false);
    friends->resetFriendsList();
    // Five rows: the accepted friend, the asking one, the two asked by code and the stored bot.
    ASSERT_TRUE(pump([&] { return friends->friendsListHolder->transform().childCount() == 5; }));
    picture("friends_list_requests.png");

    RequestFriendlyBattleArgs challenge;
    challenge.FriendID = PlayerPropsManager::instance->player->id;
    ASSERT_TRUE(online.client->request<RequestFriendlyBattleRes>(challenge)->Result);
    ASSERT_TRUE(pump([&] { return friends->friendRequestedBattlePanel->activeSelf(); }));
    // Two whole seconds pass, so the picture catches the count-down at 8 and not at its starting
    // 10.
    advance(2.2);
    picture("friends_challenge_incoming.png");
    // Only hidden, not answered, to keep it out of the picture of this client's own challenge.
    friends->friendRequestedBattlePanel->setActive(false);
    friends->requestForFriendlyBattleClicked(online.id);
    ASSERT_TRUE(pump([&] { return friends->requestFriendlyBattlePanel->activeSelf(); }));
    picture("friends_challenge_waiting.png");
    // Done while the panel still exists, so no later event is delivered to a destroyed tab.
    friends->removeNetworkListeners();
    platform::destroy(tab);
    friends->requestFriendlyBattlePanel->setActive(false);

    GameObject* root = platform::UiLayout::load("Screens/Menu/ProfilePanel", &canvas->transform());
    ASSERT_NE(root, nullptr);
    auto* profile = root->getComponent<ProfilePanel>();
    advance(1.5); // the experience bar fills
    picture("friends_profile_main.png");

    GameObject& avatars = root->transform().find("AvatarSelectionPanel")->gameObject();
    avatars.setActive(true);
    step(0.001);
    // Index 6 is the seventh avatar. Its click handler is invoked directly, so neither pointer
    // position nor scrolling matters.
    avatars.transform().find("Box/Grid/Viewport/Content")->getChild(6)->find("Picture")->gameObject()
        .getComponent<platform::Button>()->onClick.invoke();
    picture("friends_avatars_forsale.png");
    avatars.setActive(false);

    profile->openRegisterPanel();
    profile->registerUsernameInput->setText("dunerider");
    picture("friends_register_open.png");
    profile->registerPanel->setActive(false);

    // The player's own code is entered on purpose, to picture the result window for that case.
    profile->inviteCodeText->setText(myCode);
    profile->setInviteCode();
    picture("friends_invitecode_own.png");
    profile->inviteCodeResultPanel->setActive(false);

    OtherProfilePanel* other = nullptr;
    // The panel starts hidden, so inactive objects are searched as well. If there were several,
    // the last one found would be used.
    for (OtherProfilePanel* p : platform::findObjectsOfType<OtherProfilePanel>(true)) other = p;
    ASSERT_NE(other, nullptr);
    other->gameObject().setActive(true);
    // The name and figures are fixed here rather than fetched, so they are the same in every run.
    other->ShowProfilePanel(online.inviteCode, "طوفان شن", 4, 12, 47, 31, 0, 1);
    picture("friends_otherprofile_shown.png");
}

} // namespace
