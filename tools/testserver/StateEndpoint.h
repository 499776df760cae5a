#pragma once

#include "tools/testserver/StateAnswer.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HttpExchange;

// A small HTTP/1.1 server on loopback: GET /state answers the server state; GET /control/drop and
// GET /control/force-logout act on the game connections. One request per connection. Server thread only.
class StateEndpoint {
public:
    struct Hooks {
        std::function<std::string()> stateJson;   // the body of a State answer
        std::function<void()> dropConnections;
        std::function<void()> forceLogout;
    };

    StateEndpoint(asio::io_context& io, std::uint16_t port, Hooks hooks);
    std::uint16_t port() const { return port_; }
    void close();

    void setAnswer(StateAnswer answer) { answer_ = std::move(answer); }
    // While held, state requests wait; releasing answers the waiting ones with the answer of that moment.
    void hold(bool held);

private:
    friend class HttpExchange;
    void accept();
    void handle(const std::shared_ptr<HttpExchange>& exchange, const std::string& method, const std::string& path);
    void answerState(const std::shared_ptr<HttpExchange>& exchange);

    asio::ip::tcp::acceptor acceptor_;
    std::uint16_t port_ = 0;
    Hooks hooks_;
    StateAnswer answer_;
    bool held_ = false;
    std::vector<std::shared_ptr<HttpExchange>> waiting_;
};
