/*
 * Checks how reminders are saved, scheduled and cancelled around a pause of the application.
 * Setting a reminder just stores it; the pause hands the saved ones whose time is still ahead to
 * the plugin, together with two come-back reminders, and the resume clears the plugin but keeps
 * the saved list. Pauses come from the engine directly or from desktop window events. Times are
 * offsets from one reading of the clock, so expected dates can be compared exactly.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include "data/GameDetails.h"
#include "data/StorageKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/DesktopLifecycle.h"
#include "platform/sdk/LoggedLocalNotifications.h"
#include "platform/store/PreferenceStore.h"
#include "services/LocalNotificationManager.h"
#include "services/SettingManager.h"

#include <SDL.h>

#include <algorithm>

namespace {

using platform::DateTime;
using platform::NotificationRequest;
using platform::TimeSpan;

class LocalNotificationManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty store, set before the component starts, keeps reminders and settings from
        // another test out of this one.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>());
        LocalNotificationManager::setPlugin(plugin);
        manager = platform::GameObject::create("Reminders")->addComponent<LocalNotificationManager>();
        engine->step();
        now = platform::Time::localNow();
    }
    void TearDown() override {
        LocalNotificationManager::setPlugin(nullptr);
        EngineFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }

    // A negative offset gives a time that has already passed.
    DateTime at(int seconds) const { return now + TimeSpan::fromSeconds(seconds); }

    // Fills in the parts shared by the expected requests, so that whole requests can be compared
    // and a wrong icon or colour fails as well.
    static NotificationRequest request(int id, double delay, std::string message) {
        NotificationRequest r;
        r.id = id;
        r.delaySeconds = delay;
        r.title = " ";
        r.message = std::move(message);
        r.smallIcon = platform::LocalNotifications::bellIcon;
        r.smallIconColour = {0, 0.5f, 0, 1};
        r.largeIcon = "app_icon";
        return r;
    }

    std::shared_ptr<platform::LoggedLocalNotifications> plugin = std::make_shared<platform::LoggedLocalNotifications>();
    LocalNotificationManager* manager = nullptr;
    DateTime now;
};

// The earliest time wins only among times still ahead. With -60 saved and 900 given, a plain
// comparison would keep -60, but the passed one is dropped first and 900 stays. With nothing
// saved, even a passed time is stored.
TEST_F(LocalNotificationManagerTest, TheEarliestPendingChestTimeWins) {
    struct Case {
        const char* name;
        int saved;  // seconds from now of the saved reminder; 0 = none
        int given;  // seconds from now of the new call
        int kept;   // seconds from now of the reminder kept
    };
    const Case cases[] = {
        {"none saved", 0, 600, 600},
        {"earlier replaces", 900, 600, 600},
        {"later is ignored", 600, 900, 600},
        {"equal is ignored", 600, 600, 600},
        {"a passed one is dropped", -60, 900, 900},
        {"a passed time is kept and skipped later", 0, -30, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->savedNotifications.clear();
        if (c.saved != 0) {
            manager->savedNotifications.push_back({200, LocalNotificationType::CHEST, "", "old", at(c.saved)});
        }
        manager->setChestNotif(at(c.given));
        ASSERT_EQ(manager->savedNotifications.size(), 1u);
        const auto& m = manager->savedNotifications[0];
        EXPECT_EQ(m.dateTimeToNotify, at(c.kept));
        EXPECT_EQ(m.id, 200);
        EXPECT_EQ(m.header, "");
    }
}

// The chest time is 5 s in the past, so it is logged as timed out and not scheduled. The daily
// reward set twice appears once, with the later call's 1800 s. The come-back ids 24 and 48 equal
// their delays in hours.
TEST_F(LocalNotificationManagerTest, PauseSchedulesTheSavedAndTheComeBackRemindersAndResumeCancels) {
    const GameDetails texts;
    manager->setUpgradeNotif(at(3600));
    manager->setChestNotif(at(-5));
    manager->setDailyRewardNotif(at(7200));
    manager->setDailyRewardNotif(at(1800)); // replaces
    LogCapture log;
    engine->setApplicationPaused(true);
    EXPECT_EQ(plugin->scheduled(),
              (std::vector<NotificationRequest>{request(100, 3600, texts.upgradeIsReadyBody),
                                                request(300, 1800, texts.dailyRewardIsReadyBody),
                                                request(24, 24 * 3600, texts.notShowingUp1Body),
                                                request(48, 48 * 3600, texts.notShowingUp2Body)}));
    // Pins the wording itself. The comparison above takes its texts from GameDetails, so it would
    // not notice a changed default.
    EXPECT_EQ(texts.notShowingUp1Body, "تانکهای دشمن محاصرهمون کردن فرمانده! منتظر فرمان شما هستیم برای حمله.");
    EXPECT_TRUE(log.contains("timed out: "));

    engine->setApplicationPaused(false);
    EXPECT_TRUE(log.contains("application resumed"));
    EXPECT_TRUE(plugin->scheduled().empty());
    EXPECT_EQ(manager->savedNotifications.size(), 3u); // kept for the next pause
}

// One switch turns reminders off, as they start switched on. That also holds back the two
// come-back reminders, not just the saved one.
TEST_F(LocalNotificationManagerTest, NothingIsScheduledWithRemindersSwitchedOff) {
    auto* settings = platform::GameObject::create("Settings")->addComponent<SettingManager>();
    engine->step();
    settings->switchNotif();
    manager->setUpgradeNotif(at(60));
    engine->setApplicationPaused(true);
    EXPECT_TRUE(plugin->scheduled().empty());
}

TEST_F(LocalNotificationManagerTest, APauseRightAfterStartSchedulesOnlyTheComeBackReminders) {
    engine->setApplicationPaused(true);
    // Must hold before the two entries are indexed.
    ASSERT_EQ(plugin->scheduled().size(), 2u);
    EXPECT_EQ(plugin->scheduled()[0].id, 24);
    EXPECT_EQ(plugin->scheduled()[1].id, 48);
}

// Chest and upgrade share the same time, so type and time both have to match. One second off, at
// 601 s, removes nothing; half a second off, at 600.5 s, still counts as the same and removes the
// chest reminder.
TEST_F(LocalNotificationManagerTest, ASkipCancelsOnlyTheReminderOfThatTimeToTheSecond) {
    manager->setChestNotif(at(600));
    manager->setUpgradeNotif(at(600));
    manager->cancelNotificationBecauseOfSkippingTime(LocalNotificationType::CHEST, at(601));
    EXPECT_EQ(manager->savedNotifications.size(), 2u);
    manager->cancelNotificationBecauseOfSkippingTime(LocalNotificationType::CHEST,
                                                     at(600) + TimeSpan(TimeSpan::TicksPerSecond / 2));
    ASSERT_EQ(manager->savedNotifications.size(), 1u);
    EXPECT_EQ(manager->savedNotifications[0].type, LocalNotificationType::UPGRADE);
}

// The desktop has no background: minimising or hiding the window and quitting count as a pause,
// restoring it as the return.
TEST_F(LocalNotificationManagerTest, TheDesktopWindowPausesAndResumesTheReminders) {
    const auto ids = [this] {
        std::vector<int> out;
        for (const auto& r : plugin->scheduled()) out.push_back(r.id);
        return out;
    };
    const auto window = [](SDL_WindowEventID id) {
        SDL_Event e{};
        // The rest of the event is zeroed by the braces; type and window event are the parts that
        // matter here.
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    };
    manager->setChestNotif(at(600));
    platform::DesktopLifecycle lifecycle(*engine);
    // Being shown without having been in the background is not a return, and nothing gets
    // scheduled.
    lifecycle.handle(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_TRUE(ids().empty());
    LogCapture log;
    lifecycle.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(ids(), (std::vector<int>{200, 24, 48}));
    lifecycle.handle(window(SDL_WINDOWEVENT_HIDDEN)); // still in the background: nothing new
    // Counts log lines because a repeated pause could replace the requests with equal ones, which
    // the id list would not reveal. The delay is 24 × 3600 = 86400 s.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Notification 24 scheduled in 86400 s"), 1);
    lifecycle.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(ids().empty());
    EXPECT_TRUE(log.contains("application resumed"));

    // Closing schedules the reminders again after the restore cleared them, and asks the engine to
    // quit.
    SDL_Event close{};
    close.type = SDL_QUIT;
    lifecycle.handle(close);
    EXPECT_EQ(ids(), (std::vector<int>{200, 24, 48}));
    EXPECT_TRUE(engine->quitRequested());
    lifecycle.quit(); // the loop's own end: paused already
    // One line from minimising and one from closing make two; the extra quit() call must not add a
    // third.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Notification 24 scheduled in 86400 s"), 2);
}

} // namespace
