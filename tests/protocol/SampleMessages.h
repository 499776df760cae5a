#pragma once

#include "protocol/MessageSerializer.h"

#include <cstdint>
#include <vector>

// Valid frame bodies with every kind of member filled in: the seeds that the robustness test and the fuzz
// target mutate.
namespace wiretest {

inline std::vector<std::vector<std::uint8_t>> sampleBodies() {
    using namespace common::duneforge;
    using MessagePack::MessageSerializer;
    std::vector<std::vector<std::uint8_t>> out;

    auto state = [](std::int32_t id) {
        TankStateWithPosAndRot s;
        s.PlayerID = id;
        s.Health = 75.5f;
        s.Armor = 20;
        s.Position = GameVector2(-12.25f, 3.5f);
        s.Rotation = 12;
        return s;
    };

    TurnChanged turn;
    turn.Turn = -1;
    turn.TurnNumber = 20;
    turn.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1), state(2)};
    out.push_back(MessageSerializer::serialize(turn));

    Shot shot;
    PlayerShot ps;
    ps.PlayerID = 1;
    ps.Weapon = 17;
    ps.Angle = 45.5f;
    ps.Power = 800;
    ps.Position = GameVector2(1, 2);
    shot.shoots = std::vector<std::optional<PlayerShot>>{ps, ps};
    out.push_back(MessageSerializer::serialize(shot));

    ShotIsFinishedArgs finished;
    Destruction cut;
    cut.Position = GameVector2(5, -3);
    cut.Size = GameVector2(2, 2);
    finished.Destructions = std::vector<std::optional<Destruction>>{cut, cut, cut};
    finished.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1), state(2), state(3), state(4)};
    finished.TurnNumber = 9;
    finished.TankID = 1;
    out.push_back(MessageSerializer::serialize(finished));

    GameplayOtherInfo info;
    DamageDoubler doubler;
    doubler.Position = GameVector2(3, 4);
    doubler.Turn = 18;
    InGameLootbox box;
    Lootbox content;
    content.Coin = 300;
    content.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{1, 2}, {3, 4}};
    content.XpFactor = XpFactor{1.5f, platform::TimeSpan(36'000'000'000)};
    box.Lootboxes = MessagePack::OrderedMap<std::int32_t, std::optional<Lootbox>>{{1, content}};
    box.Turn = 16;
    info.DamageDoubler = std::vector<std::optional<DamageDoubler>>{doubler};
    info.InGameLootbox = std::vector<std::optional<InGameLootbox>>{box};
    info.screenSizeX = 19.5f;
    info.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(7)};
    out.push_back(MessageSerializer::serialize(info));

    GetInitialDataRes initial;
    initial.GameDetails = std::string(300, '{');
    FullPlayerData account;
    account.PlayerID = 42;
    account.Username = "player";
    account.Nickname = "nick";
    account.RewardTime = platform::DateTime::fromCivil(2020, 1, 1) + platform::TimeSpan(5'000'000);
    account.XpFactor = XpFactor{2, platform::TimeSpan(1)};
    initial.PlayerData = account;
    initial.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{1, 10}, {2, 20}};
    initial.TakenSocialPrizes = std::vector<SocialType>{SocialType::INSTAGRAM};
    initial.PlayerBoughtAvatars = std::vector<std::int32_t>{1, 2, 3};
    PlayerTankData tank;
    tank.PlayerBoughtSkins = std::vector<std::int32_t>{0, 1};
    initial.PlayerTanksData = std::vector<std::optional<PlayerTankData>>{tank};
    out.push_back(MessageSerializer::serialize(initial));

    Pelto::Common::LoginRes login;
    login.Config.CdnRoot = "cdn";
    login.State = std::vector<std::uint8_t>(40, 7);
    login.Services = std::vector<Pelto::Common::Service>{Pelto::Common::Service(1, nullptr)};
    login.ABGroup = MessagePack::OrderedMap<std::string, std::optional<std::string>>{{"a", "b"}};
    out.push_back(MessageSerializer::serialize(login));

    Pelto::Common::LoginArgs loginArgs;
    loginArgs.Version = "1.0.0";
    loginArgs.ExtraInfo = ExtraInfo{};
    loginArgs.UserId = 1234567890123;
    out.push_back(MessageSerializer::serialize(loginArgs));

    ReconnectRes reconnect;
    reconnect.Destructions =
        MessagePack::OrderedMap<std::int32_t, std::optional<std::vector<std::optional<Destruction>>>>{{3, std::vector<std::optional<Destruction>>{cut}}};
    reconnect.TankStateWithPosAndRots = std::vector<std::optional<TankStateWithPosAndRot>>{state(1)};
    reconnect.result = true;
    out.push_back(MessageSerializer::serialize(reconnect));

    AuthenticationRes auth;
    auth.FoundedRegisteredAccount = std::vector<std::optional<PlayerData>>{account, account};
    auth.Message = "m";
    out.push_back(MessageSerializer::serialize(auth));

    RealtimeBotsMoves moves;
    RealtimeBotMoveHelper plan;
    plan.MovesSide = std::vector<std::int32_t>{-1, 1, -1};
    plan.MovesTime = std::vector<std::int32_t>{1, 2, 3};
    moves.BotsMoves = std::vector<std::optional<RealtimeBotMoveHelper>>{plan};
    out.push_back(MessageSerializer::serialize(moves));

    Pelto::Router::GetEndPointRes endPoint;
    endPoint.NextRouterPort = 8080;
    out.push_back(MessageSerializer::serialize(endPoint));
    return out;
}

} // namespace wiretest
