// The main-thread queue of handled events is bounded: past its bound the client stops reading (TCP holds the
// server back) until the main thread has run the queue, and then reads on; nothing is lost or reordered.
#include "ServiceFixture.h"

#include "protocol/MessageSerializer.h"

#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

class EventBoundTest : public ServiceFixture {};

struct Case {
    const char* name;
    Pelto::CallbackQueue::Bound bound;
    int events;
    std::size_t messageLength; // of each event's text
    std::size_t mostWaiting;   // the bound, plus what the read that reached it completed
};

std::size_t frameSize(std::size_t messageLength) {
    BackendLog event;
    event.Message = std::string(messageLength, 'x');
    return MessagePack::MessageSerializer::serialize(event).size() + 8;
}

TEST_F(EventBoundTest, PastTheBoundTheClientStopsReadingUntilTheQueueHasRun) {
    const std::vector<Case> cases = {
        {"the count bound", {8, 1 << 20}, 200, 4, 8 + 1024 / frameSize(4) + 1},
        {"the byte bound", {1000, 2 * frameSize(2000)}, 12, 2000, 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        service->connection->setCallbackBound(c.bound);
        connect();
        std::vector<std::string> seen;
        service->OnBackendLog.subscribe(&seen, [&](const BackendLog& m) { seen.push_back(*m.Message); });
        std::vector<std::string> sent;
        for (int i = 0; i < c.events; ++i) {
            BackendLog event;
            std::string text = std::to_string(i);
            event.Message = text + std::string(c.messageLength - text.size(), 'x');
            sent.push_back(*event.Message);
            server.sendMessage(0, event);
        }

        // Nobody runs the queue: the reader stops at the bound.
        ASSERT_TRUE(pumpUntil([] {}, [&] { return service->connection->readingPaused(); }));
        EXPECT_LE(service->connection->pendingCallbacks(), c.mostWaiting);
        EXPECT_TRUE(log.contains("Network events wait for the main thread past their bound: reading paused until "
                                 "they have run"));

        // Once the main thread runs it, the rest follow in order.
        ASSERT_TRUE(pump([&] { return seen.size() == sent.size(); }));
        EXPECT_EQ(seen, sent);
        EXPECT_EQ(disconnected, 0);
    }
}

} // namespace
