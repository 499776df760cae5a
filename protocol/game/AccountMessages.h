/*
 * Defines the messages as plain data classes: public members plus a static table, wireFields, that
 * ties each member to a numeric wire key. Names ending in Args are requests or reports, those
 * ending in Res are replies. The table is the contract with the other side: the key number decides
 * where a value goes, so moving or reusing a number changes the meaning of data for a peer that
 * still has the old table. Texts, lists, maps and nested records are optional, which keeps null
 * apart from empty, while numbers, flags and enums start from a fixed default. The classes hold no
 * logic and check no values.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/Message.h"
#include "protocol/game/AccountRecords.h"
#include "protocol/game/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The account (credentials, e-mail, user name, recovery), gift and invite codes, profiles, news, the server's
// resource counts, and the client's one-way reports (avatar, support text, push token, loading time, time
// played, resource flows).

namespace common::duneforge {

// Each of the three texts can be null on its own. The class enforces no combination, so a request
// with an e-mail but no password can be built, and it is up to the code that fills it to decide
// which ones belong together.
class SaveAccountArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> Email;

    // Compares the base part first and then the members in order of declaration. A null text
    // equals only another null: a message without Email differs from one whose Email is an empty
    // string.
    bool operator==(const SaveAccountArgs&) const = default;

    // Static and constexpr, so the table can be read without a message object; it holds member
    // pointers, not values. A member added to the class but left out here still counts in
    // operator== yet has no wire key.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveAccountArgs;
        // The using directive and the alias stay inside the function, so including this header
        // does not spill the MessagePack names into the namespace.
        return fields(field<0>("Username", &T::Username), field<1>("Password", &T::Password),
                      field<2>("Email", &T::Email));
    }
};

class SaveAccountRes : public Pelto::Common::Message {
public:
    // Starts false, so a reply reads as failed until something sets it.
    bool Result = false;
    // Inside this class the member hides the name of the base class, so the base has to be written
    // in full as Pelto::Common::Message here.
    std::optional<std::string> Message;
    // Independent of Result: the class allows all four combinations of the two flags, so a reader
    // has to test each one.
    bool CheckEmail = false;
    std::optional<std::string> Username;
    std::optional<std::string> Password;

    bool operator==(const SaveAccountRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveAccountRes;
        // The user name and password have keys 3 and 4 here but 0 and 1 in SaveAccountArgs, so the
        // two tables cannot stand in for each other.
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("CheckEmail", &T::CheckEmail), field<3>("Username", &T::Username),
                      field<4>("Password", &T::Password));
    }
};

class SaveEmailArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Email;

    bool operator==(const SaveEmailArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveEmailArgs;
        // Keys count from zero in each class separately: Email is key 0 here and key 2 in
        // SaveAccountArgs.
        return fields(field<0>("Email", &T::Email));
    }
};

// Has the same two keys as the replies for the verification code, the user name change and both
// recoveries. They stay separate classes so that the C++ type alone tells which request a reply
// belongs to.
class SaveEmailRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const SaveEmailRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveEmailRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

// `Code` is the one-time code the player received by e-mail: a secret.
class SubmitRegisterVerificationCodeArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> Email;
    std::optional<std::string> Code;

    bool operator==(const SubmitRegisterVerificationCodeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitRegisterVerificationCodeArgs;
        // Keys 0 to 2 repeat those of SaveAccountArgs, and the code follows as key 3. It goes
        // through secretField, which marks it as a secret in the table itself; plain field would
        // fit the same member type, so the compiler would not notice if the mark were lost.
        return fields(field<0>("Username", &T::Username), field<1>("Password", &T::Password),
                      field<2>("Email", &T::Email), secretField<3>("Code", &T::Code));
    }
};

class SubmitRegisterVerificationCodeRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const SubmitRegisterVerificationCodeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitRegisterVerificationCodeRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

// Carries the name alone, with nothing that says which account it applies to.
class ChangeUsernameArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Username;

    bool operator==(const ChangeUsernameArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChangeUsernameArgs;
        return fields(field<0>("Username", &T::Username));
    }
};

// Does not repeat the name, so code that needs it after a success must keep the one it sent.
class ChangeUsernameRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const ChangeUsernameRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChangeUsernameRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

// Finds the account by user name and password, where RecoverPasswordArgs goes by e-mail.
class RecoverAccountArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Username;
    std::optional<std::string> Password;

    bool operator==(const RecoverAccountArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RecoverAccountArgs;
        return fields(field<0>("Username", &T::Username), field<1>("Password", &T::Password));
    }
};

// Tells the outcome and a text, but brings no account data with it.
class RecoverAccountRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const RecoverAccountRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RecoverAccountRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

// The client always leaves `Username` null.
class RecoverPasswordArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> Email;
    // Keeps its place as key 1 even while it is null, so the table has two keys whatever the
    // value.
    std::optional<std::string> Username;

    bool operator==(const RecoverPasswordArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RecoverPasswordArgs;
        // The e-mail comes first here. In RecoverAccountArgs key 0 is the user name, and since
        // both are texts, mixing up the two layouts would not show as a type error.
        return fields(field<0>("Email", &T::Email), field<1>("Username", &T::Username));
    }
};

class RecoverPasswordRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const RecoverPasswordRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = RecoverPasswordRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

class SubmitGiftCodeArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> GiftCode;

    bool operator==(const SubmitGiftCodeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitGiftCodeArgs;
        return fields(field<0>("GiftCode", &T::GiftCode));
    }
};

class SubmitGiftCodeRes : public Pelto::Common::Message {
public:
    // The type needs its full namespace because the member takes the same name: within the class,
    // a plain GiftCodeData means the member. Null says that the reply brings no content, which
    // differs from a record whose amounts are all 0.
    std::optional<common::duneforge::GiftCodeData> GiftCodeData;
    std::optional<std::string> Error;
    bool Result = false;

    bool operator==(const SubmitGiftCodeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitGiftCodeRes;
        // Result is key 2 here, after the content and the error text, while SubmitInviteCodeRes
        // has it as key 0.
        return fields(field<0>("GiftCodeData", &T::GiftCodeData), field<1>("Error", &T::Error),
                      field<2>("Result", &T::Result));
    }
};

class SubmitInviteCodeArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> InviteCode;

    bool operator==(const SubmitInviteCodeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitInviteCodeArgs;
        return fields(field<0>("InviteCode", &T::InviteCode));
    }
};

class SubmitInviteCodeRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Error;

    bool operator==(const SubmitInviteCodeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SubmitInviteCodeRes;
        return fields(field<0>("Result", &T::Result), field<1>("Error", &T::Error));
    }
};

class CheckAnyoneSubmittedInviteCodesArgs : public Pelto::Common::Message {
public:

    // With no members of its own, two such requests differ only if their base parts do.
    bool operator==(const CheckAnyoneSubmittedInviteCodesArgs&) const = default;

    // An empty table rather than none, so code that walks wireFields can treat this class like the
    // others and simply finds no entries.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// The names of the players who used this player's invite code.
class CheckAnyoneSubmittedInviteCodesRes : public Pelto::Common::Message {
public:
    // Null is possible on two levels: the list itself and each name in it. A list of one null and
    // one name has size 2 but holds only one usable name, so a reader must check both levels, and
    // the size is no count of names.
    std::optional<std::vector<std::optional<std::string>>> Usernames;

    bool operator==(const CheckAnyoneSubmittedInviteCodesRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CheckAnyoneSubmittedInviteCodesRes;
        return fields(field<0>("Usernames", &T::Usernames));
    }
};

class GetProfileArgs : public Pelto::Common::Message {
public:
    // Not optional, so a request in which nobody set it carries 0 and cannot be told from one that
    // asks for id 0.
    std::int32_t PlayerID = 0;

    bool operator==(const GetProfileArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetProfileArgs;
        return fields(field<0>("PlayerID", &T::PlayerID));
    }
};

class GetProfileRes : public Pelto::Common::Message {
public:
    // Null stands for a reply without a profile, apart from a profile full of defaults. The type
    // is qualified because the member has the same name.
    std::optional<common::duneforge::FullPlayerData> FullPlayerData;

    bool operator==(const GetProfileRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetProfileRes;
        return fields(field<0>("FullPlayerData", &T::FullPlayerData));
    }
};

// `Version` is the client's version code.
class GetNewsArgs : public Pelto::Common::Message {
public:
    std::int32_t Version = 0;

    bool operator==(const GetNewsArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetNewsArgs;
        return fields(field<0>("Version", &T::Version));
    }
};

class GetNewsRes : public Pelto::Common::Message {
public:
    // As with the invite names, the list and each entry can be null separately.
    std::optional<std::vector<std::optional<std::string>>> Messages;

    bool operator==(const GetNewsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetNewsRes;
        return fields(field<0>("Messages", &T::Messages));
    }
};

class GetPlayerResourcesArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetPlayerResourcesArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// `Weapons` maps a shell id to the server's count.
class GetPlayerResourcesRes : public Pelto::Common::Message {
public:
    // A null map gives no counts at all, while an empty one is a map without entries. A shell id
    // that is absent is also not the same as one listed with 0.
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> Weapons;
    // This and the next two amounts have no null form, so 0 can be a real balance or a value that
    // was never set.
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;
    std::int32_t Tickets = 0;

    bool operator==(const GetPlayerResourcesRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerResourcesRes;
        // GiftCodeData has members of the same names in another layout: there Coins is key 0 and
        // Weapons key 3, here Weapons is key 0 and Coins key 1. Neither table can be copied for
        // the other.
        return fields(field<0>("Weapons", &T::Weapons), field<1>("Coins", &T::Coins), field<2>("Gems", &T::Gems),
                      field<3>("Tickets", &T::Tickets));
    }
};

class ChangeAvatarArgs : public Pelto::Common::Message {
public:
    std::int32_t AvatarID = 0;

    bool operator==(const ChangeAvatarArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChangeAvatarArgs;
        return fields(field<0>("AvatarID", &T::AvatarID));
    }
};

class SupportMessageArgs : public Pelto::Common::Message {
public:
    // Hides the base class's name in the same way as the reply texts above, but here it is text
    // that the client sends.
    std::optional<std::string> Message;
    std::optional<std::string> Email;

    bool operator==(const SupportMessageArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SupportMessageArgs;
        return fields(field<0>("Message", &T::Message), field<1>("Email", &T::Email));
    }
};

// The device's push-message token, a credential of the device: a secret.
class SaveFirebaseTokenArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> FirebaseToken;

    bool operator==(const SaveFirebaseTokenArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveFirebaseTokenArgs;
        // secretField keeps the token marked as a secret in the table; a later change of this line
        // should keep it.
        return fields(secretField<0>("FirebaseToken", &T::FirebaseToken));
    }
};

// Whole seconds from the start of the app to the first showing of the menu.
class SaveLoadingTimeArgs : public Pelto::Common::Message {
public:
    // A whole number, so 7.8 seconds has to become 7 or 8 before it is stored here.
    std::int32_t Length = 0;

    bool operator==(const SaveLoadingTimeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveLoadingTimeArgs;
        return fields(field<0>("Length", &T::Length));
    }
};

// Minutes since the previous report.
class UpdateSessionLengthArgs : public Pelto::Common::Message {
public:
    // Shares its name, type and key with the loading time but not its unit: 90 means an hour and a
    // half here and a minute and a half in SaveLoadingTimeArgs.
    std::int32_t Length = 0;

    bool operator==(const UpdateSessionLengthArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = UpdateSessionLengthArgs;
        return fields(field<0>("Length", &T::Length));
    }
};

// One change of a resource: its amount, which resource, gained or spent, and why.
class SaveResourceFlowArgs : public Pelto::Common::Message {
public:
    std::int32_t Value = 0;
    // The empty braces give 0, and GameResource has no name for 0, since COIN starts at 1. The
    // same holds for FlowType, so both must be set before a report makes sense.
    common::duneforge::GameResource GameResource{};
    common::duneforge::FlowType FlowType{};
    // Here the default 0 is a real reason, SHOP, so a reason that was forgotten looks like a shop
    // purchase.
    common::duneforge::FlowReason FlowReason{};

    bool operator==(const SaveResourceFlowArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SaveResourceFlowArgs;
        // For 30 gems from an opened chest the four values are Value 30, GameResource GEM (2),
        // FlowType SOURCE (1) and FlowReason OPEN_CHEST (13).
        return fields(field<0>("Value", &T::Value), field<1>("GameResource", &T::GameResource),
                      field<2>("FlowType", &T::FlowType), field<3>("FlowReason", &T::FlowReason));
    }
};

} // namespace common::duneforge
