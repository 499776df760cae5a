/*
 * Builds a list of serialized messages, each a complete union envelope with key and body.
 * sampleBodies makes the battle, initial-data, login and router messages itself, then hands the
 * account and lootbox it filled to laterSampleBodies and appends that result. Both functions
 * follow one pattern: fill a message, serialize it, push the bytes. Since values are copied into
 * the messages, a shared record has to be complete before it is assigned. The numbers and lengths
 * are spread over the different MessagePack widths, and lists often hold a nil.
 */
#pragma once

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/ServiceDataFormatter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Valid frame bodies with every kind of member filled in: the seeds that the robustness test and the fuzz
// target mutate.
namespace wiretest {

// Rooms, results, friends, leaderboards, the shop, rewards, the account, and a login with service notices.
inline std::vector<std::vector<std::uint8_t>> laterSampleBodies(const common::duneforge::FullPlayerData& account,
                                                                const common::duneforge::Lootbox& content) {
    using namespace common::duneforge;
    using MessagePack::MessageSerializer;
    // The added ticks give the date a fraction of a second, which the four-byte timestamp cannot
    // hold because it counts whole seconds. Dates built from this value therefore use a longer
    // form than a plain fromCivil date.
    const platform::DateTime when = platform::DateTime::fromCivil(2021, 3, 4, 5, 6, 7) + platform::TimeSpan(1234);
    std::vector<std::vector<std::uint8_t>> out;

    RoomStarted room;
    RoomData data;
    // 1 << 40 is 1,099,511,627,776, too large for 32 bits, so the id is written with an eight-byte
    // integer.
    data.Id = 1LL << 40;
    data.Name = "room";
    // The FullPlayerData is converted to the PlayerData that the list holds, so what PlayerData
    // lacks does not reach the body. The second entry is a nil between real records.
    data.LeftPlayersData = std::vector<std::optional<PlayerData>>{account, std::nullopt};
    data.RightPlayersData = std::vector<std::optional<PlayerData>>{account};
    data.GameMode = GameMode::Realtime;
    data.TeamPlayersCount = 2;
    // The values are matched to members by declaration order, here and in the other brace-filled
    // records below. Reordering members of the struct would change the sample silently wherever
    // the types still fit.
    data.gameplayEventData = GameplayEventData{4, 17, true, true, false, "event", GameEventType::SINGLE_INFINITE_WEAPON};
    data.RealtimeData = RealtimeData{0.5f, 100, 2.5f, 1, std::vector<std::int32_t>{1, 2, 3}, 50};
    data.Cost = Cost{10, 1, 1};
    // This copies the record, so a field set on data after this point would be missing from the
    // body.
    room.RoomData = data;
    room.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{1, 5}, {2, 9}};
    out.push_back(MessageSerializer::serialize(room));

    GameIsOver over;
    // A small negative number, written as the single byte ff.
    over.WinnerSide = -1;
    over.GameResult = GameResult::DREW;
    over.Lootbox = content;
    // 250 is past 127, the largest positive number that fits in one byte, so it needs a prefix: cc
    // fa.
    over.Coins = 250;
    over.IsLevelUped = true;
    over.XpFactor = 1.5f;
    out.push_back(MessageSerializer::serialize(over));

    GetPlayerFriendsRes friends;
    Friend f;
    f.PlayerID = 3;
    f.Username = "friend";
    f.State = FriendshipState::ACCEPTED;
    friends.Friends = std::vector<std::optional<Friend>>{f, f, std::nullopt};
    // The key 3 is the PlayerID of the friend above, so the two parts of the reply agree.
    friends.MissedFriendlyBattleRequestsCount = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{3, 1}};
    out.push_back(MessageSerializer::serialize(friends));

    GetLeaderboardRes board;
    LeaderboardPlayer row;
    row.Username = "leader";
    // 123456 does not fit in 16 bits and takes the five-byte form ce 00 01 e2 40.
    row.SumXp = 123456;
    board.Leaderboard = std::vector<std::optional<LeaderboardPlayer>>{row, row, row};
    // One day, 2 hours, 3 minutes and 4 seconds are 93,784 seconds, or 937,840,000,000 ticks. That
    // is beyond 32 bits, so the span is written as a 64-bit integer.
    board.RemainingTime = platform::TimeSpan::fromParts(1, 2, 3, 4);
    board.MyRank = row;
    out.push_back(MessageSerializer::serialize(board));

    GetPlayerLeaderboardRewardsRes rewards;
    // The lootbox sits inside a reward inside a list, with its own weapon map and booster below
    // that, which gives a deeply nested body.
    rewards.Rewards = std::vector<std::optional<LeaderboardReward>>{LeaderboardReward{LeaderboardType::EVENT, "e", 1, content}};
    out.push_back(MessageSerializer::serialize(rewards));

    PurchaseRes bought;
    DuneforgeShopItem pack;
    pack.SKU = "gems_1";
    pack.WeaponCounts = std::vector<std::optional<WeaponCount>>{WeaponCount{1, 2}};
    pack.Token = "token";
    pack.PurchaseTime = when;
    bought.Result = true;
    bought.ShopItem = pack;
    out.push_back(MessageSerializer::serialize(bought));

    GetTankStateRes tank;
    tank.TankPartStates = std::vector<std::optional<TankPartState>>{
        TankPartState{TankPart::FUEL, 3, TankPartUpgradeState::PENDING, when}};
    out.push_back(MessageSerializer::serialize(tank));

    SkipMenuLootboxByGemRes chests;
    chests.MenuLootboxes =
        std::vector<std::optional<MenuLootbox>>{MenuLootbox{1, LootboxType::SILVER, when, when, MenuLootboxState::READY}};
    chests.EndTime = when;
    out.push_back(MessageSerializer::serialize(chests));

    GetPlayerDailyMissionsRes missions;
    missions.DailyMissions = std::vector<std::optional<DailyMission>>{
        DailyMission{DailyMissionItem::CRITICAL_HIT, "fa", "en", 3, 1, false, false, content}};
    missions.EndTime = when;
    out.push_back(MessageSerializer::serialize(missions));

    GetActiveEventsRes events;
    CurrentEventMetaData running;
    running.ID = 8;
    running.NameFa = "event";
    running.Reward = content;
    running.TimeToEnd = platform::TimeSpan::fromParts(0, 5, 0, 0);
    events.ActiveEvents = std::vector<std::optional<CurrentEventMetaData>>{running};
    // Present but unset, so it is written as a full record and not as nil. Its two unset dates
    // bring the twelve-byte timestamp form into the samples.
    events.NextEvent = NextEventMetaData{};
    out.push_back(MessageSerializer::serialize(events));

    SaveResourceFlowArgs flow;
    flow.Value = 40;
    flow.GameResource = GameResource::GEM;
    flow.FlowType = FlowType::SINK;
    flow.FlowReason = FlowReason::TANK_SKIN;
    out.push_back(MessageSerializer::serialize(flow));

    SubmitGiftCodeRes gift;
    gift.GiftCodeData = GiftCodeData{1, 2, 3, MessagePack::OrderedMap<std::int32_t, std::int32_t>{{4, 5}}};
    gift.Result = true;
    out.push_back(MessageSerializer::serialize(gift));

    GetNewsRes news;
    // Forty characters exceed the 31 that a one-byte string header can count, so the last text
    // starts with d9 28. The nil between the texts is an absent entry, not an empty one.
    news.Messages = std::vector<std::optional<std::string>>{"one", std::nullopt, std::string(40, 'n')};
    out.push_back(MessageSerializer::serialize(news));

    GetProfileRes profile;
    profile.FullPlayerData = account;
    out.push_back(MessageSerializer::serialize(profile));

    // A login whose service list carries framework notices, one nested in another.
    using namespace Pelto::Common::ServiceData;
    Pelto::Common::BattleEndResultData result;
    result.Winner = Pelto::Common::BattleWinner::Team1;
    Pelto::Common::BattleEndPlayerInfo player;
    player.CardsDeployedCountById = MessagePack::OrderedMap<std::string, std::uint32_t>{{"card", 2}};
    // The map's values are optional lists, so a reader has to handle a nil as well as an array
    // behind a key.
    player.CardIdToDamagePerformed = MessagePack::OrderedMap<std::string, std::optional<std::vector<std::int32_t>>>{
        {"card", std::vector<std::int32_t>{1, 2}}};
    result.PlayerInfos = std::vector<std::optional<Pelto::Common::BattleEndPlayerInfo>>{player};
    auto battle = std::make_shared<BattleResultServiceData>();
    battle->Result = result;
    auto video = std::make_shared<VideoAdServiceData>();
    // The parentheses matter: they give eight bytes of value 1, while braces would give two bytes,
    // 8 and 1.
    video->RewardData = std::vector<std::uint8_t>(8, 1);
    Pelto::Common::LoginRes login;
    // The second service wraps the video notice in a redirect, so reading it enters the service
    // union again from inside one of its own members. The first and third carry their notice
    // directly.
    login.Services = std::vector<Pelto::Common::Service>{
        Pelto::Common::Service(1, battle), Pelto::Common::Service(2, std::make_shared<RedirectServiceData>(9, video)),
        Pelto::Common::Service(3, std::make_shared<DonationRequestCreatedServiceData>("item", 2, 7, when))};
    out.push_back(MessageSerializer::serialize(login));
    return out;
}

// Returns a fresh list on each call. The records cut, content and account are filled once and
// reused in several messages, so changing one of them changes more than one body.
inline std::vector<std::vector<std::uint8_t>> sampleBodies() {
    using namespace common::duneforge;
    using MessagePack::MessageSerializer;
    std::vector<std::vector<std::uint8_t>> out;

    // Makes a tank state that differs from the others only in its id. The fractions used, such as
    // 75.5 and -12.25, are exact in binary, so they come back from a float unchanged.
    auto state = [](std::int32_t id) {
        TankStateWithPosAndRot s;
        s.PlayerID = id;
        s.Health = 75.5f;
        s.Armor = 20;
        s.Position = GameVector2(-12.25f, 3.5f);
        s.Rotation = 12;
        return s;
    };

    TurnChanged turn;
    turn.Turn = -1;
    turn.TurnNumber = 20;
    turn.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1), state(2)};
    out.push_back(MessageSerializer::serialize(turn));

    Shot shot;
    PlayerShot ps;
    ps.PlayerID = 1;
    ps.Weapon = 17;
    ps.Angle = 45.5f;
    ps.Power = 800;
    ps.Position = GameVector2(1, 2);
    shot.shoots = std::vector<std::optional<PlayerShot>>{ps, ps};
    out.push_back(MessageSerializer::serialize(shot));

    ShotIsFinishedArgs finished;
    Destruction cut;
    cut.Position = GameVector2(5, -3);
    cut.Size = GameVector2(2, 2);
    finished.Destructions = std::vector<std::optional<Destruction>>{cut, cut, cut};
    // Four tanks and three cuts in one message, so the body has two lists of records of different
    // lengths next to each other.
    finished.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1), state(2), state(3), state(4)};
    finished.TurnNumber = 9;
    finished.TankID = 1;
    out.push_back(MessageSerializer::serialize(finished));

    GameplayOtherInfo info;
    DamageDoubler doubler;
    doubler.Position = GameVector2(3, 4);
    doubler.Turn = 18;
    InGameLootbox box;
    Lootbox content;
    // 300 does not fit in one byte, so the coin count is written as cd 01 2c.
    content.Coin = 300;
    content.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{1, 2}, {3, 4}};
    // 36,000,000,000 ticks of 100 ns are one hour, a number that needs 64 bits. The lootbox has to
    // be complete here, because the next line copies it into the box.
    content.XpFactor = XpFactor{1.5f, platform::TimeSpan(36'000'000'000)};
    box.Lootboxes = MessagePack::OrderedMap<std::int32_t, std::optional<Lootbox>>{{1, content}};
    box.Turn = 16;
    info.DamageDoubler = std::vector<std::optional<DamageDoubler>>{doubler};
    info.InGameLootbox = std::vector<std::optional<InGameLootbox>>{box};
    info.screenSizeX = 19.5f;
    info.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(7)};
    out.push_back(MessageSerializer::serialize(info));

    GetInitialDataRes initial;
    // 300 characters are more than an eight-bit length can count, so the header is da 01 2c. The
    // text is not valid JSON, which does not matter to the codec: it carries it as a plain string.
    initial.GameDetails = std::string(300, '{');
    FullPlayerData account;
    account.PlayerID = 42;
    account.Username = "player";
    account.Nickname = "nick";
    // Half a second past midnight, so this date also needs a timestamp form with nanoseconds.
    account.RewardTime = platform::DateTime::fromCivil(2020, 1, 1) + platform::TimeSpan(5'000'000);
    // A booster of one tick, the shortest span above zero. It contrasts with the one-hour booster
    // of the lootbox, whose time takes nine bytes.
    account.XpFactor = XpFactor{2, platform::TimeSpan(1)};
    // The account is copied here and used again for the authentication reply and for the later
    // samples, so its fields are set before this line.
    initial.PlayerData = account;
    initial.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{1, 10}, {2, 20}};
    initial.TakenSocialPrizes = std::vector<SocialType>{SocialType::INSTAGRAM};
    initial.PlayerBoughtAvatars = std::vector<std::int32_t>{1, 2, 3};
    PlayerTankData tank;
    tank.PlayerBoughtSkins = std::vector<std::int32_t>{0, 1};
    initial.PlayerTanksData = std::vector<std::optional<PlayerTankData>>{tank};
    out.push_back(MessageSerializer::serialize(initial));

    Pelto::Common::LoginRes login;
    login.Config.CdnRoot = "cdn";
    login.State = std::vector<std::uint8_t>(40, 7);
    // A service without data writes nil where the notice would stand. The login in
    // laterSampleBodies covers services that do carry one.
    login.Services = std::vector<Pelto::Common::Service>{Pelto::Common::Service(1, nullptr)};
    login.ABGroup = MessagePack::OrderedMap<std::string, std::optional<std::string>>{{"a", "b"}};
    out.push_back(MessageSerializer::serialize(login));

    Pelto::Common::LoginArgs loginArgs;
    loginArgs.Version = "1.0.0";
    loginArgs.ExtraInfo = ExtraInfo{};
    // More than 32 bits can hold, so the user id takes the eight-byte integer form.
    loginArgs.UserId = 1234567890123;
    out.push_back(MessageSerializer::serialize(loginArgs));

    ReconnectRes reconnect;
    reconnect.Destructions =
        MessagePack::OrderedMap<std::int32_t, std::optional<std::vector<std::optional<Destruction>>>>{{3, std::vector<std::optional<Destruction>>{cut}}};
    reconnect.TankStateWithPosAndRots = std::vector<std::optional<TankStateWithPosAndRot>>{state(1)};
    reconnect.result = true;
    out.push_back(MessageSerializer::serialize(reconnect));

    AuthenticationRes auth;
    auth.FoundedRegisteredAccount = std::vector<std::optional<PlayerData>>{account, account};
    auth.Message = "m";
    out.push_back(MessageSerializer::serialize(auth));

    RealtimeBotsMoves moves;
    RealtimeBotMoveHelper plan;
    // Negative and positive moves are mixed, so the array alternates between the bytes ff and 01.
    plan.MovesSide = std::vector<std::int32_t>{-1, 1, -1};
    plan.MovesTime = std::vector<std::int32_t>{1, 2, 3};
    moves.BotsMoves = std::vector<std::optional<RealtimeBotMoveHelper>>{plan};
    out.push_back(MessageSerializer::serialize(moves));

    Pelto::Router::GetEndPointRes endPoint;
    endPoint.NextRouterPort = 8080;
    out.push_back(MessageSerializer::serialize(endPoint));

    // The returned list lives until the loop ends, so its bodies can be moved out instead of
    // copied.
    for (auto& body : laterSampleBodies(account, content)) out.push_back(std::move(body));
    return out;
}

} // namespace wiretest
