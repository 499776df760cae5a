// What the client does with the bytes a server sends: frames cut anywhere or packed together, and bad input,
// which closes the connection with its log line or is ignored, never crashing or blocking the main thread.
#include "ServiceFixture.h"

#include "net/FrameReader.h"

#include <climits>
#include <string>
#include <vector>

using namespace common::duneforge;
using Bytes = std::vector<std::uint8_t>;
using Quillon::Networking::FrameReader;

namespace {

// Sends hand-made byte sequences to a connected client and checks either the events that come out
// or the log line that ends the connection. Frames are built with the client's own writer and then
// cut, joined or spoiled. A frame is a four-byte length, a four-byte id and a body, and the length
// counts the id but not itself. Both table tests restart and connect for each case, so a
// connection that one case has closed does not affect the next.
Bytes int32Bytes(std::int32_t v) {
    Bytes out;
    FrameReader::writeInt32(out, v);
    return out;
}

// The default id 0 marks an event. A positive id does too, which the case with id 12 relies on.
Bytes turnFrame(std::int32_t turnNumber, std::int32_t id = 0) {
    TurnChanged turn;
    turn.TurnNumber = turnNumber;
    return FrameReader::frame(id, MessagePack::MessageSerializer::serialize(turn));
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A BackendLog event whose frame length is exactly the largest accepted.
Bytes largestFrame() {
    BackendLog log;
    // Starts 100 characters short to leave room for the envelope and the id, then grows by what is
    // missing. With a first body of 10485680 bytes, 10485760 - 4 - 10485680 = 76 more characters
    // give 10485756, and the id fills the last 4. Both texts are longer than 65535 bytes, so their
    // MessagePack length prefix keeps its size and each added character adds exactly one byte.
    log.Message = std::string(FrameReader::MaxMessageSize - 100, 'x');
    const auto first = MessagePack::MessageSerializer::serialize(log).size();
    log.Message->resize(log.Message->size() + (FrameReader::MaxMessageSize - 4 - first));
    const auto body = MessagePack::MessageSerializer::serialize(log);
    EXPECT_EQ(body.size() + 4, static_cast<std::size_t>(FrameReader::MaxMessageSize));
    return FrameReader::frame(0, body);
}

struct Delivery {
    const char* name;
    std::vector<Bytes> chunks; // each sent by itself
    std::vector<int> turns;    // the TurnChanged events expected, in order
    int largeLogs = 0;
};

class FramingTest : public ServiceFixture {};

TEST_F(FramingTest, FramesCutAnywhereArriveOnceInOrder) {
    std::vector<Delivery> cases;
    {
        Delivery d{"one byte per write", {}, {1}};
        // The server sets TCP_NODELAY on the accepted socket, so these tiny writes are not held
        // back to be joined.
        for (auto b : turnFrame(1)) d.chunks.push_back(Bytes{b});
        cases.push_back(d);
    }
    {
        const Bytes f = turnFrame(2);
        // The cut falls inside the length itself, so the reader must keep two bytes until the
        // others come.
        cases.push_back({"length split 2 + 2", {Bytes(f.begin(), f.begin() + 2), Bytes(f.begin() + 2, f.end())}, {2}});
    }
    cases.push_back({"three frames in one write", {concat({turnFrame(3), turnFrame(4, 12), turnFrame(5)})}, {3, 4, 5}});
    // The small frame behind the large one shows that reading goes on at the right byte
    // afterwards.
    cases.push_back({"largest length accepted", {largestFrame(), turnFrame(6)}, {6}, 1});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        connect();
        std::vector<int> turns;
        int largeLogs = 0;
        service->OnTurnChanged.subscribe(this, [&](const TurnChanged& m) { turns.push_back(m.TurnNumber); });
        service->OnBackendLog.subscribe(this, [&](const BackendLog& m) {
            // The message is optional, so its presence is tested first. The size limit keeps short
            // log events out of the count.
            if (m.Message && m.Message->size() > 1000) ++largeLogs;
        });
        for (const auto& chunk : c.chunks) server.send(chunk);
        sync();
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(largeLogs, c.largeLogs);
        EXPECT_EQ(disconnected, 0);
    }
}

struct BadInput {
    const char* name;
    Bytes bytes;
    const char* logLine; // null: the frame is ignored and the connection stays open
};

TEST_F(FramingTest, BadInputClosesTheConnectionOrIsIgnored) {
    const std::string readFailure = "Exception on read. -> Disconnected. EX: ";
    // Lengths 0 and 4 both fail because the id alone takes four bytes and a body must follow. The
    // huge length is one above the limit, 10485760 + 1. A reply carries the negated request id,
    // and negating -2147483648 gives 2147483648, which a 32-bit integer cannot hold. Id -5 can be
    // negated, but no request 5 was made, so that reply is merely ignored.
    const std::vector<BadInput> cases = {
        {"garbage", {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02}, "ProtocolViolation: Message length is less than zero"},
        {"negative length", int32Bytes(-1), "ProtocolViolation: Message length is less than zero"},
        {"huge length", int32Bytes(FrameReader::MaxMessageSize + 1),
         "ProtocolViolation: Message length 10485761 is larger than maximum message size 10485760"},
        {"zero length", int32Bytes(0), "ProtocolViolation: Message length 0 leaves no room"},
        {"length of an id alone", concat({int32Bytes(4), int32Bytes(0)}), "ProtocolViolation: Message length 4 leaves"},
        {"body that is no MessagePack", FrameReader::frame(0, Bytes{0xc1}),
         "SerializationError: failed to deserialize Pelto.Common.Message"},
        {"envelope that is not a pair", FrameReader::frame(0, Bytes{0x91, 0x01}),
         "SerializationError: failed to deserialize Pelto.Common.Message"},
        {"reply id that cannot be negated", FrameReader::frame(INT_MIN, MessagePack::MessageSerializer::serialize(VersionCheckRes{})),
         "ProtocolViolation: Reply id -2147483648 answers no request"},
        {"event with a key outside the table", FrameReader::frame(0, Bytes{0x92, 0xcc, 0xc8, 0xc0}), nullptr},
        {"reply to no request", FrameReader::frame(-5, MessagePack::MessageSerializer::serialize(VersionCheckRes{})), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        connect();
        server.send(c.bytes);
        if (c.logLine) {
            ASSERT_TRUE(pump([&] { return disconnected == 1; }));
            // The log line may be just the beginning of the real one, since the check looks for
            // contained text.
            EXPECT_TRUE(log.contains(readFailure + c.logLine));
            EXPECT_TRUE(server.waitClosedByClient());
        } else {
            sync();
            EXPECT_EQ(disconnected, 0);
        }
    }
}

TEST_F(FramingTest, PeerThatStopsMidFrameNeverBlocksTheMainThread) {
    connect();
    int turns = 0;
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged&) { ++turns; });
    const Bytes f = turnFrame(1);
    server.send(Bytes(f.begin(), f.begin() + 6)); // the length and half the id, then silence
    // A read that waited for the rest of the frame on this thread would hang here, as the server
    // sends nothing more.
    for (int i = 0; i < 10; ++i) service->Service(); // returns at once: nothing to run
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(disconnected, 0);
    // Closing must also work with a half-read frame pending, and it still ends in one disconnect
    // event.
    service->Disconnect();
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_TRUE(server.waitClosedByClient());
}

} // namespace
