#pragma once

#include "WireClient.h"

#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/TurnMessages.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A logged-in guest on the test server that plays battles frame by frame: events are kept in arrival
// order, replies and acknowledgements are taken as they come.
class BattleClient {
public:
    explicit BattleClient(std::uint16_t port, const std::string& device = "phone-b") : wire(port) {
        auto reg = wire.call<Pelto::Common::RegisterRes>(Pelto::Common::RegisterArgs{});
        EXPECT_TRUE(reg);
        if (!reg) return;
        Pelto::Common::LoginArgs login;
        login.UserId = reg->UserId;
        login.AuthKey = reg->AuthKey;
        EXPECT_TRUE(wire.call<Pelto::Common::LoginRes>(login));
        common::duneforge::AuthenticationAsGuestArgs guest;
        guest.DeviceID = device;
        EXPECT_TRUE(wire.call<common::duneforge::AuthenticationAsGuestRes>(guest));
    }

    // Sends a one-way request and reads up to its acknowledgement.
    template <class T>
    void post(const T& message) {
        const std::int32_t id = wire.send(message);
        readUntilReply(id);
    }
    // Sends a request and returns its reply as R (null when of another type).
    template <class R, class T>
    std::unique_ptr<R> request(const T& message) {
        const std::int32_t id = wire.send(message);
        auto f = readUntilReply(id);
        return f ? f->template as<R>() : nullptr;
    }
    // A round trip: after it every event the server sent before it is in `events`.
    void sync() { request<common::duneforge::VersionCheckRes>(common::duneforge::VersionCheckArgs{}); }

    // The next event, which must be a T.
    template <class T>
    std::unique_ptr<T> next() {
        if (events.empty()) {
            auto f = wire.read();
            if (!f) return nullptr;
            if (f->id != 0) ADD_FAILURE() << "a reply where an event was due";
            events.push_back(std::move(*f));
        }
        auto e = events.front().as<T>();
        if (!e) ADD_FAILURE() << "the next event is of another type";
        else events.pop_front();
        return e;
    }

    // The first event of type T that came by now (after a round trip), taken out of `events`; null when none.
    template <class T>
    std::unique_ptr<T> take() {
        sync();
        for (auto it = events.begin(); it != events.end(); ++it)
            if (auto e = it->template as<T>()) {
                events.erase(it);
                return e;
            }
        return nullptr;
    }

    // Asks for a battle and reads the room's start.
    std::unique_ptr<common::duneforge::RoomStarted> startBattle(common::duneforge::GameMode mode) {
        common::duneforge::StartMatchmakingArgs start;
        common::duneforge::JoinRoomProperties props;
        props.GameMode = mode;
        props.TeamPlayersCount = 1;
        start.JoinRoomProperties = props;
        auto res = request<common::duneforge::StartMatchmakingRes>(start);
        EXPECT_TRUE(res && res->Result);
        EXPECT_TRUE(next<common::duneforge::UpdateMatchmakingInfo>());
        auto room = next<common::duneforge::RoomStarted>();
        if (room && room->RoomData && room->RoomData->LeftPlayersData && room->RoomData->RightPlayersData) {
            playerId = (*room->RoomData->LeftPlayersData)[0]->PlayerID;
            botId = (*room->RoomData->RightPlayersData)[0]->PlayerID;
        }
        return room;
    }

    // The player's shot of a one-turn battle, up to its echo, and its report with the two tanks' health.
    void shootAndReport(float playerHealth, float botHealth, const std::function<void()>& whileInFlight = {}) {
        common::duneforge::ShootArgs shot;
        shot.Angle = 45;
        shot.Power = 2000;
        shot.Position = common::duneforge::GameVector2(-5, -0.4f);
        post(shot);
        EXPECT_TRUE(next<common::duneforge::Shot>());
        if (whileInFlight) whileInFlight();
        common::duneforge::ShotIsFinishedArgs r;
        r.TankID = playerId;
        r.TurnNumber = 1;
        common::duneforge::TankStateWithPosAndRot p, b;
        p.PlayerID = playerId;
        p.Health = playerHealth;
        b.PlayerID = botId;
        b.Health = botHealth;
        r.TankStates = std::vector<std::optional<common::duneforge::TankStateWithPosAndRot>>{p, b};
        post(r);
    }

    WireClient wire;
    std::deque<WireClient::Frame> events;
    std::int32_t playerId = 0;
    std::int32_t botId = 0;

private:
    std::optional<WireClient::Frame> readUntilReply(std::int32_t id) {
        for (;;) {
            auto f = wire.read();
            if (!f) return std::nullopt;
            if (f->id == -id) return f;
            if (f->id == 0) events.push_back(std::move(*f));
        }
    }
};
