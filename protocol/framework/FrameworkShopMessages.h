/*
 * Describes three request and answer pairs as typed messages: shop items, reward validation and
 * news. The request types end in Args and the answers in Res, and wireFields() gives the key of
 * each member. An answer with a list wraps both the list and its elements in optional, so a reader
 * has to check twice before using an element. NewsItem is a plain record that travels inside
 * NewsRes, whereas ShopItem is itself a Message although ShopItemsRes embeds it.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/LoginRecords.h"
#include "protocol/framework/Message.h"
#include "protocol/framework/SessionEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's own shop items (not the game's DuneforgeShopItem), the validation of a rewarded video,
// and the framework's news (the game's news come as plain texts in GetNewsRes).

namespace Pelto::Common {

class ShopItem : public Pelto::Common::Message {
public:
    // Absent until set, unlike GemCount and Price, which start at 0 and cannot show that they were
    // left out.
    std::optional<std::string> SKU;
    std::int32_t GemCount = 0;
    std::int32_t Price = 0;
    std::optional<std::string> Description;

    bool operator==(const ShopItem&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ShopItem;
        return fields(field<0>("SKU", &T::SKU), field<1>("GemCount", &T::GemCount), field<2>("Price", &T::Price),
                      field<3>("Description", &T::Description));
    }
};

class ShopItemsArgs : public Pelto::Common::Message {
public:

    bool operator==(const ShopItemsArgs&) const = default;

    // An empty table: the request carries no data, and its type alone says what is asked.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ShopItemsRes : public Pelto::Common::Message {
public:
    // Three cases differ here: no list at all, a list with no items, and a list in which a single
    // item is absent. Test Items first and then the element before reading it.
    std::optional<std::vector<std::optional<Pelto::Common::ShopItem>>> Items;

    bool operator==(const ShopItemsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ShopItemsRes;
        return fields(field<0>("Items", &T::Items));
    }
};

class TapsellValidationRequestArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> SuggestionId;
    // The reward data is held as raw bytes, not text, so it may contain zeros or bytes that are
    // not valid characters.
    std::optional<std::vector<std::uint8_t>> RewardData;

    bool operator==(const TapsellValidationRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TapsellValidationRequestArgs;
        return fields(field<0>("SuggestionId", &T::SuggestionId), field<1>("RewardData", &T::RewardData));
    }
};

// A nil `Service` is no notice, not an error.
class TapsellValidationRequestRes : public Pelto::Common::Message {
public:
    // Starts as false, so an answer that was never filled in does not count as a valid reward.
    bool Valid = false;
    std::optional<Pelto::Common::Service> Service;

    bool operator==(const TapsellValidationRequestRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TapsellValidationRequestRes;
        return fields(field<0>("Valid", &T::Valid), field<1>("Service", &T::Service));
    }
};

// Not a Message, so it is sent as an element of NewsRes and not by itself.
struct NewsItem {
    std::optional<std::string> Id;
    // Not optional: an item has a time even when its texts are absent, and an unset one holds
    // DateTime's own default.
    platform::DateTime ReleaseTime;
    std::optional<std::string> Title;
    std::optional<std::string> Body;
    std::optional<std::string> Link;

    bool operator==(const NewsItem&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = NewsItem;
        return fields(field<0>("Id", &T::Id), field<1>("ReleaseTime", &T::ReleaseTime), field<2>("Title", &T::Title),
                      field<3>("Body", &T::Body), field<4>("Link", &T::Link));
    }
};

class NewsArgs : public Pelto::Common::Message {
public:
    // Starts at the enum's zero value, so set it when a particular language is wanted.
    Pelto::Common::Languages Locale{};
    platform::DateTime LastRetrieveTime;

    bool operator==(const NewsArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = NewsArgs;
        return fields(field<0>("Locale", &T::Locale), field<1>("LastRetrieveTime", &T::LastRetrieveTime));
    }
};

class NewsRes : public Pelto::Common::Message {
public:
    // As with ShopItemsRes, both the list and a single item may be absent.
    std::optional<std::vector<std::optional<Pelto::Common::NewsItem>>> News;

    bool operator==(const NewsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = NewsRes;
        return fields(field<0>("News", &T::News));
    }
};

} // namespace Pelto::Common
