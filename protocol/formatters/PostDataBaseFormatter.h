#pragma once

#include "protocol/framework/PostDataBase.h"
#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The PostDataBase union of the kinds of a post's data. A kind is added to `Members` when its class is built; until then
// its key reads as nothing.
struct PostDataBaseUnion {
    using Base = Pelto::Common::PostDataBase;
    using Members = UnionMembers<>;
    static constexpr std::string_view fullName = "Pelto.Common.PostDataBase";
    static std::span<const UnionKeyName> keyNames();
};

using PostDataBaseFormatter = UnionFormatter<PostDataBaseUnion>;

} // namespace MessagePack::Formatters

template <>
struct MessagePack::UnionFor<Pelto::Common::PostDataBase> {
    using type = MessagePack::Formatters::PostDataBaseFormatter;
};
