#pragma once

#include "protocol/MessageSerializer.h"

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <poll.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// A blocking client of the game protocol for tests: writes request frames, reads frames with a bound on
// how long the server may take (a broken server fails the test instead of hanging it).
class WireClient {
public:
    struct Frame {
        std::int32_t id = 0;
        std::vector<std::uint8_t> body;
        std::unique_ptr<Pelto::Common::Message> message() const {
            return MessagePack::MessageSerializer::deserialize(body);
        }
        template <class T>
        std::unique_ptr<T> as() const {
            auto m = message();
            if (!m || typeid(*m) != typeid(T)) return nullptr;
            return std::unique_ptr<T>(static_cast<T*>(m.release()));
        }
    };

    explicit WireClient(std::uint16_t port) : socket_(io_) {
        socket_.connect({asio::ip::address_v4::loopback(), port});
    }

    template <MessagePack::MessageUnionMember T>
    std::int32_t send(const T& message) {
        return sendBody(MessagePack::MessageSerializer::serialize(message));
    }
    std::int32_t sendBody(const std::vector<std::uint8_t>& body) {
        const std::int32_t id = nextId_++;
        writeRaw(static_cast<std::int32_t>(body.size() + 4), id, body);
        return id;
    }
    void writeRaw(std::int32_t length, std::int32_t id, const std::vector<std::uint8_t>& body) {
        std::vector<std::uint8_t> bytes;
        for (std::int32_t v : {length, id})
            for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        bytes.insert(bytes.end(), body.begin(), body.end());
        asio::write(socket_, asio::buffer(bytes));
    }

    // The next frame; nothing when the server closed the connection.
    std::optional<Frame> read() {
        std::uint8_t head[8];
        if (!readExactly(head, 4)) return std::nullopt;
        const auto length = littleEndian(head);
        if (length < 4 || !readExactly(head + 4, 4)) return std::nullopt;
        Frame f;
        f.id = littleEndian(head + 4);
        f.body.resize(static_cast<size_t>(length - 4));
        if (!readExactly(f.body.data(), f.body.size())) return std::nullopt;
        return f;
    }

    // Sends a request and reads its reply as T (null when the reply is of another type or missing).
    template <class T, MessagePack::MessageUnionMember A>
    std::unique_ptr<T> call(const A& args) {
        const std::int32_t id = send(args);
        auto f = read();
        if (!f || f->id != -id) return nullptr;
        return f->as<T>();
    }

    // True when the server has closed the connection (reads end).
    bool closedByServer() {
        std::uint8_t b;
        return !readExactly(&b, 1);
    }

private:
    static std::int32_t littleEndian(const std::uint8_t* p) {
        return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    }
    bool readExactly(std::uint8_t* out, size_t n) {
        size_t got = 0;
        while (got < n) {
            pollfd pfd{socket_.native_handle(), POLLIN, 0};
            if (::poll(&pfd, 1, 5000) <= 0) throw std::runtime_error("the server did not answer");
            asio::error_code ec;
            const size_t k = socket_.read_some(asio::buffer(out + got, n - got), ec);
            if (ec) return false;
            got += k;
        }
        return true;
    }

    asio::io_context io_;
    asio::ip::tcp::socket socket_;
    std::int32_t nextId_ = 1;
};
