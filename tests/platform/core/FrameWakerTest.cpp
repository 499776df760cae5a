// Work handed to the main thread runs in the pause between frames once something wakes the loop.
#include "platform/core/FrameWaker.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::FrameWaker;

TEST(FrameWakerTest, AWakeRunsTheWorkOnceAndTheRegisteredWorkWithIt) {
    const auto past = FrameWaker::Clock::now(); // a frame that is already due: only a pending wake runs work
    FrameWaker::sleepUntil(past, {});             // a wake left by an earlier test of this program
    std::vector<const char*> ran;
    const int id = FrameWaker::addBetweenFrames([&] { ran.push_back("registered"); });

    FrameWaker::sleepUntil(past, [&] { ran.push_back("loop"); });
    EXPECT_TRUE(ran.empty()); // nothing woke it

    std::thread([] { FrameWaker::wake(); FrameWaker::wake(); }).join(); // two wakes before the pause: one run
    FrameWaker::sleepUntil(past, [&] { ran.push_back("loop"); });
    EXPECT_EQ(ran, (std::vector<const char*>{"loop", "registered"}));

    ran.clear();
    FrameWaker::wake(); // the loop's own thread: what it posts waits for the next frame
    FrameWaker::sleepUntil(past, [&] { ran.push_back("loop"); });
    EXPECT_TRUE(ran.empty());

    FrameWaker::removeBetweenFrames(id);
    std::thread([] { FrameWaker::wake(); }).join();
    FrameWaker::sleepUntil(past, [&] { ran.push_back("loop"); });
    EXPECT_EQ(ran, (std::vector<const char*>{"loop"}));
}
