/*
 * Runs one client connection as a chain of asynchronous reads: four length bytes, a frame of that
 * length, its answer, then the next length. A decoded request goes first to the scripted answers,
 * then through the login chain here, then to the handlers in turn until one returns true. The
 * login steps depend on their order: register, framework login, then an authentication or
 * reconnect that sets the account the later requests need. Outgoing frames pass through one outbox
 * so that writes do not overlap, and each pending operation holds a shared pointer that keeps the
 * session alive.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/InitialData.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"

#include "platform/core/Log.h"
#include "protocol/MessageSerializer.h"
#include "protocol/formatters/SerializationError.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/InitialDataMessages.h"

#include <asio/read.hpp>
#include <asio/write.hpp>

#include <cstring>
#include <random>

namespace {

using namespace common::duneforge;
using Pelto::Common::LoginArgs;
using Pelto::Common::LoginRes;
using Pelto::Common::RegisterArgs;
using Pelto::Common::RegisterRes;

std::int32_t readLittleEndian(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more does not
    // overflow a signed int. The bytes 10 01 00 00 (hex) give 0x110, which is 272.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

void writeLittleEndian(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Thirty-two hex digits from a generator seeded once per thread. The key is kept in authKey_ and
// compared with the one the client returns in LoginArgs.
std::string newAuthKey() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string key(32, '0');
    for (auto& c : key) c = digits[random() % 16];
    return key;
}


// Serves the reply types that share Result, Username and Message. A null account means a refusal,
// and only then is the message filled in.
template <class Res>
Res authenticationReply(const AccountBook::Outcome& outcome) {
    Res res;
    res.Result = outcome.account != nullptr;
    if (outcome.account) res.Username = outcome.account->username;
    else res.Message = outcome.message;
    return res;
}

} // namespace

GameSession::GameSession(asio::ip::tcp::socket socket, ServerContext& context)
    : socket_(std::move(socket)), context_(context), number_(context.nextConnection++) {}

// Kept apart from the constructor because shared_from_this works only once a shared pointer owns
// the session. A failure to set no_delay ends up in ec and does not stop the connection.
void GameSession::start() {
    asio::error_code ec;
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
    readLength();
}

void GameSession::close(const char* why) {
    // Makes a second call do nothing. Read and write handlers that complete after the close see
    // open_ false and stop without calling back into the socket.
    if (!open_) return;
    open_ = false;
    matchmaking_ = 0;
    if (room_) room_->abandon();
    platform::Log::infof("[testserver] connection {} closed: {}", number_, why);
    asio::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket_.close(ec);
}

void GameSession::readLength() {
    asio::async_read(socket_, asio::buffer(lengthBytes_), [self = shared_from_this()](asio::error_code ec, size_t) {
        if (!self->open_) return;
        if (ec) return self->close(ec == asio::error::eof ? "the client closed it" : "read failed");
        const std::int32_t length = readLittleEndian(self->lengthBytes_.data());
        // The length includes the four id bytes, so a frame with a body has at least 5. The upper
        // bound is checked before readBody sizes its buffer from this number, and negative lengths
        // fail the first test.
        if (length <= 4 || length > MaxFrameLength) return self->close("bad frame length");
        self->readBody(length);
    });
}

void GameSession::readBody(std::int32_t length) {
    frame_.resize(static_cast<size_t>(length));
    asio::async_read(socket_, asio::buffer(frame_), [self = shared_from_this()](asio::error_code ec, size_t) {
        if (!self->open_) return;
        if (ec) return self->close("read failed");
        self->handleFrame();
        // The next read starts only after the frame is handled, which keeps requests in arrival
        // order and lets frame_ be reused. Handling may have closed the session, hence the test.
        if (self->open_) self->readLength();
    });
}

void GameSession::handleFrame() {
    // readLength has refused anything of four bytes or less, so the id can be read and the body
    // span is not empty.
    const std::int32_t id = readLittleEndian(frame_.data());
    const std::span<const std::uint8_t> body(frame_.data() + 4, frame_.size() - 4);
    const int key = envelopeKey(body);
    std::shared_ptr<const Pelto::Common::Message> message;
    try {
        message = MessagePack::MessageSerializer::deserialize(body);
    } catch (const MessagePack::SerializationError& e) {
        platform::Log::infof("[testserver] connection {}: undecodable body: {}", number_, e.innerText());
        return close("undecodable body");
    }
    // Appended before the id check, so that ignored frames are in the message log as well.
    context_.log.append({number_, id, key, messageName(key), message});
    // A reply carries the negated id and 0 marks an event, so a request needs a positive id:
    // request 7 is answered with -7.
    if (id <= 0) {
        platform::Log::infof("[testserver] connection {}: ignored a frame with id {}", number_, id);
        return;
    }
    if (message) {
        // A scripted answer replaces the normal handling: handleMessage is not run, and the login
        // state and account stay as they were.
        if (auto scripted = context_.scripted.answer(*message)) return sendFrame(-id, std::move(*scripted));
    }
    handleMessage(id, key, message.get());
}

void GameSession::handleMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    auto outOfOrder = [&] {
        platform::Log::infof("[testserver] connection {}: {} out of order", number_, messageName(key));
        close("login chain out of order");
    };

    if (const auto* v = messageAs<VersionCheckArgs>(m)) {
        (void)v;
        VersionCheckRes res;
        res.Status = context_.options.versionStatus;
        if (!context_.options.versionMessage.empty()) res.Message = context_.options.versionMessage;
        return reply(id, res);
    }
    if (messageAs<RegisterArgs>(m)) {
        // Registering again replaces the user id and key and drops the framework login, so a
        // matching LoginArgs must follow before any authentication is accepted.
        registeredUser_ = context_.nextFrameworkUserId++;
        authKey_ = newAuthKey();
        frameworkLoggedIn_ = false;
        RegisterRes res;
        res.UserId = *registeredUser_;
        res.AuthKey = authKey_;
        return reply(id, res);
    }
    if (const auto* login = messageAs<LoginArgs>(m)) {
        // The optional is tested first because the comparison after it dereferences it.
        if (!registeredUser_ || login->UserId != *registeredUser_ || login->AuthKey != authKey_) return outOfOrder();
        frameworkLoggedIn_ = true;
        return reply(id, LoginRes{});
    }
    if (const auto* auth = messageAs<AuthenticationArgs>(m)) {
        if (!frameworkLoggedIn_) return outOfOrder();
        const auto outcome = context_.accounts.authenticate(auth->Username, auth->Password, auth->DeviceID.value_or(""));
        // Binds on a refusal too, where the account is null, so a failed attempt clears an account
        // bound earlier. The old-user branch below binds only on success.
        bind(outcome.account);
        return reply(id, authenticationReply<AuthenticationRes>(outcome));
    }
    if (const auto* guest = messageAs<AuthenticationAsGuestArgs>(m)) {
        if (!frameworkLoggedIn_) return outOfOrder();
        Account& a = context_.accounts.addGuest(guest->DeviceID.value_or(""));
        a.loggedInThisRun = true;
        bind(&a);
        return reply(id, authenticationReply<AuthenticationAsGuestRes>({&a, {}}));
    }
    if (const auto* old = messageAs<AuthenticationAsOldUserArgs>(m)) {
        if (!frameworkLoggedIn_) return outOfOrder();
        const auto outcome = context_.accounts.authenticateOldUser(old->Username, old->Password);
        if (outcome.account) bind(outcome.account);
        return reply(id, authenticationReply<AuthenticationAsOldUserRes>(outcome));
    }
    if (messageAs<GetInitialDataArgs>(m)) {
        if (!account_) return outOfOrder();
        return reply(id, initialDataOf(*account_, context_.options.gameDetails));
    }
    if (const auto* reconnect = messageAs<ReconnectArgs>(m)) {
        if (!frameworkLoggedIn_) return outOfOrder();
        Account* a = context_.accounts.find(reconnect->PlayerID);
        ReconnectRes res;
        // Only an account already marked as logged in during this run can be resumed; an unknown
        // player id gives a null account and a false result.
        res.result = a && a->loggedInThisRun;
        if (res.result) bind(a);
        return reply(id, res);
    }
    if (messageAs<GetNewsArgs>(m)) {
        GetNewsRes res;
        res.Messages.emplace(context_.options.news.begin(), context_.options.news.end());
        return reply(id, res);
    }
    // A handler that returns true ends the search, so earlier ones take precedence.
    // handleResultMessage has to stay ahead of handleBattleMessage because it may leave a message
    // for that one to finish.
    if (handleMatchMessage(id, key, m)) return;
    if (handleResultMessage(id, key, m)) return;
    if (handleHudMessage(id, key, m)) return;
    if (handleGarageMessage(id, key, m)) return;
    if (handleFriendsMessage(id, key, m)) return;
    if (handleChestsMessage(id, key, m)) return;
    if (handleMenuMessage(id, key, m)) return;
    if (handleLeaderboardMessage(id, key, m)) return;
    if (handleEventsMessage(id, key, m)) return;
    if (handleMissionsMessage(id, key, m)) return;
    if (handleBattleMessage(id, key, m)) return;
    // A one-way request that no handler claimed still gets its acknowledgement; any other
    // unclaimed message is logged and left unanswered.
    if (isOneWayRequest(key)) return acknowledge(id);
    platform::Log::infof("[testserver] connection {}: no answer for {}", number_, messageName(key));
}

// Null clears the account of this connection but leaves sessionOfPlayer alone. The map holds weak
// pointers, so it does not keep a finished session alive, and a player's latest login replaces the
// earlier entry.
void GameSession::bind(Account* account) {
    account_ = account;
    if (account) context_.sessionOfPlayer[account->playerId] = weak_from_this();
    if (account) platform::Log::infof("[testserver] connection {}: player {} logged in", number_, account->playerId);
}

void GameSession::acknowledge(std::int32_t id) {
    // The framework's acknowledgement is no member of the union: it travels as nil.
    sendFrame(-id, {0xc0});
}

void GameSession::sendFrame(std::int32_t id, std::vector<std::uint8_t> body) {
    if (!open_) return;
    std::vector<std::uint8_t> frame;
    frame.reserve(body.size() + 8);
    // The length covers the id and the body but not itself: a one-byte body gives a length of 5
    // and nine bytes on the wire.
    writeLittleEndian(frame, static_cast<std::int32_t>(body.size() + 4));
    writeLittleEndian(frame, id);
    frame.insert(frame.end(), body.begin(), body.end());
    outbox_.push_back(std::move(frame));
    // The frame being written stays at the front until its handler removes it, so a size of one
    // means that no write was running. With more, that handler continues the chain.
    if (outbox_.size() == 1) writeNext();
}

void GameSession::writeNext() {
    // The buffer refers to the bytes of the front frame, so that frame must stay in place until
    // the write completes. Adding frames at the back of a deque does not move it.
    asio::async_write(socket_, asio::buffer(outbox_.front()), [self = shared_from_this()](asio::error_code ec, size_t) {
        if (!self->open_) return;
        if (ec) return self->close("write failed");
        self->outbox_.pop_front();
        if (!self->outbox_.empty()) self->writeNext();
    });
}
