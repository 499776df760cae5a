#pragma once

#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/TurnMessages.h"

#include <cstdint>
#include <optional>
#include <string>

// The one table of the game's requests and server events. ServerConnection builds one method per request and
// one event with its relay per server event from it; NewNetworkService builds its senders, its result events
// and its relays from it. A new message is a new row here, nothing else. Every type named in a row is of
// namespace common::duneforge.
//
// Requests whose reply is raised as an event of the service:
//   X(sender, connection method, request type, reply type, service event, (sender parameters), filling of `args`)
// The sender builds a fresh `args` of the request type, runs the filling statements, and sends it through the
// connection method; the reply raises the service event with the whole reply.
#define DUNEFORGE_REPLY_REQUESTS(X)                                                                               \
    X(SendVersionCheck, VersionCheck, VersionCheckArgs, VersionCheckRes, OnVersionCheckDataReady,                 \
      (std::int32_t Version, std::int32_t market), args.Version = Version; args.Market = market;)                \
    X(SendGetInitialData, GetInitialData, GetInitialDataArgs, GetInitialDataRes, OnInitialDataReady, (), )      \
    X(SendAuthenticationAsOldUser, SendAuthenticationAsOldUser, AuthenticationAsOldUserArgs,                      \
      AuthenticationAsOldUserRes, OnAuthenticationAsOldUserDataReady,                                             \
      (std::optional<std::string> username, std::optional<std::string> password, std::optional<std::string> AdID, \
       std::optional<std::string> DeviceID, std::optional<std::string> DeviceModel,                               \
       std::optional<std::string> DeviceName, std::int32_t Market, std::optional<std::string> OS,                \
       std::int32_t Version, std::int32_t diameter),                                                              \
      args.Username = std::move(username); args.Password = std::move(password); args.AdID = std::move(AdID);    \
      args.DeviceID = std::move(DeviceID); args.DeviceModel = std::move(DeviceModel);                             \
      args.DeviceName = std::move(DeviceName); args.Market = Market; args.OS = std::move(OS);                    \
      args.Version = Version; args.Diameter = diameter; args.StoredData = std::nullopt;)                          \
    X(SendAuthenticationAsGuest, SendAuthenticationAsGuest, AuthenticationAsGuestArgs, AuthenticationAsGuestRes, \
      OnAuthenticationAsGuestDataReady,                                                                           \
      (std::optional<std::string> AdID, std::optional<std::string> DeviceID,                                      \
       std::optional<std::string> DeviceModel, std::optional<std::string> DeviceName, std::int32_t Market,        \
       std::optional<std::string> OS, std::int32_t Version, std::int32_t diameter),                              \
      args.AdID = std::move(AdID); args.DeviceID = std::move(DeviceID); args.DeviceModel = std::move(DeviceModel); \
      args.DeviceName = std::move(DeviceName); args.Market = Market; args.OS = std::move(OS);                    \
      args.Version = Version; args.Diameter = diameter; args.Username = std::nullopt;                             \
      args.Password = std::nullopt; args.StoredData = std::nullopt;)

// One-way requests, acknowledged inside the proxy; nothing comes back to the service:
//   X(sender, connection method, request type, (sender parameters), filling of `args`)
#define DUNEFORGE_ONE_WAY_REQUESTS(X)                                                                             \
    X(SendTankMoved, SendTankMoved, MoveTankArgs, (const common::duneforge::MoveTankArgs& record), args = record;) \
    X(SendBotMoveIsFinished, SendBotMoveIsFinished, BotMoveIsFinishedArgs,                                        \
      (const common::duneforge::BotMoveIsFinishedArgs& record), args = record;)                                  \
    X(SendShotIsFinished, SendShotIsFinished, ShotIsFinishedArgs,                                                 \
      (const common::duneforge::ShotIsFinishedArgs& record), args = record;)                                     \
    X(SendBroadcastDestructions, SendBroadcastDestructions, BroadcastDestructionsArgs,                            \
      (const common::duneforge::BroadcastDestructionsArgs& record), args = record;)                              \
    X(SendChat, SendChat, ChatArgs, (std::int32_t id), args.MessageCode = id;)                                    \
    X(SendGameplayIsReady, SendGameplayIsReady, GameplayIsReadyArgs,                                              \
      (const common::duneforge::GameplayIsReadyArgs& record), args = record;)                                    \
    X(SendShoot, SendShoot, ShootArgs, (const common::duneforge::ShootArgs& record), args = record;)              \
    X(SendResign, SendResign, ResignArgs, (), )                                                                   \
    X(SendInGameLootboxTaken, SendInGameLootboxTaken, TakeInGameLootboxArgs, (std::int32_t turn, std::int32_t playerId), \
      args.Turn = turn; args.PlayerID = playerId;)                                                                \
    X(SendKickPlayer, SendKickPlayer, KickPlayerArgs, (), )

// Server events, in the order the connection subscribes them:
//   X(message type, service event, relay's console name)
#define DUNEFORGE_SERVER_EVENTS(X)                                                                                \
    X(TurnChanged, OnTurnChanged, "Server_OnTurnChanged")                                                         \
    X(TankMoved, OnTankMoved, "Server_OnTankMoved")                                                               \
    X(MoveBot, OnMoveBot, "Server_OnBotMoved")                                                                    \
    X(Shot, OnShot, "Server_OnShot")                                                                              \
    X(Resigned, OnResigned, "Server_OnResigned")                                                                  \
    X(ChatSent, OnChatSent, "Server_OnChatSent")                                                                  \
    X(GameplayOtherInfo, OnGameplayOtherInfo, "Server_OnGameplayOtherInfo")                                       \
    X(InGameLootboxTaken, OnInGameLootboxTaken, "Server_OnInGameLootboxTaken")                                    \
    X(OpponentDisconnected, OnOpponentDisconnected, "Server_OnOpponentDisconnected")                              \
    X(BroadcastDestructions, OnBroadcastDestructions, "Server_OnBroadcastDestructions")                           \
    X(ForceLogout, OnForceLogout, "Server_OnForceLogout")                                                         \
    X(BackendLog, OnBackendLog, "Server_OnBackendLog")                                                            \
    X(RealtimeBotsMoves, OnRealtimeBotsMoves, "Server_OnRealtimeBotsMoves")
