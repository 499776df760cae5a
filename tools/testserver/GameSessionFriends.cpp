/*
 * Handles friends, friendly battles, profiles, codes, avatars and the saving of accounts for the
 * logged-in player. Friendships go through a FriendBook made for each message over the shared
 * context, while prizes and avatars are written straight to the account. A friendly battle is an
 * entry in context_.challenges under the challenger's id. Acceptance, refusal, a bot's delayed
 * answer and the time-out all look for that entry and erase it, so the first of them decides and
 * the others find nothing to do.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/FriendBook.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/ShopMessages.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

// The texts the player gets to read are in Persian. Where a request has several checks, the first
// that fails picks the text.
constexpr const char* UnknownCode = "کد وارد شده معتبر نیست.";
constexpr const char* OwnCode = "این کد متعلق به خودتان است.";
constexpr const char* AlreadyInList = "این بازیکن در فهرست دوستان شما هست.";
constexpr const char* NotAFriend = "این بازیکن در فهرست دوستان شما نیست.";
constexpr const char* FriendOffline = "دوست شما آنلاین نیست.";
constexpr const char* AlreadyChallenged = "درخواست قبلی شما هنوز پاسخ نگرفته است.";
constexpr const char* ChallengeTimedOut = "دوست شما به درخواست مبارزه پاسخ نداد.";
constexpr const char* ChallengeRefused = "دوست شما درخواست مبارزه را رد کرد.";
constexpr const char* InviteUsed = "شما قبلا کد دعوت وارد کرده اید.";
constexpr const char* GiftUsed = "این کد هدیه قبلا استفاده شده است.";
constexpr const char* AvatarUnknown = "این آواتار وجود ندارد.";
constexpr const char* AvatarOwned = "این آواتار را دارید.";
constexpr const char* AvatarLocked = "سطح شما برای این آواتار کافی نیست.";
constexpr const char* NotEnough = "موجودی شما کافی نیست.";
constexpr const char* NameMissing = "نام کاربری و رمز عبور لازم است.";
constexpr const char* NameTaken = "این نام کاربری قبلا ثبت شده است.";
constexpr const char* AccountSaved = "حساب کاربری شما ثبت شد.";
constexpr const char* CodeSent = "کد تایید به ایمیل شما فرستاده شد.";
constexpr const char* WrongCode = "کد تایید اشتباه است.";
constexpr const char* EmailSaved = "ایمیل شما تایید شد.";
constexpr const char* ReminderSent = "رمز عبور به ایمیل شما فرستاده شد.";
constexpr const char* UnknownEmail = "حسابی با این ایمیل پیدا نشد.";
constexpr const char* AccountRecovered = "حساب شما بازیابی شد.";
constexpr const char* WrongLogin = "نام کاربری یا رمز عبور اشتباه است";

// A missing string and an empty one both count as not given.
bool present(const std::optional<std::string>& s) { return s && !s->empty(); }

} // namespace

bool GameSession::handleFriendsMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    const bool oneWay = isOneWayRequest(key);
    FriendBook book(context_);
    // Everything below relies on a logged-in account; without one the message goes on to the later
    // handlers.
    if (!account_) return false;
    Account& me = *account_;

    // The comma operator lets one statement send the reply, which has no value, and return true.
    if (messageAs<GetPlayerFriendsArgs>(m)) return reply(id, book.listOf(me)), true;
    if (const auto* add = messageAs<AddFriendArgs>(m)) {
        AddFriendRes res;
        const std::string code = add->FriendInviteCode.value_or("");
        const std::int32_t other = book.playerWithCode(code);
        // playerWithCode gives 0 for a code it does not know, so this test comes before the id is
        // used as a player. Any existing state with the other player, not just an accepted
        // friendship, counts as being in the list.
        if (other == 0) res.Error = UnknownCode;
        else if (other == me.playerId) res.Error = OwnCode;
        else if (book.stateOf(me, other)) res.Error = AlreadyInList;
        else res.Result = true;
        reply(id, res);
        // Done after the reply, so the client has its result before anything that the request
        // itself may send.
        if (res.Result) book.request(me, other);
        return true;
    }
    if (const auto* accept = messageAs<AcceptFriendRequestArgs>(m)) {
        AcceptFriendRequestRes res;
        res.Result = book.accept(me, accept->FriendID);
        if (!res.Result) res.Error = NotAFriend;
        return reply(id, res), true;
    }
    if (const auto* reject = messageAs<RejectFriendRequestArgs>(m)) {
        // This request has no result to report, so it is acknowledged whether or not there was
        // something to reject.
        acknowledge(id);
        book.reject(me, reject->FriendID);
        return true;
    }
    if (const auto* remove = messageAs<RemoveFriendArgs>(m)) {
        RemoveFriendRes res;
        res.Result = book.remove(me, remove->FriendID);
        if (!res.Result) res.Error = NotAFriend;
        return reply(id, res), true;
    }
    if (const auto* block = messageAs<BlockFriendArgs>(m)) {
        BlockFriendRes res;
        res.Result = book.block(me, block->FriendID);
        if (!res.Result) res.Error = NotAFriend;
        // The message table decides the form of the answer: a one-way request gets the plain
        // acknowledgement and its result is dropped. The block has been carried out by then in
        // either case.
        if (oneWay) acknowledge(id);
        else reply(id, res);
        return true;
    }
    if (const auto* unblock = messageAs<UnBlockFriendArgs>(m)) {
        UnBlockFriendRes res;
        res.Result = book.unblock(me, unblock->FriendID);
        if (!res.Result) res.Error = NotAFriend;
        if (oneWay) acknowledge(id);
        else reply(id, res);
        return true;
    }
    if (const auto* challenge = messageAs<RequestFriendlyBattleArgs>(m)) {
        RequestFriendlyBattleRes res;
        const std::int32_t friendId = challenge->FriendID;
        // A player with no friendship state fails this comparison as well, so strangers and
        // unanswered requests get the same text.
        if (book.stateOf(me, friendId) != FriendshipState::ACCEPTED) {
            res.Message = NotAFriend;
        } else if (!book.online(friendId)) {
            res.Message = FriendOffline;
            res.Error = FriendlyBattleError::RECEIVER_IS_OFLINE;
        } else if (context_.challenges.contains(me.playerId)) {
            res.Message = AlreadyChallenged;
        } else {
            res.Result = true;
        }
        reply(id, res);
        // Started after the reply, so the client learns that its challenge was taken before any
        // event about it arrives.
        if (res.Result) challengeFriend(friendId);
        return true;
    }
    if (const auto* accept = messageAs<AcceptFriendlyBattleArgs>(m)) {
        acknowledge(id);
        auto it = context_.challenges.find(accept->FriendID);
        // FriendID names the challenger, which is the key of the map, and the stored first value
        // is the player who was challenged. Comparing that with this player stops them from
        // accepting a challenge meant for someone else; one that has timed out is no longer found.
        if (it == context_.challenges.end() || it->second.first != me.playerId) {
            platform::Log::infof("[testserver] connection {}: no friendly battle of {} to accept", number_,
                                 accept->FriendID);
            return true;
        }
        // Removed before the rooms start, so that the time-out still waiting on the clock finds no
        // entry and sends no rejection.
        context_.challenges.erase(it);
        friendlyBattleAccepted(accept->FriendID, me.playerId);
        return true;
    }
    if (const auto* refuse = messageAs<RejectFriendlyBattleArgs>(m)) {
        RejectFriendlyBattleRes res;
        reply(id, res);
        auto it = context_.challenges.find(refuse->FriendID);
        // The reply has already gone out in any case. The challenger is told only if the challenge
        // is still open and was addressed to this player.
        if (it != context_.challenges.end() && it->second.first == me.playerId) {
            context_.challenges.erase(it);
            FriendlyBattleRequestRejected rejected;
            rejected.Message = ChallengeRefused;
            book.sendTo(refuse->FriendID, rejected);
        }
        return true;
    }
    if (messageAs<FriendlyBattleMissedRequestsSeenArgs>(m)) {
        acknowledge(id);
        // These are the counts that the time-out in challengeFriend adds up for each challenger.
        me.missedFriendlyBattles.clear();
        return true;
    }
    if (const auto* profile = messageAs<GetProfileArgs>(m)) {
        GetProfileRes res;
        res.FullPlayerData = book.profileOf(profile->PlayerID);
        return reply(id, res), true;
    }
    if (const auto* invite = messageAs<SubmitInviteCodeArgs>(m)) {
        SubmitInviteCodeRes res;
        const std::int32_t owner = book.playerWithCode(invite->InviteCode.value_or(""));
        // A bot's code is treated as unknown here, since a bot cannot have invited anyone.
        // AddFriendArgs makes no such distinction.
        if (owner == 0 || FriendBook::isBot(owner)) res.Error = UnknownCode;
        else if (owner == me.playerId) res.Error = OwnCode;
        else if (me.invitationPrizeTaken) res.Error = InviteUsed;
        else res.Result = true;
        if (res.Result) {
            // The flag is kept for the account and not for the code, so a player gets one
            // invitation prize however many codes they enter.
            me.invitationPrizeTaken = true;
            me.player.Coin += context_.friendRules.invitationPrize;
        }
        return reply(id, res), true;
    }
    if (const auto* gift = messageAs<SubmitGiftCodeArgs>(m)) {
        SubmitGiftCodeRes res;
        const std::string code = gift->GiftCode.value_or("");
        const auto& codes = context_.options.giftCodes;
        auto found = std::find_if(codes.begin(), codes.end(), [&](const auto& c) { return c.first == code; });
        // Codes must match exactly, including case. Used codes are remembered on each account, so
        // one code works once for every player who enters it.
        if (found == codes.end()) res.Error = UnknownCode;
        else if (std::ranges::count(me.usedGiftCodes, code)) res.Error = GiftUsed;
        else res.Result = true;
        if (res.Result) {
            me.usedGiftCodes.push_back(code);
            book.grant(me, found->second);
            res.GiftCodeData = found->second;
        }
        return reply(id, res), true;
    }
    if (const auto* buy = messageAs<BuyAvatarArgs>(m)) {
        BuyAvatarRes res;
        const FriendRules::Avatar* avatar = context_.friendRules.findAvatar(buy->AvatarID);
        // The checks run from existence through ownership and level to price. Both currencies must
        // suffice: at 100 coins and 5 gems, a player with 500 coins and 4 gems is refused and
        // nothing is deducted.
        if (!avatar) res.Message = AvatarUnknown;
        else if (std::ranges::count(me.avatars, avatar->id)) res.Message = AvatarOwned;
        else if (me.player.Level < avatar->unlockLevel) res.Message = AvatarLocked;
        else if (me.player.Coin < avatar->coins || me.player.Gem < avatar->gems) res.Message = NotEnough;
        else res.Result = true;
        if (res.Result) {
            me.player.Coin -= avatar->coins;
            me.player.Gem -= avatar->gems;
            me.avatars.push_back(avatar->id);
            // A bought avatar is also put on at once.
            me.player.Avatar = avatar->id;
        }
        return reply(id, res), true;
    }
    if (const auto* change = messageAs<ChangeAvatarArgs>(m)) {
        acknowledge(id);
        const FriendRules::Avatar* avatar = context_.friendRules.findAvatar(change->AvatarID);
        // An avatar without a price needs no purchase, so it can be chosen without being in the
        // player's list. The unlock level applies to it all the same.
        const bool free = avatar && avatar->coins == 0 && avatar->gems == 0;
        // The acknowledgement cannot carry a refusal, so an avatar that is not allowed simply
        // leaves the current one in place.
        if (avatar && (free || std::ranges::count(me.avatars, avatar->id)) && me.player.Level >= avatar->unlockLevel)
            me.player.Avatar = avatar->id;
        return true;
    }
    if (const auto* save = messageAs<SaveAccountArgs>(m)) {
        SaveAccountRes res;
        // Looked up only when a name was given, because the call dereferences it. The player's own
        // account may turn up here, which is why the check below lets someone save again under the
        // name they already have.
        const Account* holder = present(save->Username) ? context_.accounts.findByName(*save->Username) : nullptr;
        if (!present(save->Username) || !present(save->Password)) res.Message = NameMissing;
        else if (holder && holder != &me) res.Message = NameTaken;
        else res.Result = true;
        // With the email check on, nothing is registered yet: the reply is positive but asks for
        // the code, and SubmitRegisterVerificationCodeArgs completes the registration with the
        // name and password sent along with it.
        if (res.Result && context_.options.registrationChecksEmail) {
            res.CheckEmail = true;
            res.Message = CodeSent;
            me.emailToVerify = save->Email;
        } else if (res.Result) {
            book.registerAccount(me, *save->Username, *save->Password);
            res.Message = AccountSaved;
            res.Username = save->Username;
            res.Password = save->Password;
        }
        return reply(id, res), true;
    }
    if (const auto* email = messageAs<SaveEmailArgs>(m)) {
        SaveEmailRes res;
        res.Result = present(email->Email);
        res.Message = res.Result ? CodeSent : UnknownEmail;
        if (res.Result) me.emailToVerify = email->Email;
        return reply(id, res), true;
    }
    if (const auto* verify = messageAs<SubmitRegisterVerificationCodeArgs>(m)) {
        SubmitRegisterVerificationCodeRes res;
        res.Result = verify->Code.value_or("") == context_.options.verificationCode;
        res.Message = res.Result ? EmailSaved : WrongCode;
        if (res.Result) {
            if (present(verify->Email)) me.player.Email = verify->Email;
            // Finishes a registration that SaveAccountArgs put off. An account that already has a
            // password is past that step and only confirms its email.
            if (!me.password && present(verify->Username) && present(verify->Password))
                book.registerAccount(me, *verify->Username, *verify->Password);
            me.emailToVerify.reset();
        }
        return reply(id, res), true;
    }
    if (const auto* reminder = messageAs<RecoverPasswordArgs>(m)) {
        RecoverPasswordRes res;
        res.Result = present(reminder->Email) && book.hasAccountWithEmail(*reminder->Email);
        res.Message = res.Result ? ReminderSent : UnknownEmail;
        return reply(id, res), true;
    }
    if (const auto* recover = messageAs<RecoverAccountArgs>(m)) {
        RecoverAccountRes res;
        const auto outcome = context_.accounts.authenticateOldUser(recover->Username, recover->Password);
        res.Result = outcome.account != nullptr;
        res.Message = res.Result ? AccountRecovered : WrongLogin;
        reply(id, res);
        // Bound only on success, so a failed recovery leaves the player on the present account.
        // From here on account_ is the recovered one while me still refers to the old one, so no
        // code after this should use me.
        if (outcome.account) bind(outcome.account);
        return true;
    }
    return false;
}

// Opens a challenge from the logged-in player. The caller must have checked the login, the
// friendship and that no challenge of this player is open, because the assignment below would
// overwrite one.
void GameSession::challengeFriend(std::int32_t friendId) {
    FriendBook book(context_);
    const std::int32_t me = account_->playerId;
    // Tells this challenge from a later one by the same player. If number 7 is accepted and number
    // 8 begins before the time-out of 7, that timer finds 8 in the entry and leaves it alone.
    const std::uint64_t number = context_.nextChallenge++;
    context_.challenges[me] = {friendId, number};
    if (FriendBook::isBot(friendId)) {
        // A bot accepts after a delay, provided that the challenge is still open. With a delay of
        // 12 seconds and a time-out of 10, the time-out removes the entry first and the bot's
        // answer has no effect.
        context_.clock->after(context_.options.friendBotAcceptDelay, [this, weak = weak_from_this(), me, number] {
            auto self = weak.lock();
            auto it = context_.challenges.find(me);
            if (!self || it == context_.challenges.end() || it->second.second != number) return;
            // Copied out first, since erasing the entry invalidates the iterator.
            const std::int32_t bot = it->second.first;
            context_.challenges.erase(it);
            friendlyBattleAccepted(me, bot);
        });
    } else {
        FriendlyBattleRequestReceived received;
        received.FriendID = me;
        received.Username = account_->username;
        received.Avatar = account_->player.Avatar;
        received.Level = account_->player.Level;
        received.HasEnoughResource = true;
        book.sendTo(friendId, received);
    }
    // Captures the context and the player id instead of the session, so the challenge expires even
    // if the challenger has disconnected. The context therefore has to outlive the timer. The same
    // time-out is set for bots and for players.
    context_.clock->after(context_.friendRules.friendlyBattleTimeoutTime, [ctx = &context_, me, number] {
        auto it = ctx->challenges.find(me);
        if (it == ctx->challenges.end() || it->second.second != number) return;
        FriendBook later(*ctx);
        // Comes before the erase because the entry still supplies the friend's id. The friend's
        // count for this challenger grows by one, and a friend without an account is passed over.
        if (Account* other = ctx->accounts.find(it->second.first)) ++other->missedFriendlyBattles[me];
        ctx->challenges.erase(it);
        FriendlyBattleRequestRejected rejected;
        rejected.Message = ChallengeTimedOut;
        later.sendTo(me, rejected);
    });
}

void GameSession::friendlyBattleAccepted(std::int32_t challenger, std::int32_t accepter) {
    // This server's rooms hold one player against its bots: each player of the friendly battle who is
    // connected gets a WithFriend room of their own.
    platform::Log::infof("[testserver] friendly battle of {} accepted by {}", challenger, accepter);
    // The two players are treated independently, so one who cannot start does not hold the other
    // back.
    for (std::int32_t player : {challenger, accepter}) {
        auto it = context_.sessionOfPlayer.find(player);
        // Entries are made when a player logs in, so a bot friend has none and is skipped; a
        // battle against a bot opens one room.
        if (it == context_.sessionOfPlayer.end()) continue;
        auto session = it->second.lock();
        // The session may have ended, closed or lost its account since the challenge was made. A
        // player whose room is still running keeps that battle and gets no second room, which
        // would replace it.
        if (!session || !session->open_ || !session->account_ || (session->room_ && !session->room_->over())) continue;
        BattleRoom::Setup setup;
        setup.mode = common::duneforge::GameMode::WithFriend;
        session->startRoom(setup);
    }
}
