// The peer by itself: its notifications arrive on its own threads, so these tests wait on them.
#include "LogCapture.h"
#include "LoopbackServer.h"

#include "net/TcpPeer.h"
#include "protocol/game/AuthenticationMessages.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace common::duneforge;
using Quillon::Networking::TcpPeer;

namespace {

// Counts a peer's notifications, which come from its threads. Outlives the peer it listens to.
class Notifications {
public:
    void listenTo(TcpPeer& peer) {
        peer.addOnConnect(this, [this] { bump(connects); });
        peer.addOnConnectFailed(this, [this] { bump(failures); });
        peer.addOnDisconnect(this, [this] { bump(disconnects); });
    }
    // Waits until the counter has reached the value, or returns false at the deadline. The counter
    // is passed by reference so that each check under the lock reads its current value, and a
    // notification that came before the call counts too.
    bool waitFor(const int& counter, int value) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, LoopbackServer::Deadline, [&] { return counter >= value; });
    }
    int count(const int& counter) {
        std::lock_guard lock(mutex_);
        return counter;
    }
    // Written on the peer's threads under mutex_, so tests read them through waitFor or count.
    int connects = 0, failures = 0, disconnects = 0;

private:
    // The counter changes under the lock, so a waiter cannot miss the change between its check and
    // its sleep. The lock is released before the notification, so the woken thread can take it at
    // once.
    void bump(int& counter) {
        {
            std::lock_guard lock(mutex_);
            ++counter;
        }
        changed_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable changed_;
};

TEST(TcpPeerTest, ServerThatNeverReadsHitsTheWriteQueueLimit) {
    LogCapture log;
    LoopbackServer server(4096); // a small receive window, never read
    Notifications notes;
    TcpPeer peer;
    notes.listenTo(peer);
    // Each request below carries 32 KiB, so about eight of them waiting in the queue reach this
    // 256 KiB limit.
    peer.setWriteQueueLimit(256 * 1024);
    peer.Connect("127.0.0.1", server.port(), 5000);
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(notes.waitFor(notes.connects, 1));

    AuthenticationArgs large;
    large.StoredData = std::string(32 * 1024, 's');
    // The system's socket buffers take the first requests before the queue starts to grow, so the
    // number needed is not fixed. The bound turns a limit that does not work into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 10000 && !peer.closed(); ++i)
        peer.Request<AuthenticationArgs, AuthenticationRes>(large, {});
    ASSERT_TRUE(peer.closed());
    ASSERT_TRUE(notes.waitFor(notes.disconnects, 1));
    EXPECT_TRUE(log.contains("bytes: the server does not read. -> Disconnected"));

    peer.Disconnect(); // a later close raises nothing more
    EXPECT_EQ(notes.count(notes.disconnects), 1);
}

TEST(TcpPeerTest, TrafficIsReportedAtTheClose) {
    LogCapture log;
    LoopbackServer server;
    Notifications notes;
    TcpPeer peer;
    notes.listenTo(peer);
    std::int64_t sent = -1, received = -1;
    peer.OnTrafficReport = [&](std::int64_t s, std::int64_t r) { sent = s, received = r; };
    peer.Connect("127.0.0.1", server.port(), 5000);
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(notes.waitFor(notes.connects, 1));
    peer.Request<VersionCheckArgs, VersionCheckRes>(VersionCheckArgs{}, {});
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    server.sendNothing(0);
    server.closeClient();
    // The report is written from the peer's side, so the totals are read only after the disconnect
    // has been seen. This relies on the report coming before that notification.
    ASSERT_TRUE(notes.waitFor(notes.disconnects, 1));
    // A frame is its body plus 8 bytes of header, a 4-byte length and a 4-byte id. The 9 bytes
    // received are the single frame from sendNothing.
    EXPECT_EQ(sent, static_cast<std::int64_t>(frame->body.size() + 8));
    EXPECT_EQ(received, 9);
}

TEST(TcpPeerTest, ServerThatNeverAnswersTimesOut) {
    LogCapture log;
    // A listener whose accept queue is full: the system drops further connection requests unanswered.
    LoopbackServer server(0, 0);
    std::vector<int> waiting;
    // These connections are never accepted and stay open during the test, which keeps the queue
    // full when the peer tries.
    for (int i = 0; i < 4; ++i) waiting.push_back(server.connectWithoutAccept());
    Notifications notes;
    TcpPeer peer;
    notes.listenTo(peer);
    // The limit of 100 must run out before the deadline of waitFor, or the failure would not be
    // seen in time.
    peer.Connect("127.0.0.1", server.port(), 100);
    ASSERT_TRUE(notes.waitFor(notes.failures, 1));
    EXPECT_EQ(notes.count(notes.connects), 0);
    EXPECT_TRUE(log.contains("Connection Timout"));
    for (int fd : waiting) ::close(fd);
}

} // namespace
