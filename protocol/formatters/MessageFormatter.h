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
#include "protocol/game/InitialDataMessages.h"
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
    UnionMember<21, common::duneforge::TurnChanged>,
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
    UnionMember<128, common::duneforge::SaveFirebaseTokenArgs>,
    UnionMember<129, common::duneforge::SaveLoadingTimeArgs>,
    UnionMember<135, common::duneforge::UpdateSessionLengthArgs>,
    UnionMember<136, common::duneforge::SaveResourceFlowArgs>,
    UnionMember<150, Pelto::Router::GetEndPointArgs>,
    UnionMember<151, Pelto::Router::GetEndPointRes>,
    UnionMember<163, common::duneforge::BackendLog>,
    UnionMember<167, common::duneforge::GetProfileArgs>,
    UnionMember<168, common::duneforge::GetProfileRes>,
    UnionMember<178, common::duneforge::GetNewsArgs>,
    UnionMember<179, common::duneforge::GetNewsRes>,
    UnionMember<180, common::duneforge::RealtimeBotsMoves>,
    UnionMember<181, common::duneforge::GetPlayerResourcesArgs>,
    UnionMember<182, common::duneforge::GetPlayerResourcesRes>>;

// The Message union: every frame body is one value of it.
struct MessageUnion {
    using Base = Pelto::Common::Message;
    using Members = MessageUnionMembers;
    static constexpr std::string_view fullName = "Pelto.Common.Message";
    static std::span<const UnionKeyName> keyNames();
};

using MessageFormatter = UnionFormatter<MessageUnion>;

} // namespace MessagePack::Formatters

template <>
struct MessagePack::UnionFor<Pelto::Common::Message> {
    using type = MessagePack::Formatters::MessageFormatter;
};

namespace MessagePack {

// A type that may be sent alone as a frame body.
template <class T>
concept MessageUnionMember = Formatters::MessageUnionMembers::contains<T>;

} // namespace MessagePack
