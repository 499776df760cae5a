// The profile tab in the running client against the test server: codes, support links, avatars and the
// account's registration and recovery.
#include "MenuPanelFixture.h"

#include "menu/AvatarSelectionPanel.h"
#include "menu/OtherProfilePanel.h"
#include "menu/ProfilePanel.h"

#include "screens/AvatarPictures.h"

#include "data/BotFriend.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/ShopMessages.h"

#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;
using platform::GameObject;

// Adds two things to the menu panel fixture: a recorder for the links the client opens and a
// loader for the profile's layout. The tests call the panel's methods directly, then read the
// outcome from the hub's recorded results and rewards, from the player's data and from the
// messages the test server received.
class ProfilePanelTest : public MenuPanelFixture {
protected:
    void SetUp() override {
        MenuPanelFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the setup would carry on with a half-built menu.
        if (HasFatalFailure()) return;
        // The opener takes the place of a real link launch: it records the address and reports
        // success. It captures this, so it must not outlive the fixture object.
        platform::Device::setLinkOpener([this](const std::string& url) {
            links.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener is set through a static call and holds a pointer to this fixture, so it is
        // replaced before the test object goes away.
        platform::Device::setLinkOpener({});
        MenuPanelFixture::TearDown();
    }
    // The profile from its layout, shown.
    ProfilePanel& open() {
        root = platform::UiLayout::load("Screens/Menu/ProfilePanel", &canvas->transform());
        EXPECT_NE(root, nullptr);
        step(0.001);
        return *root->getComponent<ProfilePanel>();
    }
    // Returns void because ASSERT_TRUE needs a void function. A missing field ends this helper and
    // marks the test as failed, but the calling test goes on.
    static void type(const platform::Ref<platform::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->setText(text);
    }
    PlayerPropsManager& props() const { return *PlayerPropsManager::instance; }
    int coins() const { return props().player->coin; }
    // The count is the total since the list was last emptied, not the number of new results. A
    // test waiting for its second answer therefore asks for 2, and one that clears hub.results
    // starts again from 1.
    bool resultShown(size_t count) {
        return pump([&] { return hub.results.size() >= count; });
    }

    // Null until open() has run. The tests also use it to find windows under the profile, such as
    // the avatar selection.
    GameObject* root = nullptr;
    std::vector<std::string> links;
};

TEST_F(ProfilePanelTest, TheSupportMailIsEscapedOnceAndTheShareTextCarriesTheInviteCode) {
    ProfilePanel& profile = open();
    const std::string subject = ProfilePanel::supportSubject(42, 8);
    // Searching backwards from position 0 can match only at position 0, so this is a test for a
    // prefix.
    EXPECT_EQ(subject.rfind("دونفورج <42>", 0), 0u);
    EXPECT_EQ(subject, "دونفورج <42><10040430><GooglePlay><Level:8>");
    // A blank becomes %20 and a real plus becomes %2B, so the two stay distinct for a mail program
    // that takes a plus literally.
    EXPECT_EQ(ProfilePanel::MyEscapeURL("a b+c"), "a%20b%2Bc");

    // With id 42 the link must carry the same subject as supportSubject(42, 8) above. The 8 has to
    // come from the test player's own level.
    props().player->id = 42;
    profile.emailSupportClicked();
    ASSERT_EQ(links.size(), 1u);
    const std::string escaped = ProfilePanel::MyEscapeURL(subject);
    EXPECT_EQ(links[0], "mailto:support@duneforge.app?subject=" + escaped);
    EXPECT_EQ(escaped.find(' '), std::string::npos);
    EXPECT_NE(escaped.find("%20%3C42%3E"), std::string::npos) << "blanks as %20, each sign escaped once";
    // A second pass would turn the percent sign of %20 into %25, giving %2520. The subject holds
    // no percent sign itself, so any %25 would reveal double escaping.
    EXPECT_EQ(escaped.find("%25"), std::string::npos) << "escaped once";

    const std::string body = ProfilePanel::shareBody("DF7Q2K");
    EXPECT_NE(body.find("از کد دعوت زیر استفاده کن تا 300 تا سکه بگیری:\nDF7Q2K"), std::string::npos);
    EXPECT_EQ(body.rfind(GameResourcesHolder::instance->gameDetails.shareBody, 0), 0u);
}

TEST_F(ProfilePanelTest, TheEmailLineAndTheAccountButtonsFollowTheStoredAccount) {
    ProfilePanel& profile = open();
    struct Case {
        std::optional<std::string> email, username, password;
        bool emailLine, setEmail, registerButton;
    };
    // An absent email and an empty one are different cases: for a registered player the first
    // offers the button to set an email, while the second shows neither the line nor that button.
    // The register button depends on the missing credentials and not on the email, so the last row
    // shows it together with the email line.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, false, false, true},
        {std::nullopt, "rider", "pw", false, true, false},
        {"", "rider", "pw", false, false, false},
        {"a@b.c", "rider", "pw", true, false, false},
        {"a@b.c", std::nullopt, std::nullopt, true, false, true},
    };
    for (const Case& c : cases) {
        props().player->email = c.email;
        PlayerPropsManager::setUsername(c.username);
        PlayerPropsManager::setPassword(c.password);
        profile.setEmailAndButtons();
        const std::string what = c.email.value_or("none") + "/" + c.password.value_or("guest");
        EXPECT_EQ(profile.emailHolder->activeSelf(), c.emailLine) << what;
        EXPECT_EQ(profile.setEmailButton->activeSelf(), c.setEmail) << what;
        EXPECT_EQ(profile.registerButton->activeSelf(), c.registerButton) << what;
        // Besides skipping a hidden text, this keeps the dereference of c.email valid: the rows
        // that expect the line are those that have an address.
        if (c.emailLine) {
            EXPECT_EQ(profile.emailHolder->transform().getChild(1)->gameObject().getComponent<platform::Text>()->text(), *c.email);
        }
    }
}

TEST_F(ProfilePanelTest, AGiftCodeGrantsItsRewardsOnceAndTheOwnInviteCodeSendsNothing) {
    ProfilePanel& profile = open();
    const int before = coins();
    type(profile.giftCodeText, "SANDGIFT");
    profile.useGiftCode();
    // The reward comes with the server's answer, so the test runs the client until the hub has
    // recorded it. The checks on index 0 depend on this wait.
    ASSERT_TRUE(pump([&] { return !hub.rewards.empty(); }));
    EXPECT_EQ(hub.rewards[0].coins, 150);
    EXPECT_EQ(hub.rewards[0].gems, 5);
    EXPECT_EQ(hub.rewards[0].tickets, 2);
    EXPECT_EQ(hub.rewards[0].weapons, (std::map<int, int>{{1, 3}}));
    EXPECT_EQ(hub.rewards[0].message, "با موفقیت انجام شد");
    EXPECT_EQ(hub.armoryRefreshes, 1);
    EXPECT_EQ(coins(), before + 150);
    // The code is still in the field. The successful use was reported through hub.rewards, so this
    // refusal is the first entry in hub.results.
    profile.useGiftCode();
    ASSERT_TRUE(resultShown(1));
    EXPECT_FALSE(hub.results[0].first) << "used already";

    type(profile.inviteCodeText, *props().player->inviteCode);
    profile.setInviteCode();
    // Checked without pumping, because the player's own code is recognised in the client and
    // answered at once.
    EXPECT_TRUE(profile.inviteCodeResultPanel->activeSelf());
    EXPECT_EQ(profile.inviteCodeResultText->text(), "این کد معرفی خودتان است!");
    EXPECT_FALSE(profile.inviteCodeResultReward->activeSelf());
    // Gives a message time to reach the server before the next line concludes that none was sent.
    step(0.01);
    EXPECT_EQ(lastReceived<SubmitInviteCodeArgs>(), nullptr);

    Other& friendOfMine = otherPlayer("phone-b");
    type(profile.inviteCodeText, friendOfMine.inviteCode);
    profile.setInviteCode();
    ASSERT_TRUE(pump([&] { return profile.inviteCodeResultReward->activeSelf(); }));
    EXPECT_EQ(profile.inviteCodeResultText->text(), "300 سکه گرفتی!");
    // 150 from the gift code and 300 from the invite code make 450 above the starting amount; the
    // refused second gift added nothing.
    EXPECT_EQ(coins(), before + 450);
    profile.setInviteCode();
    // The reward mark is still showing from the successful use, so its disappearance is the sign
    // that the second answer has arrived.
    ASSERT_TRUE(pump([&] { return !profile.inviteCodeResultReward->activeSelf(); }));
    EXPECT_FALSE(profile.inviteCodeResultText->text().empty()) << "the server's error";
}

TEST_F(ProfilePanelTest, TheAvatarGridLocksByOwnershipAndLevelAndAPurchaseMarksTheAvatarAskedFor) {
    auto& avatars = GameResourcesHolder::instance->gameDetails.avatars;
    ASSERT_EQ(avatars.size(), 12u);
    // Done before the panel is opened, so that its cells and buttons are built from the changed
    // price. Avatar 6 now has both prices, and the pick below expects the gem price to win.
    avatars[6].cost.Gem = 30; // priced in coins and gems
    // The lock table and the level checks below are worked out for level 8, so another starting
    // level would make them meaningless.
    ASSERT_EQ(props().getPlayerLevel(), 8);
    ProfilePanel& profile = open();
    (void)profile;
    GameObject& window = root->transform().find("AvatarSelectionPanel")->gameObject();
    window.setActive(true);
    step(0.001);
    auto* panel = window.getComponent<AvatarSelectionPanel>();
    ASSERT_NE(panel, nullptr);
    platform::Transform& grid = panel->contentParent->transform();
    ASSERT_EQ(grid.childCount(), 12);
    // The cell's parts are found by position: child 1 is the button, child 2 the selection mark
    // and child 3 the lock. Reordering the children in the layout breaks these lambdas.
    auto cell = [&](int i) -> GameObject& { return grid.getChild(i)->gameObject(); };
    auto locked = [&](int i) { return cell(i).transform().getChild(3)->gameObject().activeSelf(); };
    auto selected = [&](int i) { return cell(i).transform().getChild(2)->gameObject().activeSelf(); };
    // Owned: 0, 1, 2 (free) and 5; level 8.
    const std::vector<bool> lockTable = {false, false, false, true, true, false, true, true, true, true, true, true};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(locked(i), lockTable[static_cast<size_t>(i)]) << "avatar " << i;
    EXPECT_TRUE(selected(5)) << "the player's own";

    // Invokes the click handler directly, so a pick works even while a cover lies over the grid,
    // as it does during the purchase below.
    auto pick = [&](int i) { cell(i).transform().getChild(1)->gameObject().getComponent<platform::Button>()->onClick.invoke(); };
    pick(2);
    EXPECT_TRUE(selected(2));
    EXPECT_FALSE(selected(5));
    // An owned avatar is applied at once in the client; the message to the server is awaited
    // separately on the next line.
    EXPECT_EQ(props().player->avatar, 2);
    // The null check comes first because nothing may have arrived yet. Comparing the id makes the
    // wait end on this choice and not on an earlier one.
    ASSERT_TRUE(pump([&] { return lastReceived<ChangeAvatarArgs>() && lastReceived<ChangeAvatarArgs>()->AvatarID == 2; }));

    // The level is judged before the price: level 8 is below the required 10, so the panel shows
    // the level needed and no buy button.
    pick(8); // 100 gems, level 10
    EXPECT_TRUE(panel->levelLocked->activeSelf());
    EXPECT_EQ(panel->levelLockedText->text(), " برس به سطح 10");
    EXPECT_FALSE(panel->buyButton->activeSelf());
    pick(6);
    EXPECT_TRUE(panel->buyButton->activeSelf());
    EXPECT_TRUE(panel->buyButtonGem->activeSelf());
    EXPECT_FALSE(panel->buyButtonCoin->activeSelf());
    EXPECT_EQ(panel->buyButtonText->text(), " X 30");
    pick(3);
    EXPECT_TRUE(panel->buyButtonCoin->activeSelf());
    EXPECT_FALSE(panel->buyButtonGem->activeSelf());
    EXPECT_EQ(panel->buyButtonText->text(), " X 800");

    const int before = coins();
    // Takes no argument: it buys the avatar picked last, which is 3. The cover goes up in the same
    // call, before any answer.
    panel->BuyAvatar();
    EXPECT_TRUE(hub.coverShown());
    // Moves the panel's current pick to 4 before the answer comes. The purchase must remember that
    // it asked for 3; reading the current pick on arrival would mark the wrong avatar as owned and
    // selected.
    pick(4); // the player looks on while the purchase is in flight
    ASSERT_TRUE(pump([&] { return !hub.coverShown(); }));
    ASSERT_NE(lastReceived<BuyAvatarArgs>(), nullptr);
    EXPECT_EQ(lastReceived<BuyAvatarArgs>()->AvatarID, 3);
    EXPECT_TRUE(props().hasAvatar(3));
    EXPECT_FALSE(props().hasAvatar(4));
    EXPECT_EQ(props().player->avatar, 3);
    EXPECT_TRUE(selected(3));
    EXPECT_FALSE(locked(3));
    EXPECT_FALSE(selected(4));
    EXPECT_EQ(coins(), before - 800);

    pick(9); // 4000 coins, level 12: locked by level first
    EXPECT_TRUE(panel->levelLocked->activeSelf());
    // Leaves less than the 1200 coins avatar 4 costs, so the shortage is found in the client and
    // the checks below need no pumping.
    props().player->coin = 100;
    pick(4); // 1200 coins
    panel->BuyAvatar();
    EXPECT_EQ(hub.notEnoughCoins, 1);
    EXPECT_FALSE(window.activeSelf()) << "the shortage closes the avatars";
}

TEST_F(ProfilePanelTest, RegistrationNeedsBothFieldsAndStoresTheCredentialsTheServerConfirms) {
    // Takes the name on the server beforehand, so that the first registration sent is refused
    // there and not by the checks in the client.
    server->addAccount("takenname", "other-pw");
    ProfilePanel& profile = open();
    // A player without a stored password counts as a guest, which is the state registration starts
    // from.
    PlayerPropsManager::setPassword(std::nullopt);
    profile.openRegisterPanel();
    EXPECT_TRUE(profile.registerPanel->activeSelf());
    EXPECT_EQ(profile.registerRewardText->text(), "200");
    EXPECT_EQ(profile.registerRewardSentenceText->text(),
              "همين الان ثبت نام کن و 200 سکه جايزه بگير.\nبا وارد کردن نام کاربري و رمزعبور، حساب کاربري و پيشرفت بازي خود را ذخيره کنيد.");

    struct Case {
        std::string username, password, text;
    };
    // With both fields empty the complaint is about the user name, so that check runs before the
    // one for the password.
    for (const Case& c : std::vector<Case>{{"", "pw", "وارد کردن نام کاربری اجباری است."},
                                           {"", "", "وارد کردن نام کاربری اجباری است."},
                                           {"rider", "", "وارد کردن پسورد اجباری است."}}) {
        type(profile.registerUsernameInput, c.username);
        type(profile.registerPasswordInput, c.password);
        profile.saveAccount();
        ASSERT_FALSE(hub.results.empty());
        EXPECT_EQ(hub.results.back(), (std::pair<bool, std::string>{false, c.text}));
        EXPECT_TRUE(profile.registerPanel->activeSelf());
    }
    step(0.01);
    EXPECT_EQ(lastReceived<SaveAccountArgs>(), nullptr) << "nothing is sent";

    // The three local refusals are still in the list and would satisfy resultShown(1) before the
    // server had answered.
    hub.results.clear();
    type(profile.registerUsernameInput, "takenname");
    type(profile.registerPasswordInput, "dune-pass-1");
    profile.saveAccount();
    ASSERT_TRUE(resultShown(1));
    EXPECT_FALSE(hub.results[0].first);
    // A refused registration must leave no credentials behind, or the client would treat the
    // player as registered.
    EXPECT_FALSE(PlayerPropsManager::getPassword()) << "still a guest";
    EXPECT_TRUE(profile.registerButton->activeSelf());

    const int before = coins();
    // Only the name is retyped; the password from the refused attempt has to still be in its field
    // for this one to succeed.
    type(profile.registerUsernameInput, "dunerider");
    profile.saveAccount();
    ASSERT_TRUE(resultShown(2));
    EXPECT_TRUE(hub.results[1].first);
    EXPECT_NE(hub.results[1].second.find("\n200 سکه اضافه شد."), std::string::npos);
    EXPECT_EQ(PlayerPropsManager::getUsername(), "dunerider");
    EXPECT_EQ(PlayerPropsManager::getPassword(), "dune-pass-1");
    EXPECT_FALSE(profile.registerButton->activeSelf());
    EXPECT_EQ(coins(), before + 200);
    // No line collected during the run may contain the password in plain text.
    for (const auto& line : lines()) EXPECT_EQ(line.text.find("dune-pass-1"), std::string::npos) << line.text;

    // A name changed after a battle is the one to register: shown and not editable.
    DataPersistanceUtility::saveDataToPlayerPrefs(true, StorageKeys::changedUsername);
    PlayerPropsManager::setUsername("renamed");
    // The field is emptied first, so the name found in it afterwards must have been put there by
    // openRegisterPanel().
    type(profile.registerUsernameInput, "");
    profile.openRegisterPanel();
    EXPECT_EQ(profile.registerUsernameInput->text(), "renamed");
    EXPECT_FALSE(profile.registerUsernameInput->interactable());
    const std::string stored = platform::PreferenceStore::current().getString(StorageKeys::userName);
    EXPECT_EQ(stored.find("dunerider"), std::string::npos) << "the user name is stored sealed";
}

TEST_F(ProfilePanelTest, ARecoveryReloadsTheAccountAndEmptiesTheBotFriends) {
    server->addAccount("oldrider", "old-pass");
    ProfilePanel& profile = open();
    // One stored bot friend tells the two attempts apart: it has to survive the refused recovery
    // and be gone after the successful one.
    DataPersistanceUtility::saveDataToPlayerPrefs(std::vector<BotFriend>{{"شن‌باد", 1, 4}}, StorageKeys::botFriends);
    root->transform().find("RecoverAccountPanel")->gameObject().setActive(true);
    type(profile.recoveryUsernameInput, "oldrider");
    type(profile.recoveryPasswordInput, "wrong");
    profile.revocerAccount();
    ASSERT_TRUE(resultShown(1));
    EXPECT_FALSE(hub.results[0].first);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::vector<BotFriend>>(StorageKeys::botFriends).size(), 1u);

    server->clearReceived();
    // Shown explicitly before the second attempt, so that finding it closed afterwards is the
    // effect of the successful recovery.
    profile.recoverAccountPanel->setActive(true);
    type(profile.recoveryPasswordInput, "old-pass");
    profile.revocerAccount();
    ASSERT_TRUE(resultShown(2));
    EXPECT_TRUE(hub.results[1].first);
    EXPECT_FALSE(profile.recoverAccountPanel->activeSelf());
    EXPECT_EQ(PlayerPropsManager::getUsername(), "oldrider");
    EXPECT_EQ(PlayerPropsManager::getPassword(), "old-pass");
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<std::vector<BotFriend>>(StorageKeys::botFriends).empty());
    const std::int32_t oldId = server->playerIdOf("oldrider");
    // The success result can come before the account's data, so the player's id is awaited
    // separately. It must become the id the server gave to the recovered account.
    ASSERT_TRUE(pump([&] { return props().player->id == oldId; })) << "the initial data of the recovered account";
}

// Runs the same panel against a server that holds a registration back until an email code is
// confirmed. It starts from the parent's options, so nothing else about the server differs.
class ProfileVerificationTest : public ProfilePanelTest {
protected:
    TestServerOptions serverOptions() override {
        TestServerOptions o = ProfilePanelTest::serverOptions();
        o.registrationChecksEmail = true;
        return o;
    }
};

TEST_F(ProfileVerificationTest, ARegistrationThatWaitsForTheEmailStoresNothingUntilTheCodeIsRight) {
    ProfilePanel& profile = open();
    PlayerPropsManager::setPassword(std::nullopt);
    profile.openRegisterPanel();
    type(profile.registerUsernameInput, "mailrider");
    type(profile.registerPasswordInput, "mail-pass");
    profile.saveAccount();
    // This server answers the registration by asking for a code, so the test waits for the code
    // panel and not for a result in the hub.
    ASSERT_TRUE(pump([&] { return profile.insertVerificationCodePanel->activeSelf(); }));
    EXPECT_FALSE(PlayerPropsManager::getPassword());
    // Compared with the new name and not with an empty value, since a guest may already have a
    // user name.
    EXPECT_NE(PlayerPropsManager::getUsername(), "mailrider");

    // Set directly on the panel. It becomes the player's email once the code is accepted, as
    // checked further down.
    profile.registerEmail = "rider@example.com";
    type(profile.verificationCodeInput, "11111");
    profile.submitVerificationCodeClicked();
    ASSERT_TRUE(resultShown(1));
    EXPECT_FALSE(hub.results[0].first);
    EXPECT_FALSE(PlayerPropsManager::getPassword());
    // A wrong code keeps the panel open, so the player can try again without registering anew.
    EXPECT_TRUE(profile.insertVerificationCodePanel->activeSelf());

    type(profile.verificationCodeInput, "24680");
    profile.submitVerificationCodeClicked();
    ASSERT_TRUE(resultShown(2));
    EXPECT_TRUE(hub.results[1].first);
    EXPECT_FALSE(profile.insertVerificationCodePanel->activeSelf());
    EXPECT_EQ(props().player->email, "rider@example.com");
    // The name and password typed before the code was asked for are stored only now, so the panel
    // has to keep them through the wrong attempt.
    EXPECT_EQ(PlayerPropsManager::getUsername(), "mailrider");
    EXPECT_EQ(PlayerPropsManager::getPassword(), "mail-pass");
    EXPECT_TRUE(profile.emailHolder->activeSelf());
    EXPECT_FALSE(profile.registerButton->activeSelf());
}

} // namespace

namespace {

TEST_F(ProfilePanelTest, TheExperienceBarFillsAfterItsWaitAndShowsTheLevelsThresholds) {
    ProfilePanel& profile = open();
    const int xp = props().player->playerXp;
    const int level = PlayerPropsManager::getLevelNumber(static_cast<float>(xp));
    const int next = GameResourcesHolder::instance->getNextLevelXp(level);
    const int previous = GameResourcesHolder::instance->getPreviousLevelXp(level);
    EXPECT_EQ(profile.xpText->text(), std::to_string(xp));
    EXPECT_EQ(profile.targetXpText->text(), std::to_string(next));
    EXPECT_EQ(profile.levelXpText->text(), std::to_string(props().getPlayerLevel()));
    EXPECT_FLOAT_EQ(profile.xpImage->fillAmount(), 0);
    // Together with the short step in open() this stays just under the half second, so the bar
    // must still be empty.
    advance(0.45);
    EXPECT_FLOAT_EQ(profile.xpImage->fillAmount(), 0) << "it waits half a second";
    advance(1.0);
    // The fill is the share of the current level already earned. With thresholds of 100 and 300,
    // for example, 150 points give 50 / 200 = 0.25.
    EXPECT_NEAR(profile.xpImage->fillAmount(), static_cast<float>(xp - previous) / static_cast<float>(next - previous), 1e-4);
}

TEST_F(ProfilePanelTest, AnotherPlayersProfileShowsItsRecordAndItsFriendRequestClosesIt) {
    open();
    OtherProfilePanel* other = nullptr;
    // The argument true includes inactive objects; the panel is switched on only after it has been
    // found.
    for (OtherProfilePanel* p : platform::findObjectsOfType<OtherProfilePanel>(true)) other = p;
    ASSERT_NE(other, nullptr);
    other->gameObject().setActive(true);
    other->ShowProfilePanel(*props().player->inviteCode, "خودم", 99, 3, 0, 0, 0, 0);
    EXPECT_FALSE(other->addFriendBtn->activeSelf()) << "the player's own profile";
    // With no games played, dividing wins by games would be 0 / 0, which is not a number and would
    // fail this comparison.
    EXPECT_FLOAT_EQ(other->winBarImage->fillAmount(), 0) << "no games: an empty bar";

    Other& stranger = otherPlayer("phone-b");
    other->ShowProfilePanel(stranger.inviteCode, "غریبه", 4, 12, 3, 1, 0, 0);
    EXPECT_TRUE(other->addFriendBtn->activeSelf());
    // 3 wins and 1 loss make 3 / 4.
    EXPECT_FLOAT_EQ(other->winBarImage->fillAmount(), 0.75f);
    EXPECT_EQ(other->usernameText->text(), "غریبه");
    EXPECT_EQ(other->levelText->text(), "12");
    other->SendFriendRequest();
    ASSERT_TRUE(pump([&] { return !other->gameObject().activeSelf(); }));
    EXPECT_FALSE(other->addFriendBtn->activeSelf());
    ASSERT_NE(lastReceived<AddFriendArgs>(), nullptr);
    EXPECT_EQ(lastReceived<AddFriendArgs>()->FriendInviteCode, stranger.inviteCode);
}

TEST_F(ProfilePanelTest, AnUnknownAvatarShowsTheFirstAndNoAvatarsAtAllShowTheDefaultPicture) {
    // A reference to the live list, so clearing it below changes what the whole client sees. The
    // lookups that need a filled list must come before that.
    auto& avatars = GameResourcesHolder::instance->gameDetails.avatars;
    EXPECT_EQ(AvatarPictures::pathOf(999), "AvatarSprites/" + avatars.front().spriteName);
    EXPECT_EQ(AvatarPictures::pathOf(4), "AvatarSprites/" + avatars[4].spriteName);
    avatars.clear();
    EXPECT_EQ(AvatarPictures::FindCurrentAvatarWithId(0), nullptr);
    EXPECT_EQ(AvatarPictures::pathOf(4), AvatarPictures::DefaultPicture);
    props().player->avatar = 7;
    open(); // the avatar images and an empty grid, without a crash
    GameObject& window = root->transform().find("AvatarSelectionPanel")->gameObject();
    window.setActive(true);
    step(0.001);
    auto* panel = window.getComponent<AvatarSelectionPanel>();
    EXPECT_EQ(panel->contentParent->transform().childCount(), 0);
    // With no avatars there is neither an entry for id 0 nor a cell to pass. The call has to cope
    // with both and leave the buy button hidden.
    panel->SelectAvatar(0, nullptr);
    EXPECT_FALSE(panel->buyButton->activeSelf());
}

} // namespace
