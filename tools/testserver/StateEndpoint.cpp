/*
 * Accepts HTTP connections on loopback and routes each request by its path. A /state request is
 * answered according to the current StateAnswer, or parked in a list while answers are held; the
 * two control paths call hooks into the game server. Handlers capture the bare `this`, so the
 * endpoint must outlive the io_context's work on it.
 */
#include "tools/testserver/StateEndpoint.h"

#include "tools/testserver/HttpExchange.h"

StateEndpoint::StateEndpoint(asio::io_context& io, std::uint16_t port, Hooks hooks)
    : acceptor_(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port)), hooks_(std::move(hooks)) {
    // With port 0 the system picks a free one, so the real number is read back from the socket.
    port_ = acceptor_.local_endpoint().port();
    accept();
}

void StateEndpoint::close() {
    asio::error_code ec;
    acceptor_.close(ec);
    waiting_.clear();
}

void StateEndpoint::accept() {
    acceptor_.async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
        if (ec) return; // closed
        auto exchange = std::make_shared<HttpExchange>(std::move(socket));
        exchange->readRequest([this](const std::shared_ptr<HttpExchange>& x, const std::string& method,
                                     const std::string& path) { handle(x, method, path); });
        // Each async_accept takes a single connection, so it is armed again here; without this
        // only the first client would be served.
        accept();
    });
}

void StateEndpoint::handle(const std::shared_ptr<HttpExchange>& exchange, const std::string& method,
                           const std::string& path) {
    // Other methods get a 400 before the path is looked at, so a POST to a control path triggers
    // nothing.
    if (method != "GET") return exchange->respond(400, "text/plain", "");
    if (path == "/state") {
        if (held_) return waiting_.push_back(exchange);
        return answerState(exchange);
    }
    if (path == "/control/drop") {
        hooks_.dropConnections();
        return exchange->respond(200, "text/plain", "dropped\n");
    }
    if (path == "/control/force-logout") {
        hooks_.forceLogout();
        return exchange->respond(200, "text/plain", "logged out\n");
    }
    exchange->respond(404, "text/plain", "");
}

void StateEndpoint::answerState(const std::shared_ptr<HttpExchange>& exchange) {
    switch (answer_.kind) {
    // The hook builds the JSON at the moment of answering, so a held request reports the
    // maintenance options as they are on release.
    case StateAnswer::Kind::State: return exchange->respond(200, "application/json", hooks_.stateJson());
    case StateAnswer::Kind::Body: return exchange->respond(200, "application/json", answer_.body);
    case StateAnswer::Kind::HttpError:
        return exchange->respond(answer_.status, answer_.body.empty() ? "text/plain" : "application/json", answer_.body);
    }
}

void StateEndpoint::hold(bool held) {
    held_ = held;
    if (held) return;
    // The list is moved out and emptied before answering, so no exchange can be answered a second
    // time by a later release.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& x : waiting) answerState(x);
}
