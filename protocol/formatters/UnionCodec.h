#pragma once

#include "protocol/formatters/CodecError.h"
#include "protocol/formatters/Dump.h"
#include "protocol/formatters/Formatters.h"
#include "protocol/formatters/UnionFormatter.h"
#include "protocol/formatters/UnionTable.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace MessagePack {

// The envelope of a union: nil for no value; otherwise a 2-element array of the key (written in the fixed
// five-byte int32 form, read from any integer form) and the member in its own encoding. A value whose exact
// type is not a member is written as nil; a key that names no built member is skipped and reads as nothing.
//
// `Union` supplies `Base`, `fullName` and `keyNames()` (the full key table); `Members` the built members.
template <class Union, class Members>
class UnionCodec;

template <class Union, class... Members>
class UnionCodec<Union, UnionMembers<Members...>> {
public:
    using Base = typename Union::Base;

    static void write(Writer& w, const Base* value) {
        if (value == nullptr) return w.writeNil();
        const Entry* entry = tables().find(typeid(*value));
        if (entry == nullptr) return w.writeNil();
        w.writeArrayHeader(2);
        w.writeFixInt32(entry->key);
        entry->write(w, *value);
    }

    static std::unique_ptr<Base> read(Reader& r) {
        if (r.tryReadNil()) return nullptr;
        if (r.readArrayHeader() != 2)
            throw CodecError(CodecErrorKind::InvalidUnion,
                             std::string("Invalid Union data was detected. Type:global::") + std::string(Union::fullName));
        NestingScope nesting(r);
        const std::int32_t key = r.readInt32();
        const Entry* entry = tables().find(key);
        if (entry == nullptr) {
            r.skip();
            return nullptr;
        }
        return entry->read(r);
    }

    static void dump(std::string& out, const Base* value) {
        if (value == nullptr) return void(out += "null");
        const Entry* entry = tables().find(typeid(*value));
        if (entry == nullptr) return void(out += "<not a member>");
        out += entry->name;
        out += ' ';
        entry->dump(out, *value);
    }

    // The key of a member type, known at compile time.
    template <class T>
    static constexpr int keyOf() {
        int key = -1;
        ((std::is_same_v<T, typename Members::type> ? key = Members::key : 0), ...);
        return key;
    }

    // Builds the tables now instead of on the first value.
    static void prepare() { tables(); }

private:
    struct Entry {
        int key;
        std::string_view name;
        void (*write)(Writer&, const Base&);
        std::unique_ptr<Base> (*read)(Reader&);
        void (*dump)(std::string&, const Base&);
    };

    template <class M>
    static Entry entryOf() {
        using T = typename M::type;
        static_assert(std::is_base_of_v<Base, T>, "a union member must derive from the union's base");
        return Entry{
            M::key,
            nameOf(M::key),
            [](Writer& w, const Base& v) { writeRecord(w, static_cast<const T&>(v)); },
            [](Reader& r) -> std::unique_ptr<Base> {
                if (r.tryReadNil()) return nullptr;
                r.chargeAllocation(sizeof(T));
                auto value = std::make_unique<T>();
                readRecord(r, *value);
                return value;
            },
            [](std::string& out, const Base& v) { dumpRecord(out, static_cast<const T&>(v)); },
        };
    }

    static std::string_view nameOf(int key) {
        for (const auto& row : Union::keyNames())
            if (row.key == key) return row.name;
        return {};
    }

    class Tables {
    public:
        Tables() : entries_{entryOf<Members>()...} {
            for (const Entry& e : entries_) {
                if (static_cast<std::size_t>(e.key) >= byKey_.size()) byKey_.resize(static_cast<std::size_t>(e.key) + 1);
                byKey_[static_cast<std::size_t>(e.key)] = &e;
            }
            [[maybe_unused]] std::size_t i = 0;
            ((byType_[std::type_index(typeid(typename Members::type))] = &entries_[i++]), ...);
        }
        const Entry* find(std::int32_t key) const {
            if (key < 0 || static_cast<std::size_t>(key) >= byKey_.size()) return nullptr;
            return byKey_[static_cast<std::size_t>(key)];
        }
        const Entry* find(const std::type_info& type) const {
            auto it = byType_.find(std::type_index(type));
            return it == byType_.end() ? nullptr : it->second;
        }

    private:
        std::array<Entry, sizeof...(Members)> entries_;
        std::vector<const Entry*> byKey_;
        std::unordered_map<std::type_index, const Entry*> byType_;
    };

    static const Tables& tables() {
        static const Tables instance;
        return instance;
    }
};

} // namespace MessagePack

namespace MessagePack {

template <class Union>
void UnionFormatter<Union>::write(Writer& w, const Base* value) {
    UnionCodec<Union, Members>::write(w, value);
}

template <class Union>
std::unique_ptr<typename UnionFormatter<Union>::Base> UnionFormatter<Union>::read(Reader& r) {
    return UnionCodec<Union, Members>::read(r);
}

template <class Union>
void UnionFormatter<Union>::dump(std::string& out, const Base* value) {
    UnionCodec<Union, Members>::dump(out, value);
}

template <class Union>
void UnionFormatter<Union>::prepare() {
    UnionCodec<Union, Members>::prepare();
}

} // namespace MessagePack
