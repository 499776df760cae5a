#pragma once

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/ShopMessages.h"
#include "protocol/game/TurnMessages.h"

#include <cstdint>
#include <optional>
#include <string>

// The one table of the game's requests and server events. ServerConnection builds one method per request and
// one event with its relay per server event from it; NewNetworkService builds its senders, its result events
// and its relays from it. A new message is a new row here, nothing else. The request, reply and event types
// named in a row are of namespace common::duneforge.
//
// Requests whose reply is raised as an event of the service:
//   X(sender, connection method, request type, reply type, service event, (sender parameters), filling of `args`)
// The sender builds a fresh `args` of the request type, runs the filling statements, and sends it through the
// connection method; the reply raises the service event with the whole reply.
#define DUNEFORGE_REPLY_REQUESTS(X)                                                                                      \
    X(SendVersionCheck, VersionCheck, VersionCheckArgs, VersionCheckRes, OnVersionCheckDataReady, (std::int32_t Version, \
      std::int32_t market), args.Version = Version; args.Market = market;)                                               \
    X(SendGetInitialData, GetInitialData, GetInitialDataArgs, GetInitialDataRes, OnInitialDataReady, (), )               \
    X(SendAuthenticationAsOldUser, SendAuthenticationAsOldUser, AuthenticationAsOldUserArgs, AuthenticationAsOldUserRes, \
      OnAuthenticationAsOldUserDataReady, (std::optional<std::string> username, std::optional<std::string> password,     \
      std::optional<std::string> AdID, std::optional<std::string> DeviceID, std::optional<std::string> DeviceModel,      \
      std::optional<std::string> DeviceName, std::int32_t Market, std::optional<std::string> OS, std::int32_t            \
      Version, std::int32_t diameter), args.Username = std::move(username); args.Password = std::move(password);         \
      args.AdID = std::move(AdID); args.DeviceID = std::move(DeviceID); args.DeviceModel = std::move(DeviceModel);       \
      args.DeviceName = std::move(DeviceName); args.Market = Market; args.OS = std::move(OS); args.Version =             \
      Version; args.Diameter = diameter; args.StoredData = std::nullopt;)                                                \
    X(SendAuthenticationAsGuest, SendAuthenticationAsGuest, AuthenticationAsGuestArgs, AuthenticationAsGuestRes,         \
      OnAuthenticationAsGuestDataReady, (std::optional<std::string> AdID, std::optional<std::string> DeviceID,           \
      std::optional<std::string> DeviceModel, std::optional<std::string> DeviceName, std::int32_t Market,                \
      std::optional<std::string> OS, std::int32_t Version, std::int32_t diameter), args.AdID = std::move(AdID);          \
      args.DeviceID = std::move(DeviceID); args.DeviceModel = std::move(DeviceModel); args.DeviceName =                  \
      std::move(DeviceName); args.Market = Market; args.OS = std::move(OS); args.Version = Version; args.Diameter =      \
      diameter; args.Username = std::nullopt; args.Password = std::nullopt; args.StoredData = std::nullopt;)             \
    X(SendCancelMatchmaking, CancelMatchmaking, CancelMatchmakingArgs, CancelMatchmakingRes,                             \
      OnCancelMatchmakingDataReady, (), )                                                                                \
    X(SendGetMoreReward, SendGetMoreReward, GetMoreRewardArgs, GetMoreRewardRes, OnGetMoreRewardDataReady, (std::int32_t \
      coins), args.Coins = coins;)                                                                                       \
    X(SendGetPlayerFriends, SendGetPlayerFriends, GetPlayerFriendsArgs, GetPlayerFriendsRes,                             \
      OnGetPlayerFriendsDataReady, (), )                                                                                 \
    X(SendAddFriend, SendAddFriend, AddFriendArgs, AddFriendRes, OnAddFriendDataReady, (std::optional<std::string>       \
      friendInviteCode), args.FriendInviteCode = std::move(friendInviteCode);)                                           \
    X(SendAcceptFriendRequest, SendAcceptFriendRequest, AcceptFriendRequestArgs, AcceptFriendRequestRes,                 \
      OnAcceptFriendRequestDataReady, (std::int32_t friendId), args.FriendID = friendId;)                                \
    X(SendRemoveFriend, SendRemoveFriend, RemoveFriendArgs, RemoveFriendRes, OnRemoveFriendDataReady, (std::int32_t      \
      friendId), args.FriendID = friendId;)                                                                              \
    X(SendBlockFriend, SendBlockFriend, BlockFriendArgs, BlockFriendRes, OnBlockFriendDataReady, (std::int32_t           \
      friendId), args.FriendID = friendId;)                                                                              \
    X(SendUnBlockFriend, SendUnBlockFriend, UnBlockFriendArgs, UnBlockFriendRes, OnUnBlockFriendDataReady, (std::int32_t \
      friendId), args.FriendID = friendId;)                                                                              \
    X(SendRequestFriendlyBattle, SendRequestFriendlyBattle, RequestFriendlyBattleArgs, RequestFriendlyBattleRes,         \
      OnRequestFriendlyBattleDataReady, (std::int32_t friendId), args.FriendID = friendId;)                              \
    X(SendRejectFriendlyBattle, SendRejectFriendlyBattle, RejectFriendlyBattleArgs, RejectFriendlyBattleRes,             \
      OnRejectFriendlyBattleDataReady, (std::int32_t friendId), args.FriendID = friendId;)                               \
    X(SendGetLeaderboard, SendGetLeaderboard, GetLeaderboardArgs, GetLeaderboardRes, OnGetLeaderboardDataReady,          \
      (common::duneforge::LeaderboardType leaderboardType, std::int32_t eventId), args.Type = leaderboardType;           \
      args.EventID = eventId;)                                                                                           \
    X(SendGetPlayerLeaderboardRewards, SendGetPlayerLeaderboardRewards, GetPlayerLeaderboardRewardsArgs,                 \
      GetPlayerLeaderboardRewardsRes, OnGetPlayerLeaderboardRewardsDataReady, (), )                                      \
    X(SendClaimLeaderboardReward, SendClaimLeaderboardReward, ClaimLeaderboardRewardArgs, ClaimLeaderboardRewardRes,     \
      OnClaimLeaderboardRewardDataReady, (std::int32_t rank, common::duneforge::LeaderboardType leaderboardType),        \
      args.Rank = rank; args.LeaderboardType = leaderboardType;)                                                         \
    X(SendGetDailyRewardStatus, SendGetDailyRewardStatus, GetDailyRewardStatusArgs, GetDailyRewardStatusRes,             \
      OnGetDailyRewardStatusDataReady, (), )                                                                             \
    X(SendClaimDailyReward, SendClaimDailyReward, ClaimDailyRewardArgs, ClaimDailyRewardRes,                             \
      OnClaimDailyRewardDataReady, (), )                                                                                 \
    X(SendGetMenuLootboxes, SendGetMenuLootboxes, GetMenuLootboxesArgs, GetMenuLootboxesRes,                             \
      OnGetMenuLootboxesDataReady, (), platform::Log::info("SendGetMenuLootboxes");)                                     \
    X(SendOpenMenuLootbox, SendOpenMenuLootbox, OpenMenuLootboxArgs, OpenMenuLootboxRes, OnOpenMenuLootboxDataReady,     \
      (std::int32_t lootboxId), args.LootboxID = lootboxId;)                                                             \
    X(SendSkipMenuLootboxByGem, SendSkipMenuLootboxByGem, SkipMenuLootboxByGemArg, SkipMenuLootboxByGemRes,              \
      OnSkipMenuLootboxByGemDataReady, (std::int32_t lootboxId), args.LootboxID = lootboxId;)                            \
    X(SendSkipMenuLootboxByAd, SendSkipMenuLootboxByAd, SkipMenuLootboxByAdArg, SkipMenuLootboxByAdRes,                  \
      OnSkipMenuLootboxByAdDataReady, (std::int32_t lootboxId), args.LootboxID = lootboxId;)                             \
    X(SendClaimMenuLootbox, SendClaimMenuLootbox, ClaimMenuLootboxArg, ClaimMenuLootboxRes, OnClaimMenuLootboxDataReady, \
      (std::int32_t lootboxId), args.LootboxID = lootboxId;)                                                             \
    X(SendGetActiveEvents, SendGetActiveEvents, GetActiveEventsArgs, GetActiveEventsRes, OnGetActiveEventsDataReady, (), \
      )                                                                                                                  \
    X(SendGetSocialPrize, SendGetSocialPrize, GetSocialPrizeArgs, GetSocialPrizeRes, OnGetSocialPrizeDataReady,          \
      (common::duneforge::SocialType socialType), args.Type = socialType;)                                               \
    X(SendIncreaseCoinOnWatchedAd, SendIncreaseCoinOnWatchedAd, IncreaseCoinOnWatchedAdArgs, IncreaseCoinOnWatchedAdRes, \
      OnIncreaseCoinOnWatchedAdDataReady, (), )                                                                          \
    X(SendIncreaseTicketByAd, SendIncreaseTicketByAd, IncreaseTicketByAdArgs, IncreaseTicketByAdRes,                     \
      OnIncreaseTicketByAdDataReady, (), )                                                                               \
    X(SendCanGetTicketByAd, SendCanGetTicketByAd, CanGetTicketByAdArgs, CanGetTicketByAdRes,                             \
      OnCanGetTicketByAdDataReady, (), )                                                                                 \
    X(SendGetPlayerDailyMissions, SendGetPlayerDailyMissions, GetPlayerDailyMissionsArgs, GetPlayerDailyMissionsRes,     \
      OnGetPlayerDailyMissionsDataReady, (), )                                                                           \
    X(SendClaimDailyMissionReward, SendClaimDailyMissionReward, ClaimDailyMissionRewardArgs, ClaimDailyMissionRewardRes, \
      OnClaimDailyMissionRewardDataReady, (common::duneforge::DailyMissionItem id), args.MissionID = id;)                \
    X(SendClaimDailyMissionsFinalReward, SendClaimDailyMissionsFinalReward, ClaimDailyMissionsFinalRewardArgs,           \
      ClaimDailyMissionsFinalRewardRes, OnClaimDailyMissionsFinalRewardDataReady, (), )                                  \
    X(SendGetFreeChestState, SendGetFreeChestState, GetFreeChestStateArgs, GetFreeChestStateRes,                         \
      OnGetFreeChestStateDataReady, (), )                                                                                \
    X(SendClaimFreeChest, SendClaimFreeChest, ClaimFreeChestArgs, ClaimFreeChestRes, OnClaimFreeChestDataReady, (), )    \
    X(SendPurchase, SendPurchase, PurchaseArgs, PurchaseRes, OnPurchaseDataReady, (std::optional<std::string> sku,       \
      std::optional<std::string> token, std::int32_t market), args.SKU = std::move(sku); args.Token =                    \
      std::move(token); args.Market = market;)                                                                           \
    X(SendGetTankState, SendGetTankState, GetTankStateArgs, GetTankStateRes, OnGetTankStateDataReady, (std::int32_t      \
      tankId), args.TankID = tankId;)                                                                                    \
    X(SendStartTankUpgrade, SendStartTankUpgrade, StartTankUpgradeArgs, StartTankUpgradeRes,                             \
      OnStartTankUpgradeDataReady, (std::int32_t tankId, common::duneforge::TankPart part), args.TankID = tankId;        \
      args.Part = part;)                                                                                                 \
    X(SendSkipTankUpgradeByGem, SendSkipTankUpgradeByGem, SkipTankUpgradeByGemArgs, SkipTankUpgradeByGemRes,             \
      OnSkipTankUpgradeByGemDataReady, (std::int32_t tankId, common::duneforge::TankPart part), args.TankID =            \
      tankId; args.Part = part;)                                                                                         \
    X(SendClaimTankUpgrade, SendClaimTankUpgrade, ClaimTankUpgradeArgs, ClaimTankUpgradeRes,                             \
      OnClaimTankUpgradeDataReady, (std::int32_t tankId, common::duneforge::TankPart part), args.TankID = tankId;        \
      args.Part = part;)                                                                                                 \
    X(SendBuyAvatar, SendBuyAvatar, BuyAvatarArgs, BuyAvatarRes, OnBuyAvatarDataReady, (std::int32_t id), args.AvatarID  \
      = id;)                                                                                                             \
    X(SendBuyTankSkin, SendBuyTankSkin, BuyTankSkinArgs, BuyTankSkinRes, OnBuyTankSkinDataReady, (std::int32_t tankId,   \
      std::int32_t skinId), args.TankID = tankId; args.TankSkinID = skinId;)                                             \
    X(SendBuyTank, SendBuyTank, BuyTankArgs, BuyTankRes, OnBuyTankDataReady, (std::int32_t tankId), args.TankID =        \
      tankId;)                                                                                                           \
    X(SendGetLostWeaponsCost, SendGetLostWeaponsCost, GetLostWeaponsCostArgs, GetLostWeaponsCostRes,                     \
      OnGetLostWeaponsCostDataReady, (), )                                                                               \
    X(SendSubmitGiftCode, SendSubmitGiftCode, SubmitGiftCodeArgs, SubmitGiftCodeRes, OnSubmitGiftCodeDataReady,          \
      (std::optional<std::string> giftCode), args.GiftCode = std::move(giftCode);)                                       \
    X(SendSaveAccount, SendSaveAccount, SaveAccountArgs, SaveAccountRes, OnSaveAccountDataReady,                         \
      (std::optional<std::string> username, std::optional<std::string> password, std::optional<std::string> email),      \
      args.Username = std::move(username); args.Password = std::move(password); args.Email = std::move(email);)          \
    X(SendSaveEmail, SendSaveEmail, SaveEmailArgs, SaveEmailRes, OnSaveEmailDataReady, (std::optional<std::string>       \
      email), args.Email = std::move(email);)                                                                            \
    X(SendSubmitRegisterVerificationCode, SendSubmitRegisterVerificationCode, SubmitRegisterVerificationCodeArgs,        \
      SubmitRegisterVerificationCodeRes, OnSubmitRegisterVerificationCodeDataReady, (std::optional<std::string>          \
      email, std::optional<std::string> username, std::optional<std::string> password, std::optional<std::string>        \
      code), args.Email = std::move(email); args.Username = std::move(username); args.Password =                         \
      std::move(password); args.Code = std::move(code);)                                                                 \
    X(SendRecoverAccount, SendRecoverAccount, RecoverAccountArgs, RecoverAccountRes, OnRecoverAccountDataReady,          \
      (std::optional<std::string> username, std::optional<std::string> password), args.Username =                        \
      std::move(username); args.Password = std::move(password);)                                                         \
    X(SendRecoverPassword, SendRecoverPassword, RecoverPasswordArgs, RecoverPasswordRes, OnRecoverPasswordDataReady,     \
      (std::optional<std::string> username, std::optional<std::string> email), args.Username = std::move(username);      \
      args.Email = std::move(email);)                                                                                    \
    X(SendCheckAnyoneSubmittedInviteCodes, SendCheckAnyoneSubmittedInviteCodes, CheckAnyoneSubmittedInviteCodesArgs,     \
      CheckAnyoneSubmittedInviteCodesRes, OnCheckAnyoneSubmittedInviteCodesDataReady, (), )                              \
    X(SendChangeUsername, SendChangeUsername, ChangeUsernameArgs, ChangeUsernameRes, OnChangeUsernameDataReady,          \
      (std::optional<std::string> username), args.Username = std::move(username);)                                       \
    X(SendGetProfile, SendGetProfile, GetProfileArgs, GetProfileRes, OnGetProfileDataReady, (std::int32_t id),           \
      args.PlayerID = id;)                                                                                               \
    X(SendGetNews, SendGetNews, GetNewsArgs, GetNewsRes, OnGetNewsDataReady, (std::int32_t version), args.Version = version;)

// Requests whose reply goes only to the caller's callback, no event:
//   X(sender, connection method, request type, reply type, (sender parameters), callback parameter, filling)
#define DUNEFORGE_CALLER_REPLY_REQUESTS(X)                                                                               \
    X(SendStartMatchmaking, StartMatchmaking, StartMatchmakingArgs, StartMatchmakingRes, (const                          \
      common::duneforge::StartMatchmakingArgs& matchmakingArgs,                                                          \
      NetworkResponseHandler<common::duneforge::StartMatchmakingRes> onStartMatchmaking), onStartMatchmaking, args =     \
      matchmakingArgs;)                                                                                                  \
    X(SendSubmitInviteCode, SendSubmitInviteCode, SubmitInviteCodeArgs, SubmitInviteCodeRes, (std::optional<std::string> inviteCode, NetworkResponseHandler<common::duneforge::SubmitInviteCodeRes> OnSubmitInviteCode), OnSubmitInviteCode, args.InviteCode = std::move(inviteCode);)

// One-way requests, acknowledged inside the proxy; nothing comes back to the service:
//   X(sender, connection method, request type, (sender parameters), filling of `args`)
#define DUNEFORGE_ONE_WAY_REQUESTS(X)                                                                                    \
    X(SendRevenge, SendRevenge, RevengeArgs, (std::int32_t opponentId,                                                   \
      std::optional<common::duneforge::JoinRoomProperties> joinRoomProperties), args.OpponentID = opponentId;            \
      args.JoinRoomProperties = std::move(joinRoomProperties);)                                                          \
    X(SendTakenDailyMissionCriticalHit, SendTakenDailyMissionCriticalHit, TakenDailyMissionCriticalHitArgs, (), )        \
    X(SendTakenDailyMissionDamageDoubler, SendTakenDailyMissionDamageDoubler, TakenDailyMissionDamageDoublerArgs, (), )  \
    X(SendTankMoved, SendTankMoved, MoveTankArgs, (const common::duneforge::MoveTankArgs& record), args = record;)       \
    X(SendGameplayIsReady, SendGameplayIsReady, GameplayIsReadyArgs, (const common::duneforge::GameplayIsReadyArgs&      \
      record), args = record;)                                                                                           \
    X(SendShoot, SendShoot, ShootArgs, (const common::duneforge::ShootArgs& record), args = record;)                     \
    X(SendBotMoveIsFinished, SendBotMoveIsFinished, BotMoveIsFinishedArgs, (const                                        \
      common::duneforge::BotMoveIsFinishedArgs& record), args = record;)                                                 \
    X(SendShotIsFinished, SendShotIsFinished, ShotIsFinishedArgs, (const common::duneforge::ShotIsFinishedArgs& record), \
      args = record;)                                                                                                    \
    X(SendBroadcastDestructions, SendBroadcastDestructions, BroadcastDestructionsArgs, (const                            \
      common::duneforge::BroadcastDestructionsArgs& record), args = record;)                                             \
    X(SendResign, SendResign, ResignArgs, (), )                                                                          \
    X(SendChat, SendChat, ChatArgs, (std::int32_t id), args.MessageCode = id;)                                           \
    X(SendInGameLootboxTaken, SendInGameLootboxTaken, TakeInGameLootboxArgs, (std::int32_t turn, std::int32_t playerId), \
      args.Turn = turn; args.PlayerID = playerId;)                                                                       \
    X(SendKickPlayer, SendKickPlayer, KickPlayerArgs, (), )                                                              \
    X(SendRejectFriendRequest, SendRejectFriendRequest, RejectFriendRequestArgs, (std::int32_t friendId), args.FriendID  \
      = friendId;)                                                                                                       \
    X(SendAcceptFriendlyBattle, SendAcceptFriendlyBattle, AcceptFriendlyBattleArgs, (std::int32_t friendId),             \
      args.FriendID = friendId;)                                                                                         \
    X(SendFriendlyBattleMissedRequestsSeen, SendFriendlyBattleMissedRequestsSeen, FriendlyBattleMissedRequestsSeenArgs,  \
      (), )                                                                                                              \
    X(SendAdWatched, SendAdWatched, AdWatchedArgs, (std::optional<std::string> where), args.Where = std::move(where);)   \
    X(SendBuyBullet, SendBuyBullet, BuyBulletArgs, (std::int32_t weaponId, std::int32_t count), args.WeaponID =          \
      weaponId; args.Count = count;)                                                                                     \
    X(SendShopVisitsCount, SendShopVisitsCount, ShopVisitsCountArgs, (), )                                               \
    X(SendChangeTankSkin, SendChangeTankSkin, ChangeTankSkinArgs, (std::int32_t skinId, std::int32_t tankId),            \
      args.SkinID = skinId; args.TankID = tankId;)                                                                       \
    X(SendChangeTank, SendChangeTank, ChangeTankArgs, (std::int32_t tankId), args.TankID = tankId;)                      \
    X(SendSupportMessage, SendSupportMessage, SupportMessageArgs, (std::optional<std::string> email,                     \
      std::optional<std::string> message), args.Email = std::move(email); args.Message = std::move(message);)            \
    X(SendChangeAvatar, SendChangeAvatar, ChangeAvatarArgs, (std::int32_t avatar), args.AvatarID = avatar;)              \
    X(SendSaveFirebaseToken, SendSaveFirebaseToken, SaveFirebaseTokenArgs, (std::optional<std::string> token),           \
      args.FirebaseToken = std::move(token);)                                                                            \
    X(SendSaveLoadingTime, SendSaveLoadingTime, SaveLoadingTimeArgs, (std::int32_t length), args.Length = length;)       \
    X(SendUpdateSessionLength, SendUpdateSessionLength, UpdateSessionLengthArgs, (std::int32_t length), args.Length =    \
      length;)                                                                                                           \
    X(SendSaveResourceFlow, SendSaveResourceFlow, SaveResourceFlowArgs, (std::int32_t value, common::duneforge::GameResource resource, common::duneforge::FlowType flowType, common::duneforge::FlowReason flowReason), args.Value = value; args.GameResource = resource; args.FlowType = flowType; args.FlowReason = flowReason;)

// Server events, in the order the connection subscribes them:
//   X(message type, service event, relay's console name)
#define DUNEFORGE_SERVER_EVENTS(X)                                                                                       \
    X(RoomStarted, OnRoomStarted, "Server_OnRoomStarted")                                                                \
    X(UpdateMatchmakingInfo, OnUpdateMatchmakingInfo, "Server_OnUpdateMatchmakingInfo")                                  \
    X(TurnChanged, OnTurnChanged, "Server_OnTurnChanged")                                                                \
    X(GameIsOver, OnGameIsOver, "Server_OnGameIsOver")                                                                   \
    X(TankMoved, OnTankMoved, "Server_OnTankMoved")                                                                      \
    X(MoveBot, OnMoveBot, "Server_OnBotMoved")                                                                           \
    X(Shot, OnShot, "Server_OnShot")                                                                                     \
    X(Resigned, OnResigned, "Server_OnResigned")                                                                         \
    X(ChatSent, OnChatSent, "Server_OnChatSent")                                                                         \
    X(GameplayOtherInfo, OnGameplayOtherInfo, "Server_OnGameplayOtherInfo")                                              \
    X(FriendRequestReceived, OnFriendRequestReceivedDataReady, "Server_OnFriendRequestReceived")                         \
    X(FriendRequestAccepted, OnFriendRequestAcceptedDataReady, "Server_OnFriendRequestAccepted")                         \
    X(FriendRequestRejected, OnFriendRequestRejectedDataReady, "Server_OnFriendRequestRejected")                         \
    X(FriendlyBattleRequestReceived, OnFriendlyBattleRequestReceivedDataReady, "Server_OnFriendlyBattleRequestReceived") \
    X(RevengeRejectedOrTimeout, OnRevengeRejectedOrTimeout, "Server_OnRevengeRejectedOrTimeout")                         \
    X(RevengeRequestRecieved, OnRevengeRequestRecieved, "Server_OnRevengeRequestRecieved")                               \
    X(InGameLootboxTaken, OnInGameLootboxTaken, "Server_OnInGameLootboxTaken")                                           \
    X(OpponentDisconnected, OnOpponentDisconnected, "Server_OnOpponentDisconnected")                                     \
    X(BroadcastDestructions, OnBroadcastDestructions, "Server_OnBroadcastDestructions")                                  \
    X(ForceLogout, OnForceLogout, "Server_OnForceLogout")                                                                \
    X(MissionCompleted, OnMissionCompleted, "Server_OnMissionCompleted")                                                 \
    X(BackendLog, OnBackendLog, "Server_OnBackendLog")                                                                   \
    X(FriendlyBattleRequestRejected, OnFriendlyBattleRequestRejected, "Server_OnFriendlyBattleRequestRejected")          \
    X(RealtimeBotsMoves, OnRealtimeBotsMoves, "Server_OnRealtimeBotsMoves")
