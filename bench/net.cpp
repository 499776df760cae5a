// The network path on loopback: a request's round trip to the main thread through the proxy, and 10,000 small
// events through the peer, the proxy's queue and the service, against a bare Asio read loop of the same frames.
#include "net/FrameReader.h"
#include "net/NewNetworkService.h"
#include "platform/core/Log.h"
#include "protocol/MessageSerializer.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <benchmark/benchmark.h>

#include <thread>

using namespace common::duneforge;
using Quillon::Networking::FrameReader;

namespace {

constexpr int EventCount = 10000;

// A game server for one client: VersionCheck 1 is answered, VersionCheck 2 answered with EventCount TurnChanged
// events in one write.
class EchoServer {
public:
    // Port 0 lets the system pick a free port, which port() reads back. The acceptor listens
    // before the thread starts, so a client may connect before serve() reaches accept(). The burst
    // is built here once, so its serialization never falls into a timed loop.
    EchoServer() {
        acceptor_.open(asio::ip::tcp::v4());
        acceptor_.bind({asio::ip::address_v4::loopback(), 0});
        acceptor_.listen();
        TurnChanged turn;
        for (int i = 0; i < EventCount; ++i) {
            turn.TurnNumber = i;
            // Events carry id 0, as they answer no particular request.
            const auto frame = FrameReader::frame(0, MessagePack::MessageSerializer::serialize(turn));
            burst_.insert(burst_.end(), frame.begin(), frame.end());
        }
        thread_ = std::thread([this] { serve(); });
    }
    // The join waits for serve() to return, which happens when a read or write fails. The client
    // must therefore have connected and then closed its socket before the server is destroyed, or
    // this blocks.
    ~EchoServer() { thread_.join(); }
    std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

private:
    // Runs on the server's own thread and handles one request at a time until the connection ends.
    void serve() {
        asio::ip::tcp::socket socket(io_);
        acceptor_.accept(socket);
        socket.set_option(asio::ip::tcp::no_delay(true));
        const auto reply = MessagePack::MessageSerializer::serialize(VersionCheckRes{});
        std::error_code error;
        for (;;) {
            std::uint8_t header[8];
            asio::read(socket, asio::buffer(header), error);
            if (error) return;
            // The first header field counts the 4-byte id as well as the body, so a length of 24
            // means 20 more bytes to read after the 8-byte header.
            std::vector<std::uint8_t> body(static_cast<std::size_t>(FrameReader::readInt32(header) - 4));
            asio::read(socket, asio::buffer(body), error);
            if (error) return;
            auto message = MessagePack::MessageSerializer::deserialize(body);
            const auto* check = dynamic_cast<const VersionCheckArgs*>(message.get());
            // A reply carries the negated id of its request, so request 7 is answered as -7.
            // Messages other than VersionCheck 2 take this single-reply path too.
            if (check && check->Version == 2) asio::write(socket, asio::buffer(burst_), error);
            else asio::write(socket, asio::buffer(FrameReader::frame(-FrameReader::readInt32(header + 4), reply)), error);
            if (error) return;
        }
    }

    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_{io_};
    std::vector<std::uint8_t> burst_;
    std::thread thread_;
};

// A service connected to a fresh server.
struct Connected {
    // Declared before the service because the service needs its port, and so destroyed after it.
    EchoServer server;
    Holmgate::NewNetworkService service{"127.0.0.1", server.port()};
    bool open = false;

    Connected() {
        platform::Log::setConsole(false);
        service.OnConnected.subscribe(this, [this] { open = true; });
        // The connection is reported through OnConnected while Service() is pumped, so the
        // subscription comes first and the loop runs until the flag is set.
        service.Connect();
        while (!open) service.Service();
    }
    // Runs before the members are destroyed, so the connection is closed by the time the server's
    // destructor joins its thread.
    ~Connected() { service.Disconnect(); }
};

void BM_RequestRoundTrip(benchmark::State& state) {
    Connected c;
    int replies = 0;
    c.service.OnVersionCheckDataReady.subscribe(&replies, [&](const VersionCheckRes&) { ++replies; });
    for (auto _ : state) {
        // The count from before the request marks the end of the wait: one more reply means this
        // round trip is over, so only one request is in flight at a time.
        const int before = replies;
        c.service.SendVersionCheck(1, 0);
        while (replies == before) c.service.Service();
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time is used because part of the round trip is spent on other threads.
BENCHMARK(BM_RequestRoundTrip)->UseRealTime();

void BM_EventsThroughTheService(benchmark::State& state) {
    Connected c;
    int events = 0;
    c.service.OnTurnChanged.subscribe(&events, [&](const TurnChanged&) { ++events; });
    for (auto _ : state) {
        // Reset before the request goes out, so the loop below counts this burst alone.
        events = 0;
        c.service.SendVersionCheck(2, 0);
        while (events < EventCount) {
            c.service.Service();
            std::this_thread::yield(); // a frame loop does other work between two pumps
        }
    }
    // One item is one event, 10,000 per iteration, which makes the rate comparable with the bare
    // loop's.
    state.SetItemsProcessed(state.iterations() * EventCount);
}
BENCHMARK(BM_EventsThroughTheService)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same frames read by a bare loop: 1024-byte reads, reassembly and decoding, nothing else.
void BM_EventsThroughABareReadLoop(benchmark::State& state) {
    platform::Log::setConsole(false);
    // Declared before the socket, so the server outlives it and its join comes last.
    EchoServer server;
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.connect({asio::ip::address_v4::loopback(), server.port()});
    socket.set_option(asio::ip::tcp::no_delay(true));
    VersionCheckArgs burst;
    burst.Version = 2;
    // Framed once outside the loop; each iteration sends the same bytes to ask for a new burst.
    const auto request = FrameReader::frame(1, MessagePack::MessageSerializer::serialize(burst));
    std::array<std::uint8_t, 1024> buffer{};
    // Kept across reads and iterations, because a frame can begin in one 1024-byte read and end in
    // the next.
    FrameReader reader;
    for (auto _ : state) {
        int events = 0;
        asio::write(socket, asio::buffer(request));
        while (events < EventCount) {
            // A read may return fewer bytes than the buffer holds, so only the first n are fed on.
            // One read can complete several frames or none.
            const std::size_t n = socket.read_some(asio::buffer(buffer));
            reader.feed(std::span<const std::uint8_t>(buffer.data(), n), [&](std::int32_t, std::span<const std::uint8_t> body) {
                benchmark::DoNotOptimize(MessagePack::MessageSerializer::deserialize(body));
                ++events;
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * EventCount);
    socket.close();
}
BENCHMARK(BM_EventsThroughABareReadLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
