/*
 * Carries framed messages over one TCP or TLS connection. Each connect attempt has its own thread,
 * which resolves the name and waits, while a single io thread does the socket work: what it reads
 * goes through the frame reader to the callback of a pending request or to the event handlers of
 * the message's exact type. A request is registered under mutex_ first, then framed and queued for
 * one chain of writes. Closing is final: m_Closed is not reset, so a later Connect is ignored.
 */
#include "net/TcpPeer.h"

#include "net/ProtocolViolation.h"
#include "platform/core/Log.h"
#include "protocol/MessageSerializer.h"
#include "protocol/formatters/SerializationError.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/ssl/host_name_verification.hpp>
#include <asio/write.hpp>
#include <cxxabi.h>
#include <openssl/ssl.h>

#include <chrono>
#include <climits>
#include <cstdlib>

namespace Quillon::Networking {

using platform::Log;

namespace {

// Guards the settings that all peers share. An attempt copies them after resolving the name, so a
// change made later does not disturb it.
std::mutex tlsMutex;
TlsSettings tlsSettings;

constexpr const char* ReadFailure = "Exception on read. -> Disconnected. EX: ";

// "{0}: {1}\n{2}": the error's kind, its text and what lies inside it.
std::string describe(std::string_view kind, std::string_view text, std::string_view inner = {}) {
    return fmt::format("{}: {}\n{}", kind, text, inner);
}

// The demangled text is malloc'ed, so it is copied and then freed; if demangling fails, the
// mangled name stands in.
std::string readableName(const char* mangled) {
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return out;
}

// Takes what the dump shows before its first space; without a space, find gives npos and the whole
// dump is kept.
std::string messageName(const Pelto::Common::Message& message) {
    const std::string dump = MessagePack::MessageSerializer::dump(&message);
    return dump.substr(0, dump.find(' '));
}

} // namespace

void TcpPeer::setTls(TlsSettings settings) {
    std::lock_guard lock(tlsMutex);
    tlsSettings = std::move(settings);
}

TlsSettings TcpPeer::tls() {
    std::lock_guard lock(tlsMutex);
    return tlsSettings;
}

// ---- notification lists ----

void TcpPeer::Notifications::add(const void* owner, Notification handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(owner, std::move(handler));
}

// Drops only the owner's most recently added handler. The search runs from the back, and
// std::next(it).base() is the forward iterator to the element found: with owners A, B, A, removing
// A leaves A, B.
void TcpPeer::Notifications::remove(const void* owner) {
    std::lock_guard lock(mutex_);
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->first == owner) {
            handlers_.erase(std::next(it).base());
            return;
        }
    }
}

void TcpPeer::Notifications::clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
}

// Calls a copy with the lock released, so a handler may add or remove handlers without a deadlock;
// such changes count from the next raise.
void TcpPeer::Notifications::raise() const {
    std::vector<std::pair<const void*, Notification>> copy;
    {
        std::lock_guard lock(mutex_);
        copy = handlers_;
    }
    for (const auto& [owner, handler] : copy) handler();
}

void TcpPeer::addOnConnect(const void* owner, Notification handler) { onConnect_.add(owner, std::move(handler)); }
void TcpPeer::removeOnConnect(const void* owner) { onConnect_.remove(owner); }
void TcpPeer::addOnConnectFailed(const void* owner, Notification handler) {
    onConnectFailed_.add(owner, std::move(handler));
}
void TcpPeer::removeOnConnectFailed(const void* owner) { onConnectFailed_.remove(owner); }
void TcpPeer::addOnDisconnect(const void* owner, Notification handler) { onDisconnect_.add(owner, std::move(handler)); }
void TcpPeer::removeOnDisconnect(const void* owner) { onDisconnect_.remove(owner); }

// ---- life ----

TcpPeer::TcpPeer() = default;

// Joins both of the peer's threads, so it must not run on either. Handlers and pending callbacks
// are dropped first, then the flags make later work return early. The attempt thread ends before
// the io thread because it still posts work there.
TcpPeer::~TcpPeer() {
    onConnect_.clear();
    onConnectFailed_.clear();
    onDisconnect_.clear();
    {
        std::lock_guard lock(mutex_);
        m_RequestQueue.clear();
        m_EventHandlers.clear();
    }
    m_Closed = true;
    connected_ = false;
    {
        std::lock_guard lock(attemptMutex_);
        shuttingDown_ = true;
    }
    attemptDone_.notify_all();
    // A name lookup in progress is waited out, since the flag only wakes the wait that follows it.
    if (attemptThread_.joinable()) attemptThread_.join();
    if (ioThread_.joinable()) {
        asio::post(io_, [this] { closeSocket(); });
        // Without the work guard, run() returns once the close and the handlers it aborts have
        // finished.
        work_.reset();
        ioThread_.join();
    }
    // The stream refers to the socket, so it has to go first.
    tlsStream_.reset();
    m_Client.reset();
}

// ---- connecting ----

void TcpPeer::Connect(const std::string& host, std::int32_t port, std::int32_t connectionTimeout) {
    if (m_Closed) {
        Log::warningf("Connect on a closed connection to {}:{} ignored", host, port);
        return;
    }
    if (attemptThread_.joinable()) attemptThread_.join(); // the previous attempt has ended
    m_Hostname = host;
    m_Port = port;
    m_ConnectionTimeout = connectionTimeout;
    m_BytesSent = 0;
    m_BytesReceived = 0;
    Log::info("Connecting to " + host + ":" + std::to_string(port) + "...");
    // The io thread starts once and serves later attempts too; the work guard keeps run() from
    // returning while nothing is pending.
    if (!ioThread_.joinable()) {
        work_.emplace(io_.get_executor());
        ioThread_ = std::thread([this] { io_.run(); });
    }
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(attemptMutex_);
        // The new number makes completions of earlier attempts stale.
        generation = ++attemptGeneration_;
        attemptState_ = AttemptState::Waiting;
        attemptError_ = {};
    }
    attemptThread_ = std::thread([this, generation, host, port, connectionTimeout] {
        attempt(generation, host, port, connectionTimeout);
    });
}

// Runs on the attempt thread: resolves the name, posts the socket work and blocks until
// finishAttempt reports, the time-out passes or the destructor signals. The time-out covers the
// connect and the TLS handshake but not the lookup, which comes before the wait.
void TcpPeer::attempt(std::uint64_t generation, std::string host, std::int32_t port, std::int32_t timeout) {
    asio::ip::tcp::resolver::results_type endpoints;
    {
        std::error_code error;
        if (port < 0 || port > 65535) error = asio::error::invalid_argument;
        asio::ip::tcp::resolver resolver(io_);
        if (!error) endpoints = resolver.resolve(host, std::to_string(port), error);
        if (error) {
            Log::error("Cannot reach destination: " + error.message());
            onConnectFailed_.raise();
            return;
        }
    }
    const TlsSettings settings = tls();
    const std::string serverName = settings.serverName.empty() ? host : settings.serverName;

    // The socket, stream and TLS context are touched only on the io thread until the destructor
    // has joined it, so they need no lock. The captures are copies because this work can outlast
    // the function after a time-out.
    asio::post(io_, [this, generation, endpoints, settings, serverName] {
        if (m_Closed) return;
        useTls_ = settings.enabled;
        // The context is built on the first TLS attempt and kept, so a certificate file changed
        // afterwards does not reach this peer. A failed build leaves it unset, and the next
        // attempt tries again.
        if (useTls_ && !tlsContext_) {
            try {
                auto context = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
                if (settings.trustedCertificatesFile.empty()) context->set_default_verify_paths();
                else context->load_verify_file(settings.trustedCertificatesFile);
                tlsContext_ = std::move(context);
            } catch (const std::system_error& e) {
                finishAttempt(generation, e.code());
                return;
            }
        }
        tlsStream_.reset();
        m_Client = std::make_unique<asio::ip::tcp::socket>(io_);
        asio::async_connect(*m_Client, endpoints,
                            [this, generation, serverName](const std::error_code& error, const asio::ip::tcp::endpoint&) {
                                if (error) return finishAttempt(generation, error);
                                std::error_code ignored;
                                // Small frames go out at once instead of being gathered by Nagle's
                                // algorithm. An option that cannot be set does not fail the
                                // attempt.
                                m_Client->set_option(asio::ip::tcp::no_delay(true), ignored);
                                m_Client->set_option(asio::socket_base::linger(false, 0), ignored);
                                if (useTls_) startTls(generation, serverName);
                                else finishAttempt(generation, {});
                            });
    });

    std::unique_lock lock(attemptMutex_);
    // The condition is tested before waiting, so an early completion is not missed. The result is
    // false only if the attempt is still Waiting at the time-out, for example after 5000 ms.
    const bool ended = attemptDone_.wait_for(lock, std::chrono::milliseconds(timeout), [&] {
        return shuttingDown_ || attemptState_ != AttemptState::Waiting;
    });
    if (shuttingDown_) return;
    const AttemptState state = attemptState_;
    const std::error_code error = attemptError_;
    if (!ended) ++attemptGeneration_; // a late completion of this attempt is ignored
    lock.unlock();

    if (!ended || state == AttemptState::Failed || m_Closed) {
        asio::post(io_, [this] { closeSocket(); });
        if (m_Closed) return; // closed while connecting: the close has been reported
        if (!ended) Log::error("Connection Timout");
        else Log::error("Connection failed : " + error.message());
        onConnectFailed_.raise();
        return;
    }
    // Set before the handlers run, because sendRequest drops requests while this is false and a
    // connect handler may send one.
    connected_ = true;
    Log::info("Connected");
    // Reading is started before the connect handlers are raised, so a first frame may be
    // dispatched ahead of them.
    asio::post(io_, [this] { startRead(); });
    onConnect_.raise();
}

// Sends the name in the handshake so the server can pick its certificate, then checks the
// certificate against the same name. An untrusted chain or another name fails the handshake and
// with it the attempt.
void TcpPeer::startTls(std::uint64_t generation, const std::string& serverName) {
    tlsStream_ = std::make_unique<asio::ssl::stream<asio::ip::tcp::socket&>>(*m_Client, *tlsContext_);
    SSL_set_tlsext_host_name(tlsStream_->native_handle(), serverName.c_str());
    tlsStream_->set_verify_mode(asio::ssl::verify_peer);
    tlsStream_->set_verify_callback(asio::ssl::host_name_verification(serverName));
    tlsStream_->async_handshake(asio::ssl::stream_base::client,
                                [this, generation](const std::error_code& error) { finishAttempt(generation, error); });
}

// Keeps only the first result of the current attempt. If attempt 4 timed out, the counter already
// stands at 5, so its late completion is dropped.
void TcpPeer::finishAttempt(std::uint64_t generation, const std::error_code& error) {
    {
        std::lock_guard lock(attemptMutex_);
        if (generation != attemptGeneration_ || attemptState_ != AttemptState::Waiting) return;
        attemptState_ = error ? AttemptState::Failed : AttemptState::Succeeded;
        attemptError_ = error;
    }
    attemptDone_.notify_all();
}

// ---- reading ----

void TcpPeer::startRead() {
    if (m_Closed || !m_Client) return;
    auto done = [this](const std::error_code& error, std::size_t count) { onRead(error, count); };
    if (tlsStream_) tlsStream_->async_read_some(asio::buffer(m_Buffer), done);
    else m_Client->async_read_some(asio::buffer(m_Buffer), done);
}

void TcpPeer::onRead(const std::error_code& error, std::size_t count) {
    if (m_Closed) return;
    // Both mean that the server ended the stream; stream_truncated is a TLS connection closed
    // without its closing notice.
    if (error == asio::error::eof || error == asio::ssl::error::stream_truncated) {
        Log::error("No data to read. -> Disconnected");
        internalOnDisconnected();
        return;
    }
    if (error) {
        Log::error(ReadFailure + describe("SocketError", error.message()));
        internalOnDisconnected();
        return;
    }
    m_BytesReceived += static_cast<std::int64_t>(count);
    if (beforeRead_) beforeRead_();
    bool stop = false;
    try {
        reader_.feed(std::span<const std::uint8_t>(m_Buffer.data(), count),
                     [this](std::int32_t id, std::span<const std::uint8_t> body) { dispatch(id, body); });
    } catch (const MessagePack::SerializationError& e) {
        Log::error(ReadFailure + describe("SerializationError", e.what(), e.innerText()));
        stop = true;
    } catch (const ProtocolViolation& e) {
        Log::error(ReadFailure + describe("ProtocolViolation", e.what()));
        stop = true;
    } catch (const std::exception& e) {
        Log::error(ReadFailure + describe("Error", e.what()));
        stop = true;
    }
    if (stop) internalOnDisconnected(); // its notice follows the frames this read handled
    // Called after a caught error too, so the batch opened by beforeRead_ is closed again. True
    // asks for a pause.
    const bool full = afterRead_ && afterRead_();
    if (stop) return;
    if (full) {
        if (!std::exchange(pauseLogged_, true))
            Log::warning("Network events wait for the main thread past their bound: reading paused until they have run");
        // Set only when no read is outstanding, so the one resumeReading posts is the only one.
        readPaused_ = true;
        return;
    }
    startRead();
}

// The exchange lets just one of several calls restart reading; two reads at once would share
// m_Buffer.
void TcpPeer::resumeReading() {
    if (!readPaused_.exchange(false)) return;
    asio::post(io_, [this] { startRead(); });
}

// A reply carries its request's id negated, so -7 answers request 7; ids from 0 up are events. An
// event with a body of 100 bytes is passed on as 108. What decoding throws travels up to onRead,
// which closes the connection.
void TcpPeer::dispatch(std::int32_t id, std::span<const std::uint8_t> body) {
    std::shared_ptr<Pelto::Common::Message> message = MessagePack::MessageSerializer::deserialize(body);
    if (id < 0) onReply(id, std::move(message));
    else onEvent(std::move(message), body.size() + 8); // the length, the id and the body
}

// Gives a reply to its request once: the entry is moved out under the lock and the callback runs
// after its release, so it may send another request. A body that decodes to nothing calls it with
// two nulls. A reply of the wrong type throws, which closes the connection, and the callback does
// not run.
void TcpPeer::onReply(std::int32_t id, std::shared_ptr<Pelto::Common::Message> message) {
    // The negation of the smallest id does not fit: no request can carry it.
    if (id == INT_MIN) throw ProtocolViolation("Reply id -2147483648 answers no request");
    const std::int32_t request = -id;
    PendingRequest pending;
    {
        std::lock_guard lock(mutex_);
        auto it = m_RequestQueue.find(request);
        if (it == m_RequestQueue.end()) return; // never issued, or answered already
        pending = std::move(it->second);
        m_RequestQueue.erase(it);
    }
    // Tested before the expected type, since an error may answer any request; a null message casts
    // to null and falls through.
    if (auto error = std::dynamic_pointer_cast<Pelto::Common::BaseErrorMessage>(message)) {
        pending.callback(std::move(error), nullptr);
        return;
    }
    if (!message || pending.accepts(*message)) {
        pending.callback(nullptr, std::move(message));
        return;
    }
    throw ProtocolViolation("Reply " + messageName(*message) + " to request " + std::to_string(request) +
                            " is not a " + readableName(pending.expected));
}

// Matches the exact dynamic type, so a handler for a base type does not see derived events. The
// handlers run without the lock, on a list that is never changed in place.
void TcpPeer::onEvent(std::shared_ptr<Pelto::Common::Message> message, std::size_t frameBytes) {
    if (!message) return;
    const std::type_info& type = typeid(*message);
    std::shared_ptr<const std::vector<RawEventHandler>> handlers;
    {
        std::lock_guard lock(mutex_);
        // Comparing addresses is the quick path. One type can have several type_info objects
        // across shared libraries, so the comparison by value below decides when no address
        // matches.
        for (const auto& entry : m_EventHandlers)
            if (entry.type == &type) handlers = entry.handlers;
        if (!handlers) {
            for (const auto& entry : m_EventHandlers)
                if (*entry.type == type) handlers = entry.handlers;
        }
    }
    if (!handlers || handlers->empty()) return;
    for (std::size_t i = 0; i + 1 < handlers->size(); ++i) (*handlers)[i](message, frameBytes);
    // With three handlers, 0 and 1 get the pointer as it stands and the last gets it by move, so
    // the move must come last.
    handlers->back()(std::move(message), frameBytes);
}

// Copies the list and swaps in the longer one, because onEvent may be walking the old list without
// the lock. An event already being delivered does not reach the new handler.
void TcpPeer::subscribeRaw(const std::type_info& type, RawEventHandler handler) {
    std::lock_guard lock(mutex_);
    for (auto& entry : m_EventHandlers) {
        if (*entry.type == type) {
            auto next = std::make_shared<std::vector<RawEventHandler>>(*entry.handlers);
            next->push_back(std::move(handler));
            entry.handlers = std::move(next);
            return;
        }
    }
    m_EventHandlers.push_back({&type, std::make_shared<const std::vector<RawEventHandler>>(1, std::move(handler))});
}

// ---- writing ----

void TcpPeer::sendRequest(std::vector<std::uint8_t> body, ReplyCheck accepts, const char* expected, ReplyCallback cb) {
    std::int32_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = m_NextRequestID;
        // After 2147483647 the ids wrap to 1, not 0: a reply is known by its negative id, and the
        // negation of 0 would read as an event.
        m_NextRequestID = id == INT_MAX ? 1 : id + 1;
        m_RequestQueue[id] = PendingRequest{accepts, expected, std::move(cb)};
    }
    // Tested after registering on purpose: a close sets m_Closed before it clears the requests, so
    // an entry added too late for that clearing is caught here.
    if (!connected_ || m_Closed) {
        std::lock_guard lock(mutex_);
        m_RequestQueue.erase(id); // dropped: no callback, the id stays used
        return;
    }
    enqueueWrite(FrameReader::frame(id, body));
}

// Only the call that finds writing_ false starts writeNext, so a single chain of writes runs at a
// time and frames do not interleave.
void TcpPeer::enqueueWrite(std::vector<std::uint8_t> frame) {
    const std::size_t size = frame.size();
    bool start = false;
    bool overflow = false;
    std::size_t queued = 0;
    {
        std::lock_guard lock(writeMutex_);
        queued = queuedBytes_;
        // The limit itself is allowed: with 900 bytes queued and a limit of 1000, a frame of 100
        // fits and one of 101 closes the connection.
        if (queuedBytes_ + size > writeQueueLimit_) {
            overflow = true;
        } else {
            writeQueue_.push_back(std::make_shared<const std::vector<std::uint8_t>>(std::move(frame)));
            queuedBytes_ += size;
            start = !std::exchange(writing_, true);
        }
    }
    // Handled outside the lock, since internalOnDisconnected takes writeMutex_ itself.
    if (overflow) {
        Log::errorf("Write queue of {} bytes would pass its limit of {} bytes: the server does not read. -> "
                    "Disconnected",
                    queued, writeQueueLimit_.load());
        internalOnDisconnected();
        return;
    }
    // Counted when queued, so the total can include frames that a close discards.
    m_BytesSent += static_cast<std::int64_t>(size);
    if (start) asio::post(io_, [this] { writeNext(); });
}

// Writes the front frame and goes on from its completion until the queue is empty. writing_ is
// cleared under the lock that enqueueWrite holds, so a frame added at that moment is either seen
// here or starts a new chain.
void TcpPeer::writeNext() {
    std::shared_ptr<const std::vector<std::uint8_t>> frame;
    {
        std::lock_guard lock(writeMutex_);
        if (m_Closed || writeQueue_.empty() || !m_Client) {
            writing_ = false;
            return;
        }
        frame = writeQueue_.front();
    }
    // The captured pointer keeps the bytes alive until the write ends, even if a close empties the
    // queue. The frame stays queued meanwhile and counts towards the limit.
    auto done = [this, frame](const std::error_code& error, std::size_t) {
        if (m_Closed) return;
        if (error) {
            Log::error(describe("SocketError", error.message()));
            internalOnDisconnected();
            return;
        }
        {
            std::lock_guard lock(writeMutex_);
            if (writeQueue_.empty() || writeQueue_.front() != frame) return; // the close emptied the queue
            writeQueue_.pop_front();
            queuedBytes_ -= frame->size();
        }
        writeNext();
    };
    if (tlsStream_) asio::async_write(*tlsStream_, asio::buffer(*frame), done);
    else asio::async_write(*m_Client, asio::buffer(*frame), done);
}

// ---- closing ----

void TcpPeer::Disconnect() {
    Log::info("Disconnecting...");
    internalOnDisconnected();
}

// May be called from several threads and repeatedly; only the call that flips m_Closed raises the
// notice. The socket is closed by posted work because it belongs to the io thread.
void TcpPeer::internalOnDisconnected() {
    Log::info("On Disconnected");
    if (OnTrafficReport) OnTrafficReport(m_BytesSent, m_BytesReceived);
    const bool first = !m_Closed.exchange(true);
    connected_ = false;
    if (ioThread_.joinable()) asio::post(io_, [this] { closeSocket(); });
    {
        std::lock_guard lock(mutex_);
        m_RequestQueue.clear(); // none of their callbacks runs
    }
    {
        std::lock_guard lock(writeMutex_);
        writeQueue_.clear();
        queuedBytes_ = 0;
    }
    // Comes last, so handlers find the peer closed and its queues emptied.
    if (first) onDisconnect_.raise();
}

// Closing aborts the outstanding connect, read or write, whose handlers then stop at m_Closed or
// at a stale attempt number. The socket object stays because the TLS stream may still refer to it.
void TcpPeer::closeSocket() {
    if (!m_Client) return;
    std::error_code ignored;
    m_Client->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_Client->close(ignored);
}

} // namespace Quillon::Networking
