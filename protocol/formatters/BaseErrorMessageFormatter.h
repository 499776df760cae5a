#pragma once

#include "protocol/framework/BaseErrorMessage.h"
#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The BaseErrorMessage union of the framework's error kinds. A kind is added to `Members` when its class is built; until then
// its key reads as nothing.
struct BaseErrorMessageUnion {
    using Base = Pelto::Common::BaseErrorMessage;
    using Members = UnionMembers<>;
    static constexpr std::string_view fullName = "Pelto.Common.BaseErrorMessage";
    static std::span<const UnionKeyName> keyNames();
};

using BaseErrorMessageFormatter = UnionFormatter<BaseErrorMessageUnion>;

} // namespace MessagePack::Formatters

template <>
struct MessagePack::UnionFor<Pelto::Common::BaseErrorMessage> {
    using type = MessagePack::Formatters::BaseErrorMessageFormatter;
};
