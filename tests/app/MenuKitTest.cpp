// The screen kit in the running client: the menu's news from the server and the back key.
#include "StartupFixture.h"

#include "menu/UIManagerMenu.h"
#include "screens/NewsPanel.h"
#include "screens/RatePanel.h"
#include "protocol/game/AccountMessages.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class MenuKitTest : public StartupFixture {
protected:
    // Starts from the base fixture's options, so only the news differs from its other tests.
    TestServerOptions serverOptions() override {
        TestServerOptions o = StartupFixture::serverOptions();
        o.news = {"جام هفتگی آغاز شد", "تانک تازه در گاراژ"};
        return o;
    }
    // The texts come in the order in which findObjectsOfType yields the panels. The test relies on
    // it matching the order of the server's list.
    std::vector<std::string> newsShown() const {
        std::vector<std::string> out;
        for (NewsPanel* p : platform::findObjectsOfType<NewsPanel>()) out.push_back(p->messageText->text());
        return out;
    }
    // The key goes down and up in separate frames, so a frame sees it pressed and the next call
    // counts as a new press. Both events before one step could cancel out or be read as a single
    // change.
    void pressBack() {
        platform::Input::keyDown(platform::KeyCode::Escape);
        step(1.0 / 60);
        platform::Input::keyUp(platform::KeyCode::Escape);
        step(1.0 / 60);
    }
};

TEST_F(MenuKitTest, TheMenuShowsTheServersNewsAndTheBackKeyClosesThemThenAsksToExit) {
    startClient();
    ASSERT_TRUE(reachMenu());
    // The news arrives as a reply from the server, so the test waits for both panels before it
    // compares their texts.
    ASSERT_TRUE(pump([this] { return newsShown().size() == 2; }));
    EXPECT_EQ(newsShown(), (std::vector<std::string>{"جام هفتگی آغاز شد", "تانک تازه در گاراژ"}));
    const auto* asked = lastReceived<common::duneforge::GetNewsArgs>();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->Version, 10040430);
    // A new account's daily reward is ready and its panel opens over the menu; it is not what this test presses back on.
    ASSERT_TRUE(pump([] { return UIManagerMenu::instance->dailyRewardPanel && UIManagerMenu::instance->dailyRewardPanel->activeSelf(); }));
    UIManagerMenu::instance->dailyRewardPanel->setActive(false);

    pressBack();
    // Of the two panels the second one closes, which leaves the first text of the list.
    EXPECT_EQ(newsShown(), (std::vector<std::string>{"جام هفتگی آغاز شد"})) << "the top news goes first";
    pressBack();
    EXPECT_TRUE(newsShown().empty());
    ASSERT_TRUE(UIManagerMenu::instance && UIManagerMenu::instance->areYouSureToExitPanel);
    // The press that closed the last news must not also open the exit question: one press does one
    // thing.
    EXPECT_FALSE(UIManagerMenu::instance->areYouSureToExitPanel->activeSelf());
    pressBack();
    EXPECT_TRUE(UIManagerMenu::instance->areYouSureToExitPanel->activeSelf());
    pressBack();
    EXPECT_FALSE(UIManagerMenu::instance->areYouSureToExitPanel->activeSelf()) << "the exit panel closes on back";
    // Opening the exit question and backing out of it must not quit the client.
    EXPECT_EQ(quits, 0);
}

TEST_F(MenuKitTest, ASupportMessageReachesTheServerWithItsEmail) {
    startClient();
    ASSERT_TRUE(reachMenu());
    // The panel is built straight under the menu's canvas, so the test does not depend on the way
    // a player would reach it.
    RatePanel* rate = RatePanel::build(UIManagerMenu::instance->topCanvas()->gameObject().transform());
    ASSERT_TRUE(rate && rate->emailField && rate->messageField);
    rate->emailField->setText("sara@example.com");
    rate->messageField->setText("صدای انفجار خیلی بلند است");
    rate->sendSupportMessage();
    // Sending returns before the server has the message, so the test pumps until it arrives and
    // only then reads its fields.
    ASSERT_TRUE(pump([this] { return lastReceived<common::duneforge::SupportMessageArgs>() != nullptr; }));
    const auto* sent = lastReceived<common::duneforge::SupportMessageArgs>();
    EXPECT_EQ(sent->Email, "sara@example.com");
    EXPECT_EQ(sent->Message, "صدای انفجار خیلی بلند است");
}

} // namespace
