/*
 * Runs the game port and the state endpoint on one io_context, driven by a single thread that
 * start() creates and stop() joins. Public calls from other threads reach the shared state through
 * onServerThread(), which posts the work and waits for it, so that state needs no locks; the
 * request log and the scripted replies are used directly. Sessions, clock and accounts hang
 * together through one ServerContext.
 */
#include "tools/testserver/TestServer.h"

#include "tools/testserver/GameSession.h"
#include "tools/testserver/ServerClock.h"
#include "tools/testserver/ServerContext.h"
#include "tools/testserver/StateEndpoint.h"

#include "platform/core/Log.h"
#include "protocol/game/InitialDataMessages.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <future>
#include <thread>

struct TestServer::Impl {
    explicit Impl(TestServerOptions options)
        : context(std::move(options)), work(asio::make_work_guard(io)), clock(io, context.options.manualClock) {
        context.clock = &clock;
    }

    // Port 0 lets the system choose; the number actually bound is kept in gamePort, which
    // stateJson() reports to clients.
    void openGamePort(std::uint16_t port) {
        acceptor.emplace(io);
        const asio::ip::tcp::endpoint at(asio::ip::address_v4::loopback(), port);
        acceptor->open(at.protocol());
        acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true));
        acceptor->bind(at);
        acceptor->listen();
        gamePort = acceptor->local_endpoint().port();
        accept();
    }

    void accept() {
        acceptor->async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
            if (ec) return; // closed
            auto session = std::make_shared<GameSession>(std::move(socket), context);
            platform::Log::infof("[testserver] connection {} opened", session->number());
            sessions.push_back(session);
            session->start();
            accept();
        });
    }

    void closeGamePort() {
        if (!acceptor) return;
        asio::error_code ec;
        acceptor->close(ec);
        // An empty optional is the mark of not listening: setListening() tests it before opening
        // the port again.
        acceptor.reset();
    }

    // Closed sessions are pruned here and not when they close, so the list may hold dead ones
    // between calls. The result is a copy whose shared pointers keep each session alive while a
    // caller loops over it.
    std::vector<std::shared_ptr<GameSession>> liveSessions() {
        std::erase_if(sessions, [](const auto& s) { return !s->open(); });
        return sessions;
    }

    std::string stateJson() const {
        nlohmann::json j = {{"IP", "127.0.0.1"},
                            {"Port", gamePort},
                            {"UnderMaintenance", context.options.underMaintenance ? 1 : 0},
                            {"Message", context.options.maintenanceMessage}};
        return j.dump();
    }

    // The order of these members matters. The context comes first because the clock's constructor
    // reads its options and sessions keep a reference to it; io comes before all that is built on
    // it. Destruction runs in reverse, so the acceptor, the endpoint and the clock's timers go
    // before io, and the context goes last.
    ServerContext context;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    ServerClock clock;
    std::optional<asio::ip::tcp::acceptor> acceptor;
    std::optional<StateEndpoint> http;
    std::uint16_t gamePort = 0;
    std::vector<std::shared_ptr<GameSession>> sessions;
    std::thread thread;
    bool running = false;
};

TestServer::TestServer(TestServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    // No server thread exists yet, so the accounts can be added directly.
    for (const auto& [name, password] : impl_->context.options.accounts)
        impl_->context.accounts.addUser(name, password);
}

TestServer::~TestServer() { stop(); }

void TestServer::start() {
    if (impl_->running) return;
    auto& impl = *impl_;
    // Both ports are bound on the caller's thread before the server thread starts, so a failure to
    // bind throws out of start() and clients can connect as soon as it returns.
    impl.openGamePort(impl.context.options.port);
    impl.http.emplace(impl.io, impl.context.options.httpPort,
                      StateEndpoint::Hooks{[&impl] { return impl.stateJson(); },
                                           [this] { dropConnections(); }, [this] { forceLogout(); }});
    // Kept so that setListening(true) can reopen the same port after a pause, even when the
    // options asked for port 0.
    gamePort_ = impl.gamePort;
    httpPort_ = impl.http->port();
    impl.running = true;
    impl.thread = std::thread([&impl] { impl.io.run(); });
}

void TestServer::stop() {
    if (!impl_ || !impl_->running) return;
    auto& impl = *impl_;
    // Sockets, sessions and timers belong to the server thread, so the teardown is posted to it
    // rather than done here.
    asio::post(impl.io, [&impl] {
        impl.closeGamePort();
        impl.http->close();
        for (auto& s : impl.liveSessions()) s->close("the server stops");
        impl.sessions.clear();
        impl.clock.cancelAll();
        // The work guard has kept io.run() going while idle. Once it is gone, run() returns when
        // the last cancelled handlers have finished, and the join below can complete.
        impl.work.reset();
    });
    impl.thread.join();
    impl.running = false;
}

std::string TestServer::stateUrl() const { return fmt::format("http://127.0.0.1:{}/state", httpPort_); }

void TestServer::onServerThread(std::function<void()> action) const {
    // With no server thread running, nothing else touches the state and the action runs on the
    // caller. On the server thread itself, posting and waiting would block forever, as the thread
    // would be waiting for its own next task.
    if (!impl_->running || std::this_thread::get_id() == impl_->thread.get_id()) return action();
    std::promise<void> done;
    // Capturing by reference works because the caller stays in wait() until the action is done, so
    // its locals outlive the task. The same holds for the lambdas passed in by the methods below.
    asio::post(impl_->io, [&] {
        action();
        done.set_value();
    });
    done.get_future().wait();
}

void TestServer::setStateAnswer(StateAnswer answer) {
    onServerThread([&] { impl_->http->setAnswer(std::move(answer)); });
}

void TestServer::setMaintenance(bool underMaintenance, std::string message) {
    onServerThread([&] {
        impl_->context.options.underMaintenance = underMaintenance;
        impl_->context.options.maintenanceMessage = std::move(message);
    });
}

void TestServer::holdStateAnswers(bool hold) {
    onServerThread([&] { impl_->http->hold(hold); });
}

void TestServer::setVersionStatus(common::duneforge::VersionStatus status, std::string message) {
    onServerThread([&] {
        impl_->context.options.versionStatus = status;
        impl_->context.options.versionMessage = std::move(message);
    });
}

void TestServer::addAccount(const std::string& username, const std::string& password) {
    onServerThread([&] { impl_->context.accounts.addUser(username, password); });
}

void TestServer::broadcast(std::vector<std::uint8_t> body) {
    onServerThread([&] {
        // Connections that have not logged in yet have no account and are skipped.
        for (auto& s : impl_->liveSessions())
            if (s->account()) s->sendFrame(0, body);
    });
}

void TestServer::setScriptedReply(std::type_index request,
                                  std::function<std::vector<std::uint8_t>(const Pelto::Common::Message&)> reply) {
    // No hop to the server thread is needed: ScriptedReplies guards its map with its own mutex.
    impl_->context.scripted.set(request, std::move(reply));
}

void TestServer::forceLogout(const std::string& message) {
    common::duneforge::ForceLogout event;
    if (!message.empty()) event.Message = message;
    sendEvent(event);
}

void TestServer::dropConnections() {
    onServerThread([&] {
        for (auto& s : impl_->liveSessions()) s->close("dropped on demand");
    });
}

void TestServer::setListening(bool listening) {
    onServerThread([&] {
        // Asking to listen while already listening changes nothing. Closing the port stops only
        // new connections; open sessions carry on.
        if (listening && !impl_->acceptor) impl_->openGamePort(gamePort_);
        if (!listening) impl_->closeGamePort();
    });
}

std::vector<ReceivedRequest> TestServer::received() const { return impl_->context.log.snapshot(); }

void TestServer::clearReceived() { impl_->context.log.clear(); }

std::int32_t TestServer::playerIdOf(const std::string& username) const {
    std::int32_t id = 0;
    onServerThread([&] {
        if (const Account* a = impl_->context.accounts.findByName(username)) id = a->playerId;
    });
    return id;
}

int TestServer::openConnections() const {
    int n = 0;
    onServerThread([&] { n = static_cast<int>(impl_->liveSessions().size()); });
    return n;
}

void TestServer::advanceClock(double seconds) {
    // The due actions run on the server thread inside this call, so their direct effects are in
    // place when it returns.
    onServerThread([&] { impl_->clock.advance(seconds); });
}

std::optional<common::duneforge::FullPlayerData> TestServer::accountOf(std::int32_t playerId) const {
    std::optional<common::duneforge::FullPlayerData> out;
    onServerThread([&] {
        // The record is copied on the server thread, so the caller gets a snapshot that later
        // battles don't change.
        if (Account* a = impl_->context.accounts.find(playerId)) out = a->player;
    });
    return out;
}
