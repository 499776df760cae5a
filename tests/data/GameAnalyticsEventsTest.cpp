/*
 * Checks what GameAnalyticsScript passes to its service and what it does when that service throws.
 * The first test calls a range of operations and compares the recorded lines; the second replaces
 * the service with one that fails and runs a table of operations against it. The facade, the
 * recorders and player id 7 come from AnalyticsFixture.
 */
#include "AnalyticsFixture.h"

#include "LogCapture.h"

#include <functional>

namespace {

using Events = std::vector<std::string>;
using platform::ProgressionStatus;

class GameAnalyticsEventsTest : public AnalyticsFixture {};

// Eight calls give seven lines, because a weapon sink of 0 is not sent. The mirror receives only
// the button and tutorial events, not the progression, resource or error ones.
TEST_F(GameAnalyticsEventsTest, ButtonTutorialProgressionLevelAndWeaponEvents) {
    GameAnalyticsScript::setMirror(mirror);
    facade->sendButtonsClickData("FriendRequest_Accept");
    facade->tutorialEvent("01_TutorialStarted");
    facade->progressionEvent(ProgressionStatus::Complete, "Battle", "Won");
    facade->playerLeveluped(12);
    // The last argument is the currency and comes first in the recorded line: "WeaponCard 1 Battle
    // 1vs1".
    facade->weaponSink("Battle", "1vs1", 1, "WeaponCard");
    facade->weaponSink("Battle", "Real_Time_Battle", 1, "FreeWeapon");
    facade->weaponSink("Battle", "1vs1", 0, "WeaponCard");
    // An info event carries the bare player id before its text, while the critical reports below
    // write "PlayerId: 7".
    facade->sendInfoEvent("Loaded");
    EXPECT_EQ(analytics->events,
              (Events{"design ButtonsClick:FriendRequest_Accept", "design Tutorial:01_TutorialStarted",
                      "progression complete Battle/Won", "progression complete Level 12",
                      "resource sink WeaponCard 1 Battle 1vs1", "resource sink FreeWeapon 1 Battle Real_Time_Battle",
                      "error info 7\nLoaded"}));
    EXPECT_EQ(mirror->events, (Events{"log ButtonsClick:FriendRequest_Accept", "log Tutorial:01_TutorialStarted"}));
}

// Every guarded operation turns the service's failure into its own critical text; the caller sees nothing.
TEST_F(GameAnalyticsEventsTest, EachGuardReportsItsOwnCriticalText) {
    struct Case {
        const char* name;
        std::function<void(GameAnalyticsScript&)> call;
        const char* critical; // empty: only the console hears of it
    };
    // The expected text leaves out the player id line, which the loop puts in front. Resource
    // operations name their arguments, so ticketSink with 2 reports "Battle 1vs1 2"; weaponSink
    // leaves out its currency. The last three rows have no critical report.
    const std::vector<Case> cases = {
        {"named", [](auto& f) { f.sendButtonsClickData("x"); }, "GameAnalyticsScript: sdk down"},
        {"tutorial", [](auto& f) { f.tutorialEvent("00_GameStarted"); }, "GameAnalyticsScript: sdk down"},
        {"valued", [](auto& f) { f.designEvent("a", 2.0f); }, "GameAnalyticsScript: sdk down"},
        {"progression", [](auto& f) { f.progressionEvent(ProgressionStatus::Complete, "a"); },
         "GameAnalyticsScript > progressionEvent sdk down"},
        {"ticketSink", [](auto& f) { f.ticketSink("Battle", "1vs1", 2); },
         "GameAnalyticsScript > ticketSink Battle 1vs1 2 sdk down"},
        {"xpSource", [](auto& f) { f.xpSource("Battle", "Won", 30); }, "GameAnalyticsScript > xpSource Battle Won 30 sdk down"},
        {"weaponSource", [](auto& f) { f.weaponSource("Lootbox", "Gold", 4); },
         "GameAnalyticsScript > weaponSource Lootbox Gold 4 sdk down"},
        {"weaponSink", [](auto& f) { f.weaponSink("Battle", "2vs2", 1, "WeaponCard"); },
         "GameAnalyticsScript > weaponSink Battle 2vs2 1 sdk down"},
        {"dimension 3", [](auto& f) { f.setDimention3(1); }, "sdk down"},
        {"level up", [](auto& f) { f.playerLeveluped(3); }, ""},
        {"info", [](auto& f) { f.sendInfoEvent("i"); }, ""},
        {"error", [](auto& f) { f.sendErrorEvent("e"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service fails on everything but the critical report itself.
        struct FailingService : RecordingAnalytics {
            void designEvent(const std::string&, std::optional<float>) override { fail(); }
            void resourceEvent(platform::ResourceFlow, const std::string&, int, const std::string&,
                               const std::string&) override {
                fail();
            }
            void progressionEvent(platform::ProgressionStatus, const std::vector<std::string>&) override { fail(); }
            void setCustomDimension(int, const std::string&) override { fail(); }
            void errorEvent(platform::ErrorSeverity severity, const std::string& message) override {
                // Critical reports must get through, or there would be nothing to compare. Info
                // and error events do throw, which is what the last two rows rely on.
                if (severity != platform::ErrorSeverity::Critical) fail();
                RecordingAnalytics::errorEvent(severity, message);
            }
            [[noreturn]] static void fail() { throw std::runtime_error("sdk down"); }
        };
        // A new service for each row, so its events belong to that row alone. The facade stays the
        // same and only its static service is swapped.
        auto failing = std::make_shared<FailingService>();
        GameAnalyticsScript::setService(failing);
        // Created per row, so the count below covers only this call's log.
        LogCapture log;
        EXPECT_NO_THROW(c.call(*facade));
        if (*c.critical) {
            EXPECT_EQ(failing->events, (Events{std::string("error critical PlayerId: 7\n") + c.critical}));
        } else {
            // With no critical text expected, the failure must leave exactly one console error and
            // no event.
            EXPECT_TRUE(failing->events.empty());
            EXPECT_EQ(log.errors.size(), 1u);
        }
    }
}

} // namespace
