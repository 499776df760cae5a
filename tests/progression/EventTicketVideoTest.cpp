// The event ticket's video offer covers the menu while the video loads and plays.
#include "LeaderboardFixture.h"

#include "progression/EventManager.h"

#include "data/MenuAndGameplayCommonThings.h"
#include "data/ServerSendHook.h"
#include "data/VideoAdManager.h"
#include "platform/sdk/LocalVideoAd.h"
#include "platform/ui/Button.h"

namespace {

// Adds to the recording hub a cover object that the test owns. Code that asks the current hub for
// the loading cover gets whatever `cover` points to, null until SetUp sets it, so the test can
// watch that object being switched on and off.
class VideoCoverMenuHub : public LeaderboardMenuHub {
public:
    platform::GameObject* loadingVideoCover() override { return cover; }
    platform::GameObject* cover = nullptr;
};

class EventTicketVideoTest : public LeaderboardFixture {
protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        // The factory keeps the ad it hands out in `ad`, so the test later drives the very object
        // the manager plays. It is set before initializeVideoServices, and its ad is scripted as
        // ready so that the offer need not wait for a load.
        VideoAdManager::setAdapterFactory([this](const std::string&) {
            ad = std::make_shared<platform::LocalVideoAd>("Deema");
            ad->script.videoReady = true;
            return ad;
        });
        platform::GameObject* holders = platform::GameObject::create("Holders");
        holders->addComponent<MenuAndGameplayCommonThings>();
        auto* ads = holders->addComponent<VideoAdManager>();
        engine->step();
        std::vector<VideoServicHelper> services = {{"deema", true, 1, {}}};
        ads->initializeVideoServices(services);
        coverHub.cover = platform::GameObject::create("VideoCover");
        // Hidden at the start, so a cover found active later was shown by the offer.
        coverHub.cover->setActive(false);
        // Takes the place of the base fixture's `hub` as the current one, which is why TearDown
        // clears `coverHub` itself before the base clears its own.
        MenuHub::setCurrent(&coverHub);
        // Connected: what waits for the connection runs at once.
        ServerSendHook::current().doSomeThingAfterConnected = [](std::function<void()> action) { action(); };
    }
    void TearDown() override {
        // The hook is shared by the whole process; a fresh one keeps the run-at-once action from
        // reaching the next test.
        ServerSendHook::current() = ServerSendHook{};
        MenuHub::clearCurrent(&coverHub);
        // The factory captures this fixture, so it must not stay installed once the fixture is
        // gone.
        VideoAdManager::setAdapterFactory({});
        LeaderboardFixture::TearDown();
    }

    VideoCoverMenuHub coverHub;
    std::shared_ptr<platform::LocalVideoAd> ad;
};

TEST_F(EventTicketVideoTest, TheVideoCoverShowsFromTheOfferToTheVideosEnd) {
    EventManager* events = show<EventManager>("Screens/Menu/EventButtons");
    ASSERT_TRUE(events && ad);
    events->canWatchAdToGetTicket = true;
    // With no tickets and an ad allowed, the panel has a reason to make its video offer.
    props->player->tickets = 0;
    events->showNotEnoughTicketPanel(false);
    events->notEnoughTicketsPanel->transform().find("Box/AdOffer/Button")->gameObject().getComponent<platform::Button>()->onClick.invoke();
    EXPECT_FALSE(events->notEnoughTicketsPanel->activeSelf());
    EXPECT_TRUE(coverHub.cover->activeSelf()) << "the menu's video cover while the video plays";
    // Ends the video as watched. The cover is checked only after one more frame.
    ad->finish(true);
    engine->step();
    EXPECT_FALSE(coverHub.cover->activeSelf());
}

} // namespace
