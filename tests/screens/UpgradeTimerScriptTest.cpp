/*
 * Checks a countdown label and the button for realtime battles. The timer compares an end time
 * with the fixture's clock on each frame, writes the time left, and runs its action when the end
 * is reached. Tests move that clock by hand and then step frames, because a change shows up only
 * on the next frame. The button has no clock: one call sets its state from a level and a ticket
 * price.
 */
#include "EngineFixture.h"

#include "screens/RealtimeBattleButton.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using platform::TimeSpan;

class UpgradeTimerScriptTest : public EngineFixture {
protected:
    // Each call makes a new timer and points `label` at its text, so a test that calls this twice
    // loses sight of the first label.
    UpgradeTimerScript* timer() {
        auto* o = platform::GameObject::create("Timer");
        label = o->addComponent<platform::Text>();
        return o->addComponent<UpgradeTimerScript>();
    }
    platform::Text* label = nullptr;
};

TEST_F(UpgradeTimerScriptTest, TheLabelShowsTheTimeLeftInItsFormat) {
    struct Case {
        TimeSpan left;
        bool onlyDay, noDay;
        const char* text;
    };
    // Numbers are written without leading zeros. With noDay the days are folded into hours: 2 days
    // and 3 hours give 2 * 24 + 3 = 51. With neither flag the days are written in front, unless
    // there are none.
    const Case cases[] = {
        {TimeSpan::fromParts(2, 3, 4, 5), true, false, "2 روز"},
        {TimeSpan::fromParts(2, 3, 4, 5), false, true, "51:4:5"},
        {TimeSpan::fromParts(2, 3, 4, 5), false, false, "2 روز و 3:4:5"},
        {TimeSpan::fromParts(2, 3, 4, 5), true, true, "2 روز"}, // days win
        {TimeSpan::fromParts(0, 0, 5, 6), false, false, "0:5:6"},
        {TimeSpan::fromParts(0, 0, 5, 6), false, true, "0:5:6"},
    };
    UpgradeTimerScript* t = timer();
    for (const Case& c : cases) {
        // One timer serves all rows, so each start must replace the end time and both flags of the
        // one before. Stepping a frame does not move the clock, so the time left is exactly that
        // of the row.
        t->startTimer(platform::Time::utcNow() + c.left, {}, c.onlyDay, c.noDay);
        engine->step();
        EXPECT_EQ(label->text(), c.text) << c.text;
    }
    // It counts with the clock.
    t->startTimer(platform::Time::utcNow() + TimeSpan::fromParts(0, 1, 0, 0), {}, false, true);
    engine->step();
    EXPECT_EQ(label->text(), "1:0:0");
    // One hour less 61 seconds leaves 58 minutes and 59 seconds.
    clock->advance(TimeSpan::fromSeconds(61));
    engine->step();
    EXPECT_EQ(label->text(), "0:58:59");
}

TEST_F(UpgradeTimerScriptTest, AtTheEndItShows0000AndRunsItsActionOnce) {
    UpgradeTimerScript* t = timer();
    int runs = 0;
    t->startTimer(platform::Time::utcNow() + TimeSpan::fromSeconds(2), [&] { ++runs; }, false, false);
    engine->step();
    EXPECT_EQ(runs, 0);
    clock->advance(TimeSpan::fromSeconds(2)); // exactly at the end counts as reached
    // Several frames pass after the end, so an action that repeated on each frame would be counted
    // more than once.
    engine->stepFrames(5);
    EXPECT_EQ(label->text(), UpgradeTimerScript::FinishedText);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(t->updateTimer);

    // An end in the past: "00:00" on the first frame, the action once; an empty action is fine.
    t->startTimer(platform::Time::utcNow() - TimeSpan::fromParts(3, 0, 0, 0), [&] { ++runs; }, true, false);
    engine->step();
    EXPECT_EQ(label->text(), "00:00");
    engine->stepFrames(5);
    EXPECT_EQ(runs, 2);
    t->startTimer(platform::Time::utcNow() - TimeSpan::fromSeconds(1), {}, false, false);
    engine->step();
    EXPECT_EQ(label->text(), "00:00");

    // A stopped timer leaves its label and never runs its action.
    label->setText("5:0:0");
    // The clock then moves well past this end. The count stays at the 2 from the runs above, and
    // the text set by hand is not overwritten.
    t->startTimer(platform::Time::utcNow() + TimeSpan::fromSeconds(1), [&] { ++runs; }, false, true);
    t->stopTimer();
    clock->advance(TimeSpan::fromSeconds(5));
    engine->stepFrames(3);
    EXPECT_EQ(label->text(), "5:0:0");
    EXPECT_EQ(runs, 2);
}

TEST_F(UpgradeTimerScriptTest, AnActionMayStartTheTimerAgain) {
    UpgradeTimerScript* t = timer();
    int runs = 0;
    // The function hands itself to the timer again, so it is a named variable captured by
    // reference and has to outlive the frames stepped below.
    std::function<void()> again = [&] {
        if (++runs == 1) t->startTimer(platform::Time::utcNow() + TimeSpan::fromParts(0, 1, 0, 0), again, false, true);
    };
    // The end is already reached, so the action runs on the first frame and restarts the timer
    // from inside its own callback. The timer must clear its finished state before it calls the
    // action; clearing it afterwards would wipe out the new countdown. The second frame draws the
    // new hour.
    t->startTimer(platform::Time::utcNow(), again, false, true);
    engine->stepFrames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(t->updateTimer);
    EXPECT_EQ(label->text(), "1:0:0");
}

class RealtimeBattleButtonTest : public EngineFixture {};

TEST_F(RealtimeBattleButtonTest, LockedShowsTheLevelOpenShowsTheTicketPriceUnlessFree) {
    auto* root = platform::GameObject::create("Realtime1vs1");
    auto* b = root->addComponent<RealtimeBattleButton>();
    b->button = root->addComponent<platform::Button>();
    auto part = [&](const char* name) { return platform::GameObject::create(name, &root->transform()); };
    b->lockImage = part("Lock");
    b->icon = part("Icon");
    b->ticketsPanel = part("Tickets");
    b->levelNeededText = part("LevelNeeded")->addComponent<platform::Text>();
    b->ticketsNeededText = part("TicketsNeeded")->addComponent<platform::Text>();

    // `open` depends on the level alone, and `badge` also needs a ticket price above zero.
    struct Case {
        int levelNeeded, level, tickets;
        bool open, badge;
        const char* levelText;
        const char* ticketText;
    };
    // Level 4 of 5 is locked even when the battle is free, and exactly 5 is enough to open it. The
    // level text appears just on locked rows, the price just on open rows that cost tickets.
    const Case cases[] = {
        {5, 3, 2, false, false, "5", ""},
        {5, 4, 0, false, false, "5", ""},
        {5, 5, 2, true, true, "", "2"},
        {5, 9, 0, true, false, "", ""},
        {0, 0, 3, true, true, "", "3"},
    };
    for (const Case& c : cases) {
        // Both texts are cleared so that a row is not judged by what the row before it left
        // behind.
        b->levelNeededText->setText("");
        b->ticketsNeededText->setText("");
        b->set(c.levelNeeded, c.level, c.tickets);
        const std::string row = std::to_string(c.levelNeeded) + "/" + std::to_string(c.level) + "/" + std::to_string(c.tickets);
        EXPECT_EQ(b->button->interactable(), c.open) << row;
        EXPECT_EQ(b->lockImage->activeSelf(), !c.open) << row;
        EXPECT_EQ(b->icon->activeSelf(), c.open) << row;
        EXPECT_EQ(b->ticketsPanel->activeSelf(), c.badge) << row;
        EXPECT_EQ(b->levelNeededText->text(), c.levelText) << row;
        EXPECT_EQ(b->ticketsNeededText->text(), c.ticketText) << row;
    }
}

} // namespace
