// Shortening an unlock by a rewarded video, and the opening screen's watchdog.
#include "ChestsFixture.h"

#include "progression/MenuLootboxPanel.h"
#include "progression/MenuLootboxesManager.h"

#include "net/NewNetworkService.h"
#include "protocol/game/RewardMessages.h"
#include "screens/ScreenNetwork.h"

namespace {

using namespace common::duneforge;

// Drives two chest flows through the real screens: cutting an unlock short with a rewarded video,
// and claiming a chest whose reply does not come. Each test presses nodes by path, moves time on
// with pump or pass, and then reads the nodes, the reported events and the messages that reached
// the test server. The video test decides the outcome itself by finishing the ad object it gets
// back from the fixture, and both tests cut the connection at a chosen moment. A later step relies
// on the chest state left by the earlier ones.
class WinChestVideoTest : public ChestsFixture {
protected:
    WinChestVideoTest() { startingChests = {LootboxType::GOLDEN}; }
    platform::LocalVideoAd* shownAd() {
        // An ad object can be shown more than once, so its count of showings is compared with the
        // count seen last time. A repeat on the same object is therefore found again, while a call
        // without a new showing returns null.
        for (const auto& ad : ads)
            if (ad->calls().showVideo > shown_[ad.get()]) {
                shown_[ad.get()] = ad->calls().showVideo;
                return ad.get();
            }
        return nullptr;
    }
    bool connected() {
        auto* s = ScreenNetwork::service();
        // The service can be null, which counts as not connected.
        return s && s->IsConnected();
    }
    // An ad not seen before starts at zero here, so its first showing already counts as new.
    std::map<platform::LocalVideoAd*, int> shown_;
};

TEST_F(WinChestVideoTest, AVideoNotRewardedOnlyReportsAndARewardedOneShortensTheUnlockOnceConnectedAgain) {
    open({"Screens/Menu/WinChestSlots"});
    ASSERT_TRUE(pump([&] { return shown("WinChestSlots/Slots/Slot0/TapToOpen"); }));
    press("WinChestSlots/Slots/Slot0/ChestButton");
    press("ConfirmLootboxOpeningPanel/Box/OkButton");
    ASSERT_TRUE(pump([&] { return shown("WinChestSlots/Slots/Slot0/SkipByVideoButton"); }));
    const std::string before = textAt("WinChestSlots/Slots/Slot0/Timer/Time");

    // Not rewarded: the click and the completion are reported, nothing is sent.
    press("WinChestSlots/Slots/Slot0/SkipByVideoButton");
    EXPECT_TRUE(eventSeen("ButtonsClick:AdRequest_SkipLootBox"));
    EXPECT_TRUE(hub.videoCover->activeSelf()) << "the video cover waits for the video";
    platform::LocalVideoAd* ad = shownAd();
    ASSERT_NE(ad, nullptr);
    ad->finish(false);
    ASSERT_TRUE(pump([&] { return eventSeen("AdRequest_Lootbox_Completed"); }));
    EXPECT_FALSE(hub.videoCover->activeSelf());
    // A message sent by mistake gets a second to arrive before the count is expected to be zero.
    pass(1);
    EXPECT_EQ(count<SkipMenuLootboxByAdArg>(), 0);

    // Rewarded while the connection is down: the skip goes out after the reconnect.
    analytics->events.clear();
    // The events were cleared first, so the completion found further down can only come from this
    // second video.
    press("WinChestSlots/Slots/Slot0/SkipByVideoButton");
    ad = shownAd();
    ASSERT_NE(ad, nullptr);
    server->dropConnections();
    // The ad may finish only after the client has noticed the loss; otherwise the skip could still
    // go out on the old connection.
    ASSERT_TRUE(pump([&] { return !connected(); }));
    ad->finish(true);
    step(1.0 / 60);
    EXPECT_EQ(count<SkipMenuLootboxByAdArg>(), 0);
    pass(1.5);
    ASSERT_TRUE(pump([&] { return count<SkipMenuLootboxByAdArg>() == 1; }));
    EXPECT_TRUE(eventSeen("AdRequest_Lootbox_Completed"));
    const auto* sent = lastReceived<SkipMenuLootboxByAdArg>();
    EXPECT_EQ(sent->LootboxID, MenuLootboxesManager::instance->lootboxThatIsClicked->id);
    // The server halved the wait and allows no second video for this chest.
    ASSERT_TRUE(pump([&] { return !shown("WinChestSlots/Slots/Slot0/SkipByVideoButton"); }));
    EXPECT_FALSE(MenuLootboxesManager::instance->canISkipLootboxByAd);
    EXPECT_NE(textAt("WinChestSlots/Slots/Slot0/Timer/Time"), before);
    EXPECT_EQ(textAt("WinChestSlots/Slots/Slot0/Timer/Time").substr(0, 2), "5:") << "about six of twelve hours left";
}

class WinChestWatchdogTest : public ChestsFixture {};

TEST_F(WinChestWatchdogTest, ASecondTapSendsNothingButRestartsTheWatch) {
    open({"Screens/Menu/WinChestSlots", "Screens/Menu/MenuLootboxPanel"});
    ASSERT_TRUE(pump([&] { return count<GetMenuLootboxesArgs>() >= 1; }));
    common::duneforge::MenuLootbox ready;
    ready.ID = 4;
    ready.Type = LootboxType::SILVER;
    ready.State = MenuLootboxState::READY;
    // Puts one ready silver chest straight into the manager, so slot 0 can be opened without
    // waiting for an unlock.
    MenuLootboxesManager::instance->setLootboxes(std::vector<std::optional<common::duneforge::MenuLootbox>>{ready});
    press("WinChestSlots/Slots/Slot0/ChestButton");
    ASSERT_TRUE(shown("MenuLootboxPanel"));
    // The claim is never answered.
    server->setListening(false);
    // Listening stopped before the drop, so the client finds nothing to reconnect to and the claim
    // stays unanswered.
    server->dropConnections();
    ASSERT_TRUE(pump([&] { return !ScreenNetwork::service() || !ScreenNetwork::service()->IsConnected(); }));
    press("MenuLootboxPanel/Chest");
    pass(10);
    press("MenuLootboxPanel/Chest");
    pass(14);
    EXPECT_FALSE(critical("Opening WinLootbox took more than 15 seconds.")) << "24 s after the first tap, 14 after the second";
    // The watch runs from the second tap at 10 s, so it is due at 25 s: silent at 24 s, reported
    // by 25.5 s.
    pass(1.5);
    EXPECT_TRUE(critical("Opening WinLootbox took more than 15 seconds."));
    auto* screen = node("MenuLootboxPanel")->getComponent<MenuLootboxPanel>();
    EXPECT_TRUE(screen->isLootboxClicked);
    EXPECT_NE(node("MenuLootboxPanel/Chest/Locked")->getComponent<platform::Image>()->sprite->name.find("Silver"),
              std::string::npos);
}

} // namespace
