/*
 * Maps keys 0 to 5 to the post data types and makes UnionFormatter over that map the formatter of
 * Pelto::Common::PostDataBase.
 */
#pragma once

#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"
#include "protocol/framework/PostData.h"
#include "protocol/framework/PostDataBase.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The PostDataBase union of the kinds of a post's data; a key outside its table reads as nothing.
struct PostDataBaseUnion {
    using Base = Pelto::Common::PostDataBase;
    using Members = UnionMembers<
        UnionMember<0, Pelto::Common::ActivityPostData>,
        UnionMember<1, Pelto::Common::BattleReplayPostData>,
        UnionMember<2, Pelto::Common::DonationPostData>,
        UnionMember<3, Pelto::Common::JoinRequestPostData>,
        UnionMember<4, Pelto::Common::MessagePostData>,
        UnionMember<5, Pelto::Common::FriendlyBattleRequestPostData>>;
    // The dotted form of the base class name, kept by hand and independent of the C++ name.
    static constexpr std::string_view fullName = "Pelto.Common.PostDataBase";
    static std::span<const UnionKeyName> keyNames();
};

using PostDataBaseFormatter = UnionFormatter<PostDataBaseUnion>;

} // namespace MessagePack::Formatters

// Has to be visible before UnionFor is first instantiated for PostDataBase. It applies to the base
// class itself, not to the types derived from it.
template <>
struct MessagePack::UnionFor<Pelto::Common::PostDataBase> {
    using type = MessagePack::Formatters::PostDataBaseFormatter;
};
