#pragma once

#include "net/FrameReader.h"
#include "net/IPeer.h"
#include "net/TlsSettings.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ssl/context.hpp>
#include <asio/ssl/stream.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Quillon::Networking {

// One TCP connection to the game server (see IPeer).
//
// Threads: Connect starts a short-lived attempt thread, which waits for the connect (and the TLS handshake)
// with the time-out and raises OnConnect or OnConnectFailed. Every socket operation runs on the peer's own
// I/O thread: one read of up to 1024 bytes is outstanding at a time, and its completion only reassembles,
// decodes, looks up and calls the reply or event handlers, between the read hooks; when the last hook says the
// main thread has enough waiting, the next read is issued only by resumeReading. Writes are queued by the caller's thread and
// written one at a time, whole, in call order; a queue that grows past its limit (a server that does not read)
// closes the connection. The request table, the id counter and the event handlers share one lock.
class TcpPeer final : public IPeer {
public:
    static constexpr std::int32_t DefaultConnectionTimeout = 2000;
    // Bytes of frames queued but not yet written. Above the largest frame, so any single frame fits.
    static constexpr std::size_t DefaultWriteQueueLimit = 16 * 1024 * 1024;

    // Process-wide TLS choice; off unless set. Read at each Connect.
    static void setTls(TlsSettings settings);
    static TlsSettings tls();

    TcpPeer();
    ~TcpPeer() override;
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    void addOnConnect(const void* owner, Notification handler) override;
    void removeOnConnect(const void* owner) override;
    void addOnConnectFailed(const void* owner, Notification handler) override;
    void removeOnConnectFailed(const void* owner) override;
    void addOnDisconnect(const void* owner, Notification handler) override;
    void removeOnDisconnect(const void* owner) override;

    // Returns at once; the attempt ends in exactly one of OnConnect or OnConnectFailed. May be called again
    // after a failed attempt, never after the close.
    void Connect(const std::string& host, std::int32_t port, std::int32_t connectionTimeout) override;
    // Closes from the client's side; the first close raises OnDisconnect.
    void Disconnect() override;

    // Called with the bytes sent and received when the connection closes; set before Connect.
    std::function<void(std::int64_t sent, std::int64_t received)> OnTrafficReport;
    void setWriteQueueLimit(std::size_t bytes) { writeQueueLimit_ = bytes; }

    bool closed() const { return m_Closed; }

    void setReadHooks(std::function<void()> before, std::function<bool()> after) override {
        beforeRead_ = std::move(before);
        afterRead_ = std::move(after);
    }
    void resumeReading() override;
    bool readingPaused() const override { return readPaused_; }

protected:
    void sendRequest(std::vector<std::uint8_t> body, ReplyCheck accepts, const char* expected,
                     ReplyCallback cb) override;
    void subscribeRaw(const std::type_info& type, RawEventHandler handler) override;

private:
    class Notifications {
    public:
        void add(const void* owner, Notification handler);
        void remove(const void* owner);
        void clear();
        void raise() const;

    private:
        mutable std::mutex mutex_;
        std::vector<std::pair<const void*, Notification>> handlers_;
    };

    struct PendingRequest {
        ReplyCheck accepts;
        const char* expected;
        ReplyCallback callback;
    };

    enum class AttemptState { Waiting, Succeeded, Failed };

    void attempt(std::uint64_t generation, std::string host, std::int32_t port, std::int32_t timeout);
    void finishAttempt(std::uint64_t generation, const std::error_code& error);
    void startTls(std::uint64_t generation, const std::string& serverName);

    void startRead();
    void onRead(const std::error_code& error, std::size_t count);
    void dispatch(std::int32_t id, std::span<const std::uint8_t> body);
    void onReply(std::int32_t id, std::shared_ptr<Pelto::Common::Message> message);
    void onEvent(std::shared_ptr<Pelto::Common::Message> message, std::size_t frameBytes);

    void enqueueWrite(std::vector<std::uint8_t> frame);
    void writeNext();

    void internalOnDisconnected();
    void closeSocket(); // I/O thread

    Notifications onConnect_, onConnectFailed_, onDisconnect_;

    std::string m_Hostname;
    std::int32_t m_Port = 0;
    std::atomic<std::int32_t> m_ConnectionTimeout{DefaultConnectionTimeout};
    std::atomic<std::int64_t> m_BytesSent{0}, m_BytesReceived{0};
    std::atomic<bool> m_Closed{false};
    std::atomic<bool> connected_{false};

    // Socket state, touched only on the I/O thread (and in the destructor once it has stopped).
    asio::io_context io_;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_;
    std::thread ioThread_;
    std::unique_ptr<asio::ip::tcp::socket> m_Client;
    std::unique_ptr<asio::ssl::context> tlsContext_;
    std::unique_ptr<asio::ssl::stream<asio::ip::tcp::socket&>> tlsStream_;
    std::array<std::uint8_t, 1024> m_Buffer{};
    FrameReader reader_;
    std::function<void()> beforeRead_;
    std::function<bool()> afterRead_;
    std::atomic<bool> readPaused_{false}; // the gate stopped the reads; resumeReading issues the next one
    bool pauseLogged_ = false;

    // The connection attempt.
    std::thread attemptThread_;
    std::mutex attemptMutex_;
    std::condition_variable attemptDone_;
    std::uint64_t attemptGeneration_ = 0;
    AttemptState attemptState_ = AttemptState::Waiting;
    std::error_code attemptError_;
    bool shuttingDown_ = false;
    bool useTls_ = false;

    // The request table, the id counter and the event handlers.
    std::mutex mutex_;
    std::int32_t m_NextRequestID = 1;
    std::map<std::int32_t, PendingRequest> m_RequestQueue;
    // Each type's handlers, replaced whole on a subscription, so routing an event copies one pointer. A short
    // list: a game subscribes a few dozen types, found by their type_info's address first.
    struct TypeHandlers {
        const std::type_info* type;
        std::shared_ptr<const std::vector<RawEventHandler>> handlers;
    };
    std::vector<TypeHandlers> m_EventHandlers;

    // Frames waiting to be written; the front one is being written while writing_ is set.
    std::mutex writeMutex_;
    std::deque<std::shared_ptr<const std::vector<std::uint8_t>>> writeQueue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    std::atomic<std::size_t> writeQueueLimit_{DefaultWriteQueueLimit};
};

} // namespace Quillon::Networking
