/*
 * Fixes at compile time which wire key stands for which C++ type in the Message union, and hands
 * that mapping to UnionFormatter. MessageUnionMembers holds the key and type pairs; MessageUnion
 * bundles them with the base type, its dotted name and the key names, and MessageFormatter is
 * UnionFormatter applied to that bundle. Code that starts from Pelto::Common::Message reaches the
 * formatter through the UnionFor specialization. The MessageUnionMember concept asks the same
 * member list, so adding or removing a row also changes which types may be sent alone. Each row
 * states its key, so the gap after 107 does not shift the rows from 111 on.
 */
#pragma once

#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"
#include "protocol/framework/Message.h"
#include "protocol/framework/RouterMessages.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/ShopMessages.h"
#include "protocol/game/TurnMessages.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The types of the Message union that are built, under their keys. The full key table (179 keys, 1 to 182
// without 108 to 110) is keyNames(); a key listed there but not here reads as nothing, like an unknown key.
// To add a message: include its header above and add its row here, in key order.
using MessageUnionMembers = UnionMembers<
    UnionMember<1, Pelto::Common::RegisterArgs>,
    UnionMember<2, Pelto::Common::RegisterRes>,
    UnionMember<3, Pelto::Common::LoginArgs>,
    UnionMember<4, Pelto::Common::LoginRes>,
    UnionMember<5, common::duneforge::AuthenticationArgs>,
    UnionMember<6, common::duneforge::AuthenticationRes>,
    UnionMember<7, common::duneforge::AuthenticationAsGuestArgs>,
    UnionMember<8, common::duneforge::AuthenticationAsGuestRes>,
    UnionMember<9, common::duneforge::AuthenticationAsOldUserArgs>,
    UnionMember<10, common::duneforge::AuthenticationAsOldUserRes>,
    UnionMember<11, common::duneforge::GetInitialDataArgs>,
    UnionMember<12, common::duneforge::GetInitialDataRes>,
    UnionMember<13, common::duneforge::VersionCheckArgs>,
    UnionMember<14, common::duneforge::VersionCheckRes>,
    UnionMember<15, common::duneforge::StartMatchmakingArgs>,
    UnionMember<16, common::duneforge::StartMatchmakingRes>,
    UnionMember<17, common::duneforge::CancelMatchmakingArgs>,
    UnionMember<18, common::duneforge::CancelMatchmakingRes>,
    UnionMember<19, common::duneforge::RoomStarted>,
    UnionMember<20, common::duneforge::UpdateMatchmakingInfo>,
    UnionMember<21, common::duneforge::TurnChanged>,
    UnionMember<22, common::duneforge::GameIsOver>,
    UnionMember<23, common::duneforge::MoveTankArgs>,
    UnionMember<24, common::duneforge::MoveTankRes>,
    UnionMember<25, common::duneforge::TankMoved>,
    UnionMember<26, common::duneforge::ShootArgs>,
    UnionMember<27, common::duneforge::Shot>,
    UnionMember<28, common::duneforge::ResignArgs>,
    UnionMember<29, common::duneforge::Resigned>,
    UnionMember<30, common::duneforge::ChatArgs>,
    UnionMember<31, common::duneforge::ChatSent>,
    UnionMember<32, common::duneforge::MoveBot>,
    UnionMember<33, common::duneforge::BotMoveIsFinishedArgs>,
    UnionMember<34, common::duneforge::GameplayIsReadyArgs>,
    UnionMember<35, common::duneforge::ShotIsFinishedArgs>,
    UnionMember<36, common::duneforge::ReconnectArgs>,
    UnionMember<37, common::duneforge::ReconnectRes>,
    UnionMember<38, common::duneforge::DamageDoubler>,
    UnionMember<39, common::duneforge::InGameLootbox>,
    UnionMember<40, common::duneforge::TakeInGameLootboxArgs>,
    UnionMember<41, common::duneforge::GameplayOtherInfo>,
    UnionMember<42, common::duneforge::OpponentDisconnected>,
    UnionMember<43, common::duneforge::BroadcastDestructionsArgs>,
    UnionMember<44, common::duneforge::BroadcastDestructions>,
    UnionMember<45, common::duneforge::KickPlayerArgs>,
    UnionMember<46, common::duneforge::ForceLogout>,
    UnionMember<47, common::duneforge::ChangeAvatarArgs>,
    UnionMember<48, common::duneforge::SubmitGiftCodeArgs>,
    UnionMember<49, common::duneforge::SubmitGiftCodeRes>,
    UnionMember<50, common::duneforge::SaveAccountArgs>,
    UnionMember<51, common::duneforge::SaveAccountRes>,
    UnionMember<52, common::duneforge::SubmitRegisterVerificationCodeArgs>,
    UnionMember<53, common::duneforge::SubmitRegisterVerificationCodeRes>,
    UnionMember<54, common::duneforge::RecoverPasswordArgs>,
    UnionMember<55, common::duneforge::RecoverPasswordRes>,
    UnionMember<56, common::duneforge::SaveEmailArgs>,
    UnionMember<57, common::duneforge::SaveEmailRes>,
    UnionMember<58, common::duneforge::SupportMessageArgs>,
    UnionMember<59, common::duneforge::InGameLootboxTaken>,
    UnionMember<60, common::duneforge::ChangeUsernameArgs>,
    UnionMember<61, common::duneforge::ChangeUsernameRes>,
    UnionMember<62, common::duneforge::RecoverAccountArgs>,
    UnionMember<63, common::duneforge::RecoverAccountRes>,
    UnionMember<64, common::duneforge::SubmitInviteCodeArgs>,
    UnionMember<65, common::duneforge::SubmitInviteCodeRes>,
    UnionMember<66, common::duneforge::CheckAnyoneSubmittedInviteCodesArgs>,
    UnionMember<67, common::duneforge::CheckAnyoneSubmittedInviteCodesRes>,
    UnionMember<68, common::duneforge::BuyBulletArgs>,
    UnionMember<69, common::duneforge::GetPlayerFriendsArgs>,
    UnionMember<70, common::duneforge::GetPlayerFriendsRes>,
    UnionMember<71, common::duneforge::AddFriendArgs>,
    UnionMember<72, common::duneforge::AddFriendRes>,
    UnionMember<73, common::duneforge::FriendRequestReceived>,
    UnionMember<74, common::duneforge::AcceptFriendRequestArgs>,
    UnionMember<75, common::duneforge::AcceptFriendRequestRes>,
    UnionMember<76, common::duneforge::FriendRequestAccepted>,
    UnionMember<77, common::duneforge::RejectFriendRequestArgs>,
    UnionMember<78, common::duneforge::FriendRequestRejected>,
    UnionMember<79, common::duneforge::RemoveFriendArgs>,
    UnionMember<80, common::duneforge::RemoveFriendRes>,
    UnionMember<81, common::duneforge::BlockFriendArgs>,
    UnionMember<82, common::duneforge::BlockFriendRes>,
    UnionMember<83, common::duneforge::UnBlockFriendArgs>,
    UnionMember<84, common::duneforge::UnBlockFriendRes>,
    UnionMember<85, common::duneforge::GetLeaderboardArgs>,
    UnionMember<86, common::duneforge::GetLeaderboardRes>,
    UnionMember<87, common::duneforge::GetPlayerLeaderboardRewardsArgs>,
    UnionMember<88, common::duneforge::GetPlayerLeaderboardRewardsRes>,
    UnionMember<89, common::duneforge::GetMenuLootboxesArgs>,
    UnionMember<90, common::duneforge::GetMenuLootboxesRes>,
    UnionMember<91, common::duneforge::ClaimDailyRewardArgs>,
    UnionMember<92, common::duneforge::ClaimDailyRewardRes>,
    UnionMember<93, common::duneforge::OpenMenuLootboxArgs>,
    UnionMember<94, common::duneforge::OpenMenuLootboxRes>,
    UnionMember<95, common::duneforge::SkipMenuLootboxByGemArg>,
    UnionMember<96, common::duneforge::SkipMenuLootboxByGemRes>,
    UnionMember<97, common::duneforge::SkipMenuLootboxByAdArg>,
    UnionMember<98, common::duneforge::SkipMenuLootboxByAdRes>,
    UnionMember<99, common::duneforge::ClaimMenuLootboxArg>,
    UnionMember<100, common::duneforge::ClaimMenuLootboxRes>,
    UnionMember<101, common::duneforge::GetDailyRewardStatusArgs>,
    UnionMember<102, common::duneforge::GetDailyRewardStatusRes>,
    UnionMember<103, common::duneforge::PurchaseArgs>,
    UnionMember<104, common::duneforge::PurchaseRes>,
    UnionMember<105, common::duneforge::ShopVisitsCountArgs>,
    UnionMember<106, common::duneforge::GetPlayerSpecialOffersArgs>,
    UnionMember<107, common::duneforge::GetPlayerSpecialOffersRes>,
    UnionMember<111, common::duneforge::StartTankUpgradeArgs>,
    UnionMember<112, common::duneforge::StartTankUpgradeRes>,
    UnionMember<113, common::duneforge::SkipTankUpgradeByGemArgs>,
    UnionMember<114, common::duneforge::SkipTankUpgradeByGemRes>,
    UnionMember<115, common::duneforge::ClaimTankUpgradeArgs>,
    UnionMember<116, common::duneforge::ClaimTankUpgradeRes>,
    UnionMember<117, common::duneforge::GetTankStateArgs>,
    UnionMember<118, common::duneforge::GetTankStateRes>,
    UnionMember<119, common::duneforge::GetActiveEventsArgs>,
    UnionMember<120, common::duneforge::GetActiveEventsRes>,
    UnionMember<121, common::duneforge::RequestFriendlyBattleArgs>,
    UnionMember<122, common::duneforge::FriendlyBattleRequestReceived>,
    UnionMember<123, common::duneforge::AcceptFriendlyBattleArgs>,
    UnionMember<124, common::duneforge::RejectFriendlyBattleArgs>,
    UnionMember<125, common::duneforge::FriendlyBattleRejectReceived>,
    UnionMember<126, common::duneforge::GetSocialPrizeArgs>,
    UnionMember<127, common::duneforge::GetSocialPrizeRes>,
    UnionMember<128, common::duneforge::SaveFirebaseTokenArgs>,
    UnionMember<129, common::duneforge::SaveLoadingTimeArgs>,
    UnionMember<130, common::duneforge::GetMoreRewardArgs>,
    UnionMember<131, common::duneforge::GetMoreRewardRes>,
    UnionMember<132, common::duneforge::AdWatchedArgs>,
    UnionMember<133, common::duneforge::IncreaseCoinOnWatchedAdArgs>,
    UnionMember<134, common::duneforge::IncreaseCoinOnWatchedAdRes>,
    UnionMember<135, common::duneforge::UpdateSessionLengthArgs>,
    UnionMember<136, common::duneforge::SaveResourceFlowArgs>,
    UnionMember<137, common::duneforge::RevengeArgs>,
    UnionMember<138, common::duneforge::RevengeRejectedOrTimeout>,
    UnionMember<139, common::duneforge::RevengeRequestRecieved>,
    UnionMember<140, common::duneforge::ClaimLeaderboardRewardArgs>,
    UnionMember<141, common::duneforge::ClaimLeaderboardRewardRes>,
    UnionMember<142, common::duneforge::RequestFriendlyBattleRes>,
    UnionMember<143, common::duneforge::GetPlayerDailyMissionsArgs>,
    UnionMember<144, common::duneforge::GetPlayerDailyMissionsRes>,
    UnionMember<145, common::duneforge::TakenDailyMissionDamageDoublerArgs>,
    UnionMember<146, common::duneforge::TakenDailyMissionCriticalHitArgs>,
    UnionMember<147, common::duneforge::MissionCompleted>,
    UnionMember<148, common::duneforge::ClaimDailyMissionsFinalRewardArgs>,
    UnionMember<149, common::duneforge::ClaimDailyMissionsFinalRewardRes>,
    UnionMember<150, Pelto::Router::GetEndPointArgs>,
    UnionMember<151, Pelto::Router::GetEndPointRes>,
    UnionMember<152, common::duneforge::ClaimDailyMissionRewardArgs>,
    UnionMember<153, common::duneforge::ClaimDailyMissionRewardRes>,
    UnionMember<154, common::duneforge::GetFreeChestStateArgs>,
    UnionMember<155, common::duneforge::GetFreeChestStateRes>,
    UnionMember<156, common::duneforge::ClaimFreeChestArgs>,
    UnionMember<157, common::duneforge::ClaimFreeChestRes>,
    UnionMember<158, common::duneforge::BuyAvatarArgs>,
    UnionMember<159, common::duneforge::BuyAvatarRes>,
    UnionMember<160, common::duneforge::BuyTankSkinArgs>,
    UnionMember<161, common::duneforge::BuyTankSkinRes>,
    UnionMember<162, common::duneforge::ChangeTankSkinArgs>,
    UnionMember<163, common::duneforge::BackendLog>,
    UnionMember<164, common::duneforge::RejectFriendlyBattleRes>,
    UnionMember<165, common::duneforge::FriendlyBattleRequestRejected>,
    UnionMember<166, common::duneforge::FriendlyBattleMissedRequestsSeenArgs>,
    UnionMember<167, common::duneforge::GetProfileArgs>,
    UnionMember<168, common::duneforge::GetProfileRes>,
    UnionMember<169, common::duneforge::BuyTankArgs>,
    UnionMember<170, common::duneforge::BuyTankRes>,
    UnionMember<171, common::duneforge::ChangeTankArgs>,
    UnionMember<172, common::duneforge::CanGetTicketByAdArgs>,
    UnionMember<173, common::duneforge::CanGetTicketByAdRes>,
    UnionMember<174, common::duneforge::IncreaseTicketByAdArgs>,
    UnionMember<175, common::duneforge::IncreaseTicketByAdRes>,
    UnionMember<176, common::duneforge::GetLostWeaponsCostArgs>,
    UnionMember<177, common::duneforge::GetLostWeaponsCostRes>,
    UnionMember<178, common::duneforge::GetNewsArgs>,
    UnionMember<179, common::duneforge::GetNewsRes>,
    UnionMember<180, common::duneforge::RealtimeBotsMoves>,
    UnionMember<181, common::duneforge::GetPlayerResourcesArgs>,
    UnionMember<182, common::duneforge::GetPlayerResourcesRes>>;

// The Message union: every frame body is one value of it.
struct MessageUnion {
    using Base = Pelto::Common::Message;
    using Members = MessageUnionMembers;
    // The dotted form of the C++ name Pelto::Common::Message, written by hand, so renaming or
    // moving the class does not change this text. A static constexpr data member is implicitly
    // inline, which lets several source files include the header without a separate definition of
    // the string.
    static constexpr std::string_view fullName = "Pelto.Common.Message";
    // Declared as a function so that the header carries no name table and an edit to the names
    // does not touch the files that include it. The span does not own its entries, so the table
    // behind it needs static storage and must not be a local of the function. The names are kept
    // apart from Members: a new row in the member list does not bring its name along, and a name
    // alone does not make a key readable, because reading needs a type to build.
    static std::span<const UnionKeyName> keyNames();
};

using MessageFormatter = UnionFormatter<MessageUnion>;

} // namespace MessagePack::Formatters

// Connects the base class to its formatter. The match is on the exact type:
// UnionFor<Pelto::Common::Message> picks this specialization, while UnionFor of a member such as
// Pelto::Common::LoginArgs is a different type and does not. The specialization has to be declared
// before the first use that would instantiate UnionFor for Message, so code that formats a Message
// needs this header and not just the one of the class. It stands outside the namespace block under
// its qualified name, which C++ allows because the global namespace encloses MessagePack.
template <>
struct MessagePack::UnionFor<Pelto::Common::Message> {
    using type = MessagePack::Formatters::MessageFormatter;
};

namespace MessagePack {

// A type that may be sent alone as a frame body.
template <class T>
concept MessageUnionMember = Formatters::MessageUnionMembers::contains<T>;

} // namespace MessagePack
