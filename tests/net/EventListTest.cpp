// The subscription rules of the service's events: pairs (subscriber, method), duplicates kept, the last equal
// pair removed, and a raise on the list as it was when it began.
#include "net/EventList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs scripted subscribe, unsubscribe and raise steps against an event list and compares the
// exact order of the calls that result. The Screen handlers write their name, a tag and the raised
// value into this one shared log, which outlives a case and so has to be cleared before the next.
// The table covers member-function pairs, including handlers that change the list while it is
// being raised. The later tests cover callables found by an owner's address and tokens whose
// lifetime decides how long a handler stays.
std::vector<std::string> calls;

// The two pointers are borrowed. The handlers that change the list dereference the event and
// subscribe or drop the other screen, so both must be set before such a handler is raised.
struct Screen {
    std::string name;
    EventList<const int&>* event = nullptr;
    Screen* other = nullptr;

    void a(const int& v) { calls.push_back(name + ".a" + std::to_string(v)); }
    void b(const int& v) { calls.push_back(name + ".b" + std::to_string(v)); }
    void dropOther(const int& v) {
        calls.push_back(name + ".drop" + std::to_string(v));
        event->unsubscribe(other, &Screen::a);
    }
    // Adds another pair on each call. After two raises the list holds y's pair twice, yet the
    // second raise logs y.a1 once, because the pair added during it has to wait.
    void addOther(const int& v) {
        calls.push_back(name + ".add" + std::to_string(v));
        event->subscribe(other, &Screen::a);
    }
};

enum class Op { Subscribe, Unsubscribe, Raise };
struct Step {
    Op op;
    char screen; // 'x' or 'y'
    void (Screen::*method)(const int&);
};

struct Case {
    const char* name;
    std::vector<Step> steps; // a Raise step raises with its position in the list
    std::vector<std::string> calls;
};

TEST(EventListTest, SubscriptionRules) {
    const auto sub = [](char s, void (Screen::*m)(const int&)) { return Step{Op::Subscribe, s, m}; };
    const auto unsub = [](char s, void (Screen::*m)(const int&)) { return Step{Op::Unsubscribe, s, m}; };
    // A raise reads neither the screen nor the method, so 0 and null only fill the fields.
    const Step raise{Op::Raise, 0, nullptr};
    const std::vector<Case> cases = {
        {"nobody subscribed", {raise}, {}},
        {"in subscription order", {sub('x', &Screen::a), sub('y', &Screen::a), raise}, {"x.a0", "y.a0"}},
        {"subscribed twice calls twice", {sub('x', &Screen::a), sub('x', &Screen::a), raise}, {"x.a0", "x.a0"}},
        {"one unsubscribe leaves one call",
         {sub('x', &Screen::a), sub('x', &Screen::a), unsub('x', &Screen::a), raise},
         {"x.a0"}},
        {"the last equal pair is removed",
         {sub('x', &Screen::a), sub('y', &Screen::a), sub('x', &Screen::a), unsub('x', &Screen::a), raise},
         {"x.a0", "y.a0"}},
        {"same object, other method is another pair",
         {sub('x', &Screen::a), sub('x', &Screen::b), unsub('x', &Screen::a), raise},
         {"x.b0"}},
        {"missing pair is ignored", {sub('x', &Screen::a), unsub('y', &Screen::a), unsub('x', &Screen::b), raise}, {"x.a0"}},
        {"unsubscribed during a raise: still called in it, not in the next",
         {sub('x', &Screen::dropOther), sub('y', &Screen::a), raise, raise},
         {"x.drop0", "y.a0", "x.drop1"}},
        {"subscribed during a raise: first called in the next",
         {sub('x', &Screen::addOther), raise, raise},
         {"x.add0", "x.add1", "y.a1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        EventList<const int&> event;
        // A new list for each case keeps the subscriptions of one case out of the next.
        Screen x{"x", &event}, y{"y", &event};
        x.other = &y;
        y.other = &x;
        // Counts raises only, so the first raise passes 0 however many subscriptions precede it,
        // and the second passes 1.
        int raises = 0;
        for (const auto& step : c.steps) {
            Screen* s = step.screen == 'x' ? &x : &y;
            switch (step.op) {
            case Op::Subscribe: event.subscribe(s, step.method); break;
            case Op::Unsubscribe: event.unsubscribe(s, step.method); break;
            case Op::Raise: event.raise(raises++); break;
            }
        }
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(EventListTest, CallablesAreKeyedByTheirOwnerAndAFailureEndsTheRaise) {
    EventList<> event;
    std::vector<int> seen;
    // Only the addresses matter, as keys; the values are never read.
    int owner1 = 0, owner2 = 0;
    event.subscribe(&owner1, [&] { seen.push_back(1); });
    event.subscribe(&owner2, [&] { throw std::runtime_error("handler failed"); });
    event.subscribe(&owner1, [&] { seen.push_back(3); });
    // The exception leaves the raise at the second handler, so 1 is recorded and 3 is not reached.
    // The subscriptions themselves stay in the list.
    EXPECT_THROW(event.raise(), std::runtime_error);
    EXPECT_EQ(seen, std::vector<int>{1});

    // An owner alone is enough to find a callable. The list goes from 1, throw, 3 to 1, 3 and then
    // to 1.
    event.unsubscribe(&owner2);
    event.unsubscribe(&owner1); // the last one of owner1
    seen.clear();
    event.raise();
    EXPECT_EQ(seen, std::vector<int>{1});
}

} // namespace

namespace {

TEST(EventListTest, ATokenEndsItsSubscriptionWhenItGoes) {
    EventList<const int&> event;
    std::vector<std::string> seen;
    Screen x{"x", &event};
    calls.clear();
    {
        Subscription token = event.listen(&x, &Screen::a);
        // Adding to the token puts both handlers under one lifetime, so the end of the block
        // removes both.
        token += event.listen([&](const int& v) { seen.push_back("lambda" + std::to_string(v)); });
        event.subscribe(&x, &Screen::a);  // a hand-written pair beside it
        event.unsubscribe(&x, &Screen::a); // removes that pair only, never a listened handler
        event.raise(1);
        EXPECT_TRUE(token.active());
    }
    event.raise(2); // the token is gone: nothing listens
    EXPECT_EQ(calls, std::vector<std::string>{"x.a1"});
    EXPECT_EQ(seen, std::vector<std::string>{"lambda1"});
    EXPECT_TRUE(event.empty());
}

TEST(EventListTest, ATokenMovesResetsAndOutlivesItsEvent) {
    int count = 0;
    // Held by pointer so that the test can destroy the event while a token still refers to it.
    auto event = std::make_unique<EventList<>>();
    Subscription first = event->listen([&] { ++count; });
    Subscription moved = std::move(first); // the subscription goes with the move
    event->raise();
    EXPECT_EQ(count, 1);

    // If the old handler were still there, the next raise would give 1 + 1 + 10 = 12 instead of
    // 11.
    moved = event->listen([&] { count += 10; }); // assigning over ends the old subscription
    event->raise();
    EXPECT_EQ(count, 11);
    EXPECT_EQ(event->size(), 1u);

    moved.reset();
    EXPECT_FALSE(moved.active());
    event->raise();
    EXPECT_EQ(count, 11);

    Subscription late = event->listen([&] { ++count; });
    event.reset();            // the event goes first
    EXPECT_FALSE(late.active());
    late.reset();             // and ending the token then does nothing
}

} // namespace
