// The test server's friends, profile and account requests between two guests on raw connections.
#include "BattleClient.h"

#include "tools/testserver/TestServer.h"

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/ShopMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace common::duneforge;

// Each test starts a server on a manual clock and joins two guests, a and b, over their own
// connections, so that what one of them asks for can be checked against the other's list and
// events as well as its own. Requests that are answered go through request; those without an
// answer go through post, and their effect shows in a later request or event. Challenges run out
// only when a test calls advanceClock. Coin balances are read directly from the server, which
// keeps them independent of what an answer claims.
class FriendsServerTest : public ::testing::Test {
protected:
    // The id and code stay valid after client is reset, so a test can still address a player who
    // has gone offline.
    struct Player {
        std::unique_ptr<BattleClient> client;
        std::int32_t id = 0;
        std::string code;
    };

    void SetUp() override {
        // The console switch is not tied to one test, so TearDown has to turn it back on.
        platform::Log::setConsole(false);
        TestServerOptions options;
        // Time stands still between calls to advanceClock, so the 10 second challenge timeout
        // cannot run out on a slow machine.
        options.manualClock = true;
        options.friendBots = {"Dust"};
        // Shorter than the friendlyBattleTimeoutTime of 10 below, so a bot can answer a challenge
        // before it lapses.
        options.friendBotAcceptDelay = 2;
        // The expected balances further down are worked out from these numbers: 300 for an
        // invitation, 200 for saving the account and 800 for avatar 3. Changing one here changes
        // those sums.
        options.gameDetails = R"({"invitationPrize": 300, "saveAccountReward": 200, "friendlyBattleTimeoutTime": 10,
            "avatars": [{"id": 0, "spriteName": "A", "cost": {"Coin": 0, "Gem": 0}, "unlockLevel": 0},
                        {"id": 3, "spriteName": "B", "cost": {"Coin": 800, "Gem": 0}, "unlockLevel": 1},
                        {"id": 5, "spriteName": "C", "cost": {"Coin": 0, "Gem": 40}, "unlockLevel": 1}]})";
        GiftCodeData gift;
        gift.Coins = 150;
        gift.Gems = 5;
        options.giftCodes = {{"SANDGIFT", gift}};
        server = std::make_unique<TestServer>(std::move(options));
        // The server has to run before join is called, because join connects to its game port.
        server->start();
        a = join("phone-a");
        b = join("phone-b");
    }
    void TearDown() override {
        // Both connections close before the server they are attached to is destroyed.
        a.client.reset();
        b.client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }

    // Connects as the given device and takes the player's id and invite code from the initial
    // data. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; without player data the result keeps id 0 and an empty code.
    Player join(const std::string& device) {
        Player p;
        p.client = std::make_unique<BattleClient>(server->gamePort(), device);
        auto data = p.client->request<GetInitialDataRes>(GetInitialDataArgs{});
        EXPECT_TRUE(data && data->PlayerData);
        if (data && data->PlayerData) p.id = data->PlayerData->PlayerID, p.code = *data->PlayerData->InviteCode;
        return p;
    }
    // The player's list as (id, state, online) triples.
    static std::vector<std::tuple<int, FriendshipState, bool>> listOf(Player& p) {
        std::vector<std::tuple<int, FriendshipState, bool>> out;
        auto res = p.client->request<GetPlayerFriendsRes>(GetPlayerFriendsArgs{});
        // The server's order is kept, so comparing with a literal vector checks the number of
        // entries, their order and their content at once.
        for (const auto& f : *res->Friends) out.emplace_back(f->PlayerID, f->State, f->Status == PlayerFriendStatus::ONLINE);
        return out;
    }
    // Hands back the whole answer, so a test can look for a refusal as well as a success in
    // Result.
    static std::unique_ptr<AddFriendRes> add(Player& p, const std::string& code) {
        AddFriendArgs args;
        args.FriendInviteCode = code;
        return p.client->request<AddFriendRes>(args);
    }
    // Gives null when no event of type T is there. An event is used up by taking it: the challenge
    // test takes one rejection and later relies on finding no other.
    template <class T>
    static std::unique_ptr<T> eventOf(Player& p) {
        return p.client->template take<T>();
    }
    // Leaves a and b as accepted friends, with a as the one who asked. The request and acceptance
    // events are not taken here, so they can still be waiting afterwards. A failing ASSERT leaves
    // only this helper, not the test that called it.
    void befriend() {
        ASSERT_TRUE(add(a, b.code)->Result);
        AcceptFriendRequestArgs accept;
        accept.FriendID = a.id;
        ASSERT_TRUE(b.client->request<AcceptFriendRequestRes>(accept)->Result);
    }
    std::int32_t coinsOf(const Player& p) const { return server->accountOf(p.id)->Coin; }

    std::unique_ptr<TestServer> server;
    Player a, b;
};

using Entry = std::tuple<int, FriendshipState, bool>;

TEST_F(FriendsServerTest, RequestsAcceptsAndRemovalsChangeBothListsAndTellTheOtherSide) {
    EXPECT_FALSE(add(a, a.code)->Result) << "the own code";
    EXPECT_FALSE(add(a, "D999999")->Result);
    ASSERT_TRUE(add(a, b.code)->Result);
    EXPECT_FALSE(add(a, b.code)->Result) << "already listed";
    auto received = eventOf<FriendRequestReceived>(b);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->PlayerID, a.id);
    // One request shows two states: PENDING for the player who sent it and REQUESTED for the one
    // who has to answer.
    EXPECT_EQ(listOf(a), (std::vector<Entry>{{b.id, FriendshipState::PENDING, true}}));
    EXPECT_EQ(listOf(b), (std::vector<Entry>{{a.id, FriendshipState::REQUESTED, true}}));

    AcceptFriendRequestArgs accept;
    accept.FriendID = a.id;
    EXPECT_FALSE(a.client->request<AcceptFriendRequestRes>(AcceptFriendRequestArgs{})->Result) << "no such request";
    ASSERT_TRUE(b.client->request<AcceptFriendRequestRes>(accept)->Result);
    EXPECT_TRUE(eventOf<FriendRequestAccepted>(a));
    EXPECT_EQ(listOf(a), (std::vector<Entry>{{b.id, FriendshipState::ACCEPTED, true}}));
    EXPECT_EQ(listOf(b), (std::vector<Entry>{{a.id, FriendshipState::ACCEPTED, true}}));

    BlockFriendArgs block;
    block.FriendID = b.id;
    // Blocking has no answer to wait for. The list request for a follows on the same connection
    // and is therefore handled after it, which is why a's list is read before b's.
    a.client->post(block);
    EXPECT_EQ(listOf(a), (std::vector<Entry>{{b.id, FriendshipState::BLOCKED, true}}));
    // Only the blocking side keeps an entry; the blocked player loses it altogether.
    EXPECT_TRUE(listOf(b).empty());
    UnBlockFriendArgs unblock;
    unblock.FriendID = b.id;
    a.client->post(unblock);
    // Unblocking does not bring the friendship back. The pair is unlisted again, which lets
    // befriend start from nothing below.
    EXPECT_TRUE(listOf(a).empty());

    befriend();
    RemoveFriendArgs remove;
    remove.FriendID = a.id;
    // Here the player who accepted does the removing, and the entry still disappears on both
    // sides.
    EXPECT_TRUE(b.client->request<RemoveFriendRes>(remove)->Result);
    EXPECT_TRUE(listOf(a).empty());
    EXPECT_TRUE(listOf(b).empty());

    // The roles are swapped: b asks and a rejects, so the rejection event has to arrive at b.
    ASSERT_TRUE(add(b, a.code)->Result);
    RejectFriendRequestArgs reject;
    reject.FriendID = b.id;
    a.client->post(reject);
    EXPECT_TRUE(eventOf<FriendRequestRejected>(b));
    EXPECT_TRUE(listOf(a).empty());
    EXPECT_TRUE(listOf(b).empty());

    // Closing the connection makes b offline, which turns the last member of the entry to false
    // while the request stays PENDING.
    b.client.reset();
    ASSERT_TRUE(add(a, b.code)->Result) << "a request waits for an offline player";
    EXPECT_EQ(listOf(a), (std::vector<Entry>{{b.id, FriendshipState::PENDING, false}}));
}

TEST_F(FriendsServerTest, AnUnansweredChallengeEndsInARejectionAndCountsAsMissed) {
    befriend();
    RequestFriendlyBattleArgs challenge;
    challenge.FriendID = b.id;
    EXPECT_FALSE(a.client->request<RequestFriendlyBattleRes>(RequestFriendlyBattleArgs{})->Result) << "no friend";
    ASSERT_TRUE(a.client->request<RequestFriendlyBattleRes>(challenge)->Result);
    // The first challenge is still open because the clock has not moved since.
    EXPECT_FALSE(a.client->request<RequestFriendlyBattleRes>(challenge)->Result) << "one at a time";
    auto received = eventOf<FriendlyBattleRequestReceived>(b);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->FriendID, a.id);

    // 9.5 seconds is just short of the timeout of 10; the further second makes 10.5 and passes it.
    server->advanceClock(9.5);
    EXPECT_FALSE(eventOf<FriendlyBattleRequestRejected>(a));
    server->advanceClock(1);
    auto rejected = eventOf<FriendlyBattleRequestRejected>(a);
    ASSERT_TRUE(rejected);
    // An absent message and an empty one both fail here.
    EXPECT_FALSE(rejected->Message.value_or("").empty());
    // The count is kept for the challenged player and keyed by the challenger's id, so b's list
    // carries one entry for a.
    auto missed = b.client->request<GetPlayerFriendsRes>(GetPlayerFriendsArgs{})->MissedFriendlyBattleRequestsCount;
    ASSERT_TRUE(missed && missed->find(a.id));
    EXPECT_EQ(*missed->find(a.id), 1);
    b.client->post(FriendlyBattleMissedRequestsSeenArgs{});
    // The map must still be present in the answer, only without entries.
    EXPECT_TRUE(b.client->request<GetPlayerFriendsRes>(GetPlayerFriendsArgs{})->MissedFriendlyBattleRequestsCount->empty());

    // Accepted in time, the challenge ends without a rejection.
    ASSERT_TRUE(a.client->request<RequestFriendlyBattleRes>(challenge)->Result);
    AcceptFriendlyBattleArgs accept;
    accept.FriendID = a.id;
    b.client->post(accept);
    // The clock goes past the 10 seconds of this second challenge, so a rejection would be due if
    // the acceptance had not ended it.
    server->advanceClock(11);
    EXPECT_FALSE(eventOf<FriendlyBattleRequestRejected>(a));
}

TEST_F(FriendsServerTest, AFriendBotAcceptsARequestAtOnceAndHasAProfile) {
    // A bot's code is B followed by its id. With one bot configured, B800000 exists and B800001
    // does not.
    ASSERT_TRUE(add(a, "B800000")->Result);
    EXPECT_FALSE(add(a, "B800001")->Result) << "only the configured bots";
    EXPECT_TRUE(eventOf<FriendRequestAccepted>(a));
    // The entry is ACCEPTED and online straight away, without the clock being moved.
    EXPECT_EQ(listOf(a), (std::vector<Entry>{{800000, FriendshipState::ACCEPTED, true}}));
    GetProfileArgs profile;
    profile.PlayerID = 800000;
    auto bot = a.client->request<GetProfileRes>(profile);
    ASSERT_TRUE(bot && bot->FullPlayerData);
    EXPECT_EQ(bot->FullPlayerData->Username, "Dust");
    profile.PlayerID = b.id;
    auto other = a.client->request<GetProfileRes>(profile);
    ASSERT_TRUE(other && other->FullPlayerData);
    EXPECT_EQ(other->FullPlayerData->InviteCode, b.code);
    EXPECT_FALSE(other->FullPlayerData->Password || other->FullPlayerData->Email) << "no private member";

    RequestFriendlyBattleArgs challenge;
    challenge.FriendID = 800000;
    ASSERT_TRUE(a.client->request<RequestFriendlyBattleRes>(challenge)->Result);
    // 11 seconds covers both the bot's delay of 2 and the timeout of 10, so an unanswered
    // challenge would have been rejected by now.
    server->advanceClock(11);
    EXPECT_FALSE(eventOf<FriendlyBattleRequestRejected>(a)) << "the bot accepted it";
}

TEST_F(FriendsServerTest, InviteAndGiftCodesPayOnceAndAvatarsAreCharged) {
    // The options set no starting balance, so it is read here and later sums are relative to it.
    const int start = coinsOf(a);
    SubmitInviteCodeArgs invite;
    invite.InviteCode = a.code;
    EXPECT_FALSE(a.client->request<SubmitInviteCodeRes>(invite)->Result) << "the own code";
    invite.InviteCode = b.code;
    EXPECT_TRUE(a.client->request<SubmitInviteCodeRes>(invite)->Result);
    EXPECT_FALSE(a.client->request<SubmitInviteCodeRes>(invite)->Result) << "once";
    // Three submissions, one payment: neither the own code nor the repeat adds to the 300.
    EXPECT_EQ(coinsOf(a), start + 300);

    SubmitGiftCodeArgs gift;
    gift.GiftCode = "SANDGIFT";
    auto granted = a.client->request<SubmitGiftCodeRes>(gift);
    ASSERT_TRUE(granted && granted->Result && granted->GiftCodeData);
    EXPECT_EQ(granted->GiftCodeData->Coins, 150);
    EXPECT_FALSE(a.client->request<SubmitGiftCodeRes>(gift)->Result) << "once per account";
    gift.GiftCode = "NOPE";
    EXPECT_FALSE(a.client->request<SubmitGiftCodeRes>(gift)->Result);
    // 300 for the invitation and 150 for the gift make 450; the repeated and the unknown gift code
    // add nothing.
    EXPECT_EQ(coinsOf(a), start + 450);

    BuyAvatarArgs buy;
    buy.AvatarID = 3;
    auto bought = a.client->request<BuyAvatarRes>(buy);
    ASSERT_TRUE(bought);
    // The starting balance is not fixed by this test, so both outcomes are covered. A start of 500
    // gives 950, which pays the 800 and leaves 150; a start of 100 gives 550, so the purchase is
    // refused and the 550 stay.
    const bool affordable = start + 450 >= 800;
    EXPECT_EQ(bought->Result, affordable);
    EXPECT_EQ(coinsOf(a), affordable ? start + 450 - 800 : start + 450);
    // No avatar with id 42 is configured, so the refusal does not depend on the balance.
    buy.AvatarID = 42;
    EXPECT_FALSE(a.client->request<BuyAvatarRes>(buy)->Result);
}

TEST_F(FriendsServerTest, ARegisteredAccountIsPaidOnceAndCanBeRecoveredOnAnotherDevice) {
    const int start = coinsOf(a);
    SaveAccountArgs save;
    save.Username = "dune_rider";
    EXPECT_FALSE(a.client->request<SaveAccountRes>(save)->Result) << "no password";
    save.Password = "s3cret-sand";
    auto saved = a.client->request<SaveAccountRes>(save);
    ASSERT_TRUE(saved && saved->Result);
    EXPECT_FALSE(saved->CheckEmail);
    EXPECT_EQ(saved->Username, "dune_rider");
    // Only the successful save pays; the attempt without a password added nothing.
    EXPECT_EQ(coinsOf(a), start + 200);
    EXPECT_FALSE(b.client->request<SaveAccountRes>(save)->Result) << "the name is taken";

    RecoverAccountArgs recover;
    recover.Username = "dune_rider";
    recover.Password = "wrong";
    EXPECT_FALSE(b.client->request<RecoverAccountRes>(recover)->Result);
    recover.Password = "s3cret-sand";
    // From here on b's connection acts for a's account, so b.id no longer tells whom it plays. The
    // e-mail below is saved and verified for the recovered account.
    EXPECT_TRUE(b.client->request<RecoverAccountRes>(recover)->Result);
    auto data = b.client->request<GetInitialDataRes>(GetInitialDataArgs{});
    ASSERT_TRUE(data && data->PlayerData);
    EXPECT_EQ(data->PlayerData->PlayerID, a.id) << "the device now plays the recovered account";

    SaveEmailArgs email;
    email.Email = "rider@example.com";
    EXPECT_TRUE(b.client->request<SaveEmailRes>(email)->Result);
    SubmitRegisterVerificationCodeArgs verify;
    verify.Email = email.Email;
    verify.Code = "00000";
    // A wrong code does not use up the verification, since the right one is still accepted next.
    EXPECT_FALSE(b.client->request<SubmitRegisterVerificationCodeRes>(verify)->Result);
    verify.Code = "24680";
    EXPECT_TRUE(b.client->request<SubmitRegisterVerificationCodeRes>(verify)->Result);
    RecoverPasswordArgs reminder;
    reminder.Email = "rider@example.com";
    EXPECT_TRUE(b.client->request<RecoverPasswordRes>(reminder)->Result);
    // This address was never saved by an account, so there is nobody to remind.
    reminder.Email = "nobody@example.com";
    EXPECT_FALSE(b.client->request<RecoverPasswordRes>(reminder)->Result);
}

} // namespace
