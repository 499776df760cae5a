#pragma once

#include "tools/testserver/BattleRoom.h"
#include "tools/testserver/ServerContext.h"

#include "protocol/MessageSerializer.h"
#include "protocol/framework/Message.h"
#include "protocol/game/RewardRecords.h"

#include <asio/ip/tcp.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One client connection of the test server: reads frames, answers the session, login and initial-data
// requests, acknowledges one-way requests, and writes events on demand. Lives on the server thread.
class GameSession : public std::enable_shared_from_this<GameSession> {
public:
    static constexpr std::int32_t MaxFrameLength = 10485760;

    GameSession(asio::ip::tcp::socket socket, ServerContext& context);

    void start();
    void close(const char* why);
    bool open() const { return open_; }
    int number() const { return number_; }
    // The account logged in on this connection, if any.
    Account* account() const { return account_; }

    // Writes one frame: request id (negative for a reply, 0 for an event) and a body.
    void sendFrame(std::int32_t id, std::vector<std::uint8_t> body);
    // An event (request id 0) to this connection.
    template <class Event>
    void sendEvent(const Event& event) {
        sendFrame(0, MessagePack::MessageSerializer::serialize(event));
    }

private:
    void readLength();
    void readBody(std::int32_t length);
    void handleFrame();
    void handleMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    template <class Res>
    void reply(std::int32_t id, const Res& res) {
        sendFrame(-id, MessagePack::MessageSerializer::serialize(res));
    }
    void acknowledge(std::int32_t id);
    void writeNext();
    void bind(Account* account);
    // The matchmaking and battle requests; false when the message is none of them.
    bool handleBattleMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // Matchmaking: the room kinds, their tickets and costs; false when the message is none of them.
    bool handleMatchMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The room of the setup (its id, seed and bot filled in here) and its start events.
    void startRoom(BattleRoom::Setup setup);
    // The requests of the battle's result screen (rematch, more reward, user name) and
    // the shells fired; false when the message is none of them or goes on to the battle's handler.
    bool handleResultMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The battle screen's requests (quick chat); false when the message is none of them.
    bool handleHudMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The garage and armory requests (tank parts, tanks, skins, shells, resources); false when none of them.
    bool handleGarageMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The friends, profile and account requests; false when the message is none of them.
    bool handleFriendsMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // Sends the logged-in player's challenge to a friend (a bot friend answers by itself) and ends it
    // unanswered after the configured time-out.
    void challengeFriend(std::int32_t friendId);
    void friendlyBattleAccepted(std::int32_t challenger, std::int32_t accepter);
    // The win chests, the daily reward and the free chest; false when the message is none of them.
    bool handleChestsMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The menu's requests (prizes, purchases, refunds); false when the message is none of them.
    bool handleMenuMessage(std::int32_t id, int key, const Pelto::Common::Message* m);
    // The leaderboards; false when the message is none of them.
    bool handleLeaderboardMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The timed events and the tickets for a video; false when the message is none of them.
    bool handleEventsMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // The daily missions and the battle's reports that count for them; false when the message is none of them.
    bool handleMissionsMessage(std::int32_t id, int key, const Pelto::Common::Message* message);
    // One step of a daily mission of the logged-in account, and its notice when that completes it.
    void countDailyMission(common::duneforge::DailyMissionItem item);

    asio::ip::tcp::socket socket_;
    ServerContext& context_;
    int number_;
    bool open_ = true;
    std::array<std::uint8_t, 4> lengthBytes_{};
    std::vector<std::uint8_t> frame_;
    std::deque<std::vector<std::uint8_t>> outbox_;

    // The login chain of this connection.
    std::optional<std::int64_t> registeredUser_;
    std::string authKey_;
    bool frameworkLoggedIn_ = false;
    Account* account_ = nullptr;

    // The battle of this connection: a pending matchmaking (by its number) or a room.
    std::uint64_t matchmaking_ = 0;
    std::uint64_t matchmakingCount_ = 0;
    std::shared_ptr<BattleRoom> room_;
};
