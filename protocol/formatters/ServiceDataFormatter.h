#pragma once

#include "protocol/framework/ServiceData.h"
#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"

#include <span>
#include <string_view>

namespace MessagePack::Formatters {

// The ServiceData union of the framework's service notices. A kind is added to `Members` when its class is built; until then
// its key reads as nothing.
struct ServiceDataUnion {
    using Base = Pelto::Common::ServiceData::ServiceData;
    using Members = UnionMembers<>;
    static constexpr std::string_view fullName = "Pelto.Common.ServiceData.ServiceData";
    static std::span<const UnionKeyName> keyNames();
};

using ServiceDataFormatter = UnionFormatter<ServiceDataUnion>;

} // namespace MessagePack::Formatters

template <>
struct MessagePack::UnionFor<Pelto::Common::ServiceData::ServiceData> {
    using type = MessagePack::Formatters::ServiceDataFormatter;
};
