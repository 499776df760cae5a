#pragma once

#include "net/FrameReader.h"
#include "protocol/MessageSerializer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

// A small game server for tests: plain blocking sockets on 127.0.0.1 with a port the system picks, one client
// at a time. Every wait has a deadline, so a broken client fails its test instead of hanging it.
class LoopbackServer {
public:
    static constexpr std::chrono::milliseconds Deadline{5000};

    struct Frame {
        std::int32_t id = 0;
        std::vector<std::uint8_t> body;
        std::unique_ptr<Pelto::Common::Message> message;

        template <class T>
        const T* as() const {
            return dynamic_cast<const T*>(message.get());
        }
    };

    // receiveBuffer > 0 shrinks the accepted sockets' receive buffers (a server that is slow to read); backlog
    // is the listener's queue of connections not yet accepted.
    explicit LoopbackServer(int receiveBuffer = 0, int backlog = 8) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (receiveBuffer > 0) ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, backlog) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackServer() {
        closeClient();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t port() const { return port_; }

    // Takes the next client; false when none came in time.
    bool accept() {
        if (!waitReadable(listener_)) return false;
        closeClient();
        client_ = ::accept(listener_, nullptr, nullptr);
        int yes = 1;
        ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        return client_ >= 0;
    }

    // A raw client connection that the server leaves in its accept queue; the caller closes it.
    int connectWithoutAccept() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        return fd;
    }

    void closeClient() {
        if (client_ >= 0) ::close(client_);
        client_ = -1;
    }

    void send(std::span<const std::uint8_t> bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) throw std::runtime_error("loopback server: send failed");
            sent += static_cast<std::size_t>(n);
        }
    }
    void sendFrame(std::int32_t id, std::span<const std::uint8_t> body) { send(Quillon::Networking::FrameReader::frame(id, body)); }
    template <MessagePack::MessageUnionMember T>
    void sendMessage(std::int32_t id, const T& message) {
        sendFrame(id, MessagePack::MessageSerializer::serialize(message));
    }
    // The acknowledgement of a one-way request: a body that decodes to nothing.
    void sendNothing(std::int32_t id) { sendFrame(id, std::vector<std::uint8_t>{0xc0}); }

    // The next whole frame from the client, decoded; nothing when none came in time or the client closed.
    std::optional<Frame> readFrame() {
        std::vector<std::uint8_t> header(4);
        if (!readExactly(header)) return std::nullopt;
        const std::int32_t length = Quillon::Networking::FrameReader::readInt32(header.data());
        std::vector<std::uint8_t> rest(static_cast<std::size_t>(length));
        if (!readExactly(rest)) return std::nullopt;
        Frame frame;
        frame.id = Quillon::Networking::FrameReader::readInt32(rest.data());
        frame.body.assign(rest.begin() + 4, rest.end());
        frame.message = MessagePack::MessageSerializer::deserialize(frame.body);
        return frame;
    }

    // True when the client has sent something not read yet (or closed), without waiting.
    bool readable() const {
        pollfd p{client_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }

    // True when the client closed its side (everything it still sends is read and dropped).
    bool waitClosedByClient() {
        std::uint8_t sink[4096];
        for (;;) {
            if (!waitReadable(client_)) return false;
            const ssize_t n = ::recv(client_, sink, sizeof sink, 0);
            if (n <= 0) return true;
        }
    }

private:
    static bool waitReadable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(Deadline.count())) == 1;
    }

    bool readExactly(std::vector<std::uint8_t>& out) {
        std::size_t got = 0;
        while (got < out.size()) {
            if (!waitReadable(client_)) return false;
            const ssize_t n = ::recv(client_, out.data() + got, out.size() - got, 0);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    int listener_ = -1;
    int client_ = -1;
    std::uint16_t port_ = 0;
};
