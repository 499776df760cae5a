// The framework's chat, post, inbox, friend and link messages: encoded and decoded wherever they are embedded.
#include "WireTestSupport.h"

#include "protocol/framework/ChatMessages.h"
#include "protocol/framework/FrameworkErrors.h"
#include "protocol/framework/FriendLinkMessages.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace Pelto::Common;

// Pins the encoding of chat, post, inbox, friend and link records, then what decoding ignores and
// what a dump hides. Records are built locally and compared with fixed hex; the reverse direction
// goes through decodeHex, or through the union formatter when the envelope itself matters. The
// last test checks text output instead of bytes. No test depends on another.
TEST(FrameworkChatMessages, Vectors) {
    Post post;
    post.UUID = "u";
    // The data is held through a shared pointer to a derived type, and that type decides the union
    // key written: 5 here.
    post.Data = std::make_shared<FriendlyBattleRequestPostData>();
    InboxEntry entry;
    // The cast gives a number without an enumerator; it must be written unchanged, as the 06 at
    // index 1.
    entry.EntryType = static_cast<InboxEntryType>(6);
    GetLinksRes none;
    GetLinksRes empty;
    // An engaged but empty map encodes as 80, a missing one as c0. The peer can tell them apart,
    // so the two must not be merged.
    empty.Links = MessagePack::OrderedMap<std::int64_t, std::optional<MessagePack::OrderedMap<LinkCode, std::optional<std::string>>>>{};
    FriendRequestErrorMessage relation;
    relation.Relation = FriendRelationType::RequestLimitExceeded;
    FriendListErrorMessage full;
    full.Status = FriendListStatus::FriendsListIsFull;
    // The 15 bytes starting c7 0c ff are a 96-bit timestamp: zero nanoseconds, then -62135596800
    // seconds, which is the first day of year 1, the value of an unset date.
    expectVectors({
        // A post is four elements with nil at index 2; its data in the PostDataBase envelope (key 5).
        vec("Post", post, "94 a1 75 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00 c0 92 d2 00 00 00 05 93 05 00 c2"),
        vec("fresh MessagePostData", MessagePostData{}, "93 00 00 c0"),
        vec("fresh FriendlyBattleRequestPostData", FriendlyBattleRequestPostData{}, "93 05 00 c2"),
        vec("an unnamed InboxEntryType", entry, "95 00 06 c0 00 c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00"),
        vec("GetLinksRes, empty map", empty, "91 80"),
        vec("GetLinksRes, null map", none, "91 c0"),
        vec("FriendRequestErrorMessage", relation, "93 c0 00 05"),
        vec("FriendListErrorMessage", full, "93 c0 00 01"),
    });
    // The second input has two elements, the number 1 and the nested array [2]. Skipping must step
    // over the nested array as a whole, or the reader would stop in the middle of it.
    for (const char* empty : {"90", "92 01 91 02"}) {
        EXPECT_TRUE(decodeHex<ChatServerHostArgs>(empty) == ChatServerHostArgs{}) << empty;
        EXPECT_TRUE(decodeHex<InboxNotifyNewEntry>(empty) == InboxNotifyNewEntry{}) << empty;
        EXPECT_TRUE(decodeHex<AnalyticsEventRes>(empty) == AnalyticsEventRes{}) << empty;
    }
    // In the writing direction these records give an empty array, never nil.
    for (const std::string& empty : {encodeHex(ChatServerChangeEvent{}), encodeHex(ChatPostFriendlyBattleRequestArgs{}),
                                    encodeHex(InboxEntryListArgs{}), encodeHex(GameFriendsArgs{}),
                                    encodeHex(LinkageCodeRequest{}), encodeHex(SessionDisposeEvent{}),
                                    encodeHex(MaintenanceEvent{})})
        EXPECT_EQ(empty, "90");
}

TEST(FrameworkChatMessages, PostDataKeepsTheTypeItWasReadWith) {
    // The class follows the union key (4, MessagePostData), the Type follows element 0 (3): not compared.
    const auto data = bytes("92 04 93 03 07 a1 78");
    MessagePack::Reader r(data);
    const auto read = MessagePack::Formatters::PostDataBaseFormatter::read(r);
    const auto* message = dynamic_cast<const MessagePostData*>(read.get());
    // A fatal check, because the lines below dereference the pointer. The pointer belongs to read
    // and is valid only while read lives.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Type, PostType::BattleReplay);
    EXPECT_EQ(message->SenderId, 7);
    // Whatever stands at a post's index 2 is skipped.
    EXPECT_EQ(decodeHex<Post>("93 a1 61 d6 ff 5e 0b e1 00 92 01 02").UUID, "a");
}

// Each record gets a recognizable secret: three contain the word "secret", and the linkage code is
// all digits, so the loop has to search for both.
TEST(FrameworkChatMessages, DumpsRedactLinkSecrets) {
    CheckLinkArgs link;
    link.LinkId = "id";
    link.LinkKey = "link-secret";
    LinkageRequest linkage;
    linkage.Code = "123456";
    CheckLinkRes account;
    account.AuthKey = "auth-secret";
    ChatServerHostRes host;
    host.Key = "chat-secret";
    for (const std::string& text : {MessagePack::dump(link), MessagePack::dump(linkage), MessagePack::dump(account),
                                    MessagePack::dump(host)}) {
        // Finding the marker shows that the field is still printed, with its value replaced,
        // rather than dropped from the dump.
        EXPECT_NE(text.find("<redacted>"), std::string::npos) << text;
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("123456"), std::string::npos) << text;
    }
    // The id is no secret and must stay readable, so redaction works per member and not on the
    // whole record.
    EXPECT_NE(MessagePack::dump(link).find("LinkId = \"id\""), std::string::npos);
}
