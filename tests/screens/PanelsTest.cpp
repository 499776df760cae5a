/*
 * Drives the small menu panels through their buttons and checks what they leave behind: opened
 * links, analytics events, stored flags, log lines and the visible state of their parts. Panels
 * are built under a bare canvas and activated by hand. The link opener is replaced by one that
 * records addresses, so no browser starts. Objects destroyed by a click are checked after an
 * engine step, because the destruction is not relied on before then.
 */
#include "../data/PlayerStateFixture.h"

#include "screens/EnableDelayedCancel.h"
#include "screens/NewsManager.h"
#include "screens/NewsPanel.h"
#include "screens/NotEnoughBulletsPanel.h"
#include "screens/PrivacyPolicy.h"
#include "screens/RatePanel.h"

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <algorithm>

using platform::GameObject;

namespace {

class PanelsTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        // Returning true reports the link as opened. The function captures this fixture, so
        // TearDown has to remove it before the fixture dies.
        platform::Device::setLinkOpener([this](const std::string& url) {
            links.push_back(url);
            return true;
        });
        canvas = GameObject::create("Canvas");
    }
    void TearDown() override {
        platform::Device::setLinkOpener({});
        PlayerStateFixture::TearDown();
    }
    // Matches part of an event's text, so "RatePanel_Stars:3" is found even with other text around
    // it.
    bool sent(const std::string& event) const {
        return std::any_of(analytics->events.begin(), analytics->events.end(),
                           [&](const std::string& e) { return e.find(event) != std::string::npos; });
    }
    // Invokes the handler directly, without a pointer event or a look at interactable(). The path
    // must exist and lead to a button, as neither is checked.
    static void click(GameObject& root, const char* path) {
        root.transform().find(path)->gameObject().getComponent<platform::Button>()->onClick.invoke();
    }
    // One entry per child of the star row, in child order, true where the star is active.
    static std::vector<bool> starsShown(const RatePanel& panel) {
        std::vector<bool> out;
        for (platform::Transform* star : panel.stars->transform().children()) out.push_back(star->gameObject().activeSelf());
        return out;
    }

    std::vector<std::string> links;
    GameObject* canvas = nullptr;
};

TEST_F(PanelsTest, RatingWithFewerThanFiveStarsOpensSupportAndFiveOpenTheStorePage) {
    RatePanel* panel = RatePanel::build(canvas->transform());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->stars && panel->okButton && panel->supportPanel);
    panel->gameObject().setActive(true);
    engine->step();
    EXPECT_EQ(starsShown(*panel), std::vector<bool>(5, false));
    EXPECT_FALSE(panel->okButton->interactable());
    EXPECT_TRUE(sent("RatePanel_Open"));

    // Choosing star 3 lights stars 1 to 3 and makes the OK button usable; before any choice the
    // rate cannot be confirmed.
    click(panel->gameObject(), "Box/StarRow/Buttons/StarButton3");
    EXPECT_EQ(panel->rate(), 3);
    EXPECT_EQ(starsShown(*panel), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(panel->okButton->interactable());
    click(panel->gameObject(), "Box/OkButton");
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->supportPanel->activeSelf()) << "the support panel stands beside the rating panel";
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(sent("RatePanel_Stars:3"));
    // A rating below five is not stored; only the five-star path further down writes "rate".
    EXPECT_FALSE(store->hasKey("rate"));

    // The same panel is opened a second time, so the earlier choice of three must not hinder a new
    // one of five.
    panel->gameObject().setActive(true);
    click(panel->gameObject(), "Box/StarRow/Buttons/StarButton5");
    EXPECT_EQ(starsShown(*panel), std::vector<bool>(5, true));
    click(panel->gameObject(), "Box/OkButton");
    EXPECT_EQ(links, (std::vector<std::string>{GameResourcesHolder::storePageUrl}));
    EXPECT_EQ(store->getInt("rate"), 1);
    EXPECT_TRUE(log.contains("RATE in Playstore"));
    EXPECT_TRUE(sent("RatePanel_Stars:5"));
}

TEST_F(PanelsTest, AnEmptySupportMessageSendsNothing) {
    RatePanel* panel = RatePanel::build(canvas->transform());
    ASSERT_TRUE(panel && panel->messageField && panel->emailField);
    panel->supportPanel->setActive(true);
    // Drops the events from building and opening, so that the checks below see only what the
    // clicks send.
    analytics->events.clear();
    click(*panel->supportPanel, "Box/SendButton");
    // The handler logs its name even when the message is empty, which proves that the click
    // reached it although no event was sent.
    EXPECT_TRUE(log.contains("sendSupportMessage"));
    EXPECT_FALSE(sent("RatePanel_sendSupportMessage"));
    panel->messageField->setText("بازی بعد از نبرد کند می‌شود");
    click(*panel->supportPanel, "Box/SendButton");
    EXPECT_TRUE(sent("RatePanel_sendSupportMessage"));
}

TEST_F(PanelsTest, NewsMakeOnePanelPerTextInOrderAndOkClosesOne) {
    auto* news = GameObject::create("News")->addComponent<NewsManager>();
    news->newsParent = canvas;
    common::duneforge::GetNewsRes res;
    news->NetworkService_OnGetNewsDataReady(res);
    EXPECT_EQ(canvas->transform().childCount(), 0) << "a reply without texts makes nothing";
    // The missing middle text still gets a panel, with empty text, so three entries give three
    // panels and the order is kept.
    res.Messages = std::vector<std::optional<std::string>>{"جام هفتگی شروع شد", std::nullopt, "تانک تازه در گاراژ"};
    news->NetworkService_OnGetNewsDataReady(res);
    std::vector<std::string> texts;
    for (NewsPanel* p : canvas->getComponentsInChildren<NewsPanel>()) texts.push_back(p->messageText->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"جام هفتگی شروع شد", "", "تانک تازه در گاراژ"}))
        << "later panels come later among the children, so they lie over earlier ones";

    // Index 2 is the last panel made. The reply without texts added no child, so the three panels
    // have indexes 0 to 2.
    click(canvas->transform().getChild(2)->gameObject(), "Box/OkButton");
    engine->step();
    EXPECT_EQ(canvas->getComponentsInChildren<NewsPanel>().size(), 2u);
}

TEST_F(PanelsTest, NotEnoughShellsShowsTheConfiguredTextEachTimeItOpens) {
    NotEnoughBulletsPanel* panel = NotEnoughBulletsPanel::build(canvas->transform());
    ASSERT_TRUE(panel && panel->mainText);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // Set after the panel was built and before it opens: the text is read on opening, so a later
    // configuration is picked up next time.
    configure(R"({"notEnoughBulletsText": "اول خشاب‌ها را پر کن"})");
    panel->gameObject().setActive(true);
    EXPECT_EQ(panel->mainText->text(), "اول خشاب‌ها را پر کن");
    // Closes the panel, so that the activation below is a real second opening and reads the new
    // text.
    click(panel->gameObject(), "Box/OkButton");
    configure(R"({"notEnoughBulletsText": "خشاب خالی است"})");
    panel->gameObject().setActive(true);
    EXPECT_EQ(panel->mainText->text(), "خشاب خالی است");
}

TEST_F(PanelsTest, PrivacyShowsUntilAcceptedAndThenNeverAgain) {
    // Held by Ref because accepting destroys the policy; the last check on it would otherwise read
    // a dead object.
    const platform::Ref<PrivacyPolicy> policy = PrivacyPolicy::build();
    ASSERT_TRUE(policy && policy->privacyPanel);
    engine->step();
    EXPECT_TRUE(policy->privacyPanel->activeSelf());
    click(*policy->privacyPanel, "Box/ReadButton");
    EXPECT_EQ(links, (std::vector<std::string>{PrivacyPolicy::privacyPageUrl}));
    click(*policy->privacyPanel, "Box/AcceptButton");
    EXPECT_EQ(store->getInt("privacy"), 1);
    engine->step();
    EXPECT_FALSE(policy) << "accepted: it goes";

    PrivacyPolicy* again = PrivacyPolicy::build();
    ASSERT_NE(again, nullptr);
    // Taken before the steps, since "again" may no longer be used once the policy has destroyed
    // itself.
    const platform::Ref<platform::GameObject> panel = again->privacyPanel;
    engine->step();
    engine->step();
    EXPECT_FALSE(panel) << "an accepted policy destroys itself with its panel";
}

TEST_F(PanelsTest, TheDelayedCancelComesBackAfterItsDelayEachTimeThePanelOpens) {
    GameObject* loading = GameObject::create("Loading");
    GameObject* cancel = GameObject::create("Cancel", &loading->transform());
    auto* delayed = loading->addComponent<EnableDelayedCancel>();
    delayed->go = cancel;
    delayed->delay = 2;
    // The object was active when the component was added, before go and delay were set. Switching
    // it off and on opens it with both in place.
    loading->setActive(false);
    loading->setActive(true);
    EXPECT_FALSE(cancel->activeSelf());
    // 1.9 seconds is short of the delay of 2; the next 0.2 bring it to 2.1.
    engine->stepSeconds(1.9);
    EXPECT_FALSE(cancel->activeSelf());
    engine->stepSeconds(0.2);
    EXPECT_TRUE(cancel->activeSelf());

    loading->setActive(false);
    loading->setActive(true);
    EXPECT_FALSE(cancel->activeSelf());
    // No time has passed since the panel reopened, so only this call can have brought the control
    // back.
    delayed->Activate();
    EXPECT_TRUE(cancel->activeSelf()) << "Activate shows it at once";
}

} // namespace
