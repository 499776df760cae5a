#pragma once

#include "protocol/formatters/UnionTable.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace MessagePack {

class Reader;
class Writer;

// The formatter of one union. `Union` describes it: `Base` (the union's base type), `Members` (the built
// members, a UnionMembers list), `fullName` and `keyNames()` (the full key table). The operations are defined
// in protocol/formatters/UnionCodec.h and instantiated once, in the union's own .cpp
// (`template struct MessagePack::UnionFormatter<...>;`), so including this header stays cheap.
template <class Union>
struct UnionFormatter {
    using Base = typename Union::Base;
    using Members = typename Union::Members;
    static constexpr std::string_view fullName = Union::fullName;
    static std::span<const UnionKeyName> keyNames() { return Union::keyNames(); }

    static void write(Writer& w, const Base* value);
    static std::unique_ptr<Base> read(Reader& r);
    static void dump(std::string& out, const Base* value);
    // Builds the key and type tables now rather than at the first value.
    static void prepare();
};

} // namespace MessagePack
