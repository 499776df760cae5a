// Pictures of the screen kit's loading cover and red-dotted buttons, written to the screens folder.
#include "UiFixture.h"

#include "screens/LoadingCover.h"
#include "screens/RedDotNotifScript.h"
#include "screens/RedDotNotif_DailyReward.h"
#include "screens/RedDotNotif_FriendsButton.h"

#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiLayout.h"

#include "protocol/game/FriendMessages.h"

#include <filesystem>

namespace {

using namespace common::duneforge;

// The resource root, the UI actions and the daily reward query are shared by the whole process, so
// what a test changes there is undone in TearDown before the base fixture ends.
class KitPicturesTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    }
    void TearDown() override {
        // The query is static and would otherwise still answer true for dots made by a later test
        // in the same process.
        RedDotNotif_DailyReward::readyQuery = {};
        platform::UiActions::clear();
        platform::Resources::setRoot(oldRoot);
        UiFixture::TearDown();
    }
    // A menu-like backdrop with a row of tab buttons (Battle, Shop, Friends).
    platform::GameObject* tabBar() {
        // Each entry of icons serves as both the object's name and the end of its sprite path, so
        // the test can find a button by a path such as "Fill/Battle".
        nlohmann::json tabs = nlohmann::json::array();
        const char* icons[] = {"Battle", "Shop", "Friends"};
        // The buttons are centred at x -220, 0 and 220 and are 180 wide, which leaves gaps of 40.
        for (int i = 0; i < 3; ++i)
            tabs.push_back({{"name", icons[i]},
                            {"rect", {{"pos", {-220 + 220 * i, -40}}, {"size", {180, 150}}}},
                            {"image", {{"sprite", "UI/Kit/ButtonBlue"}, {"type", "sliced"}}},
                            {"button", nlohmann::json::object()},
                            {"children", {{{"name", "Icon"}, {"rect", {{"stretch", {30, 20, 30, 20}}}},
                                           {"image", {{"sprite", std::string("Icons/Tabs/") + icons[i]}, {"preserveAspect", true}}}}}}});
        auto* root = platform::UiLayout::build({{"name", "Backdrop"},
                                                {"canvas", {{"referenceResolution", {1280, 720}}}},
                                                {"children", {{{"name", "Fill"}, {"image", {{"color", "#27344d"}}}, {"children", tabs}}}}});
        return root;
    }
    // The type is set after the component is added, so callers make their dots before stepping the
    // engine, which runs the first check.
    RedDotNotifScript* dotOn(platform::GameObject& button, RedDotNotifType type) {
        platform::GameObject* dot = platform::UiLayout::load("Screens/RedDot", &button.transform());
        auto* script = dot->addComponent<RedDotNotifScript>();
        script->type = type;
        return script;
    }
    // Draws without stepping, so the caller has to step the engine first for changed state to
    // reach the picture.
    std::string save(const char* name) {
        const std::string path = std::string(DUNEFORGE_SCREENS_DIR) + "/" + name;
        draw();
        EXPECT_TRUE(renderer->saveScreenshot(path)) << path;
        return path;
    }
    std::string oldRoot;
};

TEST_F(KitPicturesTest, RedDottedButtonsAndTheLoadingCover) {
    platform::GameObject* bar = tabBar();
    ASSERT_NE(bar, nullptr);
    // Set before the first step, since the daily reward dot asks this query when it checks.
    RedDotNotif_DailyReward::readyQuery = [] { return true; };
    RedDotNotifScript* battle = dotOn(child(*bar, "Fill/Battle"), RedDotNotifType::BATTLE_BUTTON);
    RedDotNotifScript* shop = dotOn(child(*bar, "Fill/Shop"), RedDotNotifType::DAILY_REWARD);
    RedDotNotifScript* friends = dotOn(child(*bar, "Fill/Friends"), RedDotNotifType::FRIENDS_BUTTON);
    // Lets the dots start; the friends dot's rule object is read from redDotNotif only after this.
    engine->step();
    GetPlayerFriendsRes reply;
    Friend online;
    online.State = FriendshipState::ACCEPTED;
    online.Status = PlayerFriendStatus::ONLINE;
    // With 120 accepted friends online, the dot is expected to read "+99" instead of the full
    // number.
    reply.Friends.emplace(120, online);
    // redDotNotif is held through a base type. The cast gives null if another rule was made for
    // this type, hence the assertion before the handler is called.
    auto* friendsRule = dynamic_cast<RedDotNotif_FriendsButton*>(friends->redDotNotif.get());
    ASSERT_NE(friendsRule, nullptr);
    // The reply is handed straight to the handler, so no connection is needed; the following step
    // lets the dot take it up.
    friendsRule->OnGetPlayerFriendsDataReady(reply);
    engine->step();
    EXPECT_FALSE(battle->redDotNotifImage->enabled());
    EXPECT_TRUE(shop->redDotNotifImage->enabled());
    // The daily reward dot shows without a number, so its count text stays empty.
    EXPECT_FALSE(child(shop->gameObject(), "Count").getComponent<platform::Text>()->text().size());
    EXPECT_EQ(child(friends->gameObject(), "Count").getComponent<platform::Text>()->text(), "+99");
    save("KitRedDotButtons.png");

    LoadingCover* cover = LoadingCover::create();
    ASSERT_NE(cover, nullptr);
    // The claim has to stay in scope until the picture is saved, because the cover hides once its
    // last claim is gone.
    LoadingCover::Hold waiting = cover->hold();
    // A tenth of a second past the delay, so that the cancel control is in the picture too.
    engine->stepSeconds(LoadingCover::CancelDelay + 0.1);
    ASSERT_TRUE(cover->isShown());
    save("KitLoadingCover.png");
}

} // namespace
