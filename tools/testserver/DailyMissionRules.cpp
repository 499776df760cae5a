/*
 * Tracks an account's progress through a fixed table of missions for one UTC day and pays the
 * rewards. Game events arrive through count, which raises a counter and reports the step that
 * completes a mission; claim and claimFinal later hand out the rewards through creditLootbox.
 * These three and list all begin with settle, which wipes the record when the day has changed, so
 * no progress or claim carries over from another day. Completion is not stored but worked out from
 * the counters each time.
 */
#include "tools/testserver/DailyMissionRules.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/ChestRules.h"

#include <algorithm>
#include <string>

using namespace common::duneforge;

namespace {

// The pointer leads into the static table and so stays valid; null means the item has no entry
// there.
const DailyMissionRules::Mission* missionOf(DailyMissionItem item) {
    for (const auto& m : DailyMissionRules::missions())
        if (m.id == item) return &m;
    return nullptr;
}

bool completed(const Account& account, const DailyMissionRules::Mission& m) {
    const auto it = account.dailyMissions.counts.find(m.id);
    return it != account.dailyMissions.counts.end() && it->second >= m.total;
}

// The first `kinds` shells the account owns, `count` of each.
void addShells(const Account& account, Lootbox& loot, std::size_t kinds, int count) {
    // Set even for an account without shells, which then gets an empty list. Each further kind
    // gets one shell more than the one before: a count of 3 over three kinds gives 3, 4 and 5.
    loot.Weapons.emplace();
    for (std::size_t i = 0; i < std::min(kinds, account.weapons.size()); ++i)
        loot.Weapons->append(account.weapons[i].first, count + static_cast<int>(i));
}

} // namespace

const std::vector<DailyMissionRules::Mission>& DailyMissionRules::missions() {
    // The order here is the order in which list reports the missions. An added entry also becomes
    // a condition for the final chest, and without a case of its own in rewardOf it pays shells.
    static const std::vector<Mission> all = {
        {DailyMissionItem::ONE_VS_ONE_BATTLE, "سه نبرد یک به یک انجام بده", "Play three 1v1 battles", OneVsOneBattles},
        {DailyMissionItem::TWO_VS_TWO_BATTLE, "یک نبرد دو به دو انجام بده", "Play a 2v2 battle", TwoVsTwoBattles},
        {DailyMissionItem::FRINDLY_BATTLE, "با یک دوست نبرد کن", "Battle a friend", FriendlyBattles},
        {DailyMissionItem::DAMAGE_DOUBLER, "دو برابر کننده آسیب را بگیر", "Take a damage doubler", DamageDoublers},
        {DailyMissionItem::CRITICAL_HIT, "دو بار به نقطه ضعف دشمن بزن", "Land two critical hits", CriticalHits},
        {DailyMissionItem::FREE_CHEST, "صندوق رایگان را باز کن", "Open the free chest", FreeChests},
        {DailyMissionItem::BUY_BULLET, "از زرادخانه گلوله بخر", "Buy shells in the armory", BulletPurchases},
    };
    return all;
}

std::optional<DailyMissionItem> DailyMissionRules::battleMission(GameMode mode, int teamSize) {
    if (mode == GameMode::Training) return std::nullopt;
    // Checked before the team size, so a two-a-side battle with a friend counts for the friend
    // mission alone.
    if (mode == GameMode::WithFriend) return DailyMissionItem::FRINDLY_BATTLE;
    return teamSize >= 2 ? DailyMissionItem::TWO_VS_TWO_BATTLE : DailyMissionItem::ONE_VS_ONE_BATTLE;
}

platform::DateTime DailyMissionRules::endOfDay(platform::DateTime now) {
    // Whole-number division drops the time of day. At exactly midnight the result is the following
    // midnight, a full day ahead.
    const std::int64_t day = now.ticks() / platform::TimeSpan::TicksPerDay;
    return platform::DateTime((day + 1) * platform::TimeSpan::TicksPerDay);
}

void DailyMissionRules::settle(Account& account, platform::DateTime now) {
    const std::int64_t day = now.ticks() / platform::TimeSpan::TicksPerDay;
    // Any different day number resets the record, including an earlier one. Rewards completed but
    // not claimed are lost with it.
    if (account.dailyMissions.day == day) return;
    account.dailyMissions = DailyMissionDay{};
    account.dailyMissions.day = day;
}

bool DailyMissionRules::allCompleted(const Account& account) {
    // Looks at progress only, so the final chest can be taken while single mission rewards are
    // still unclaimed.
    return std::all_of(missions().begin(), missions().end(), [&](const Mission& m) { return completed(account, m); });
}

std::optional<MissionCompleted> DailyMissionRules::count(Account& account, DailyMissionItem item, platform::DateTime now) {
    settle(account, now);
    const Mission* m = missionOf(item);
    // Stopping at a completed mission keeps the counter from passing its total and the notice from
    // being sent twice.
    if (!m || completed(account, *m)) return std::nullopt;
    // A missing counter starts at 0. With a total of 3, the first two calls bring it to 1 and 2
    // and return nothing; the third returns the notice, and the reward still waits for claim.
    if (++account.dailyMissions.counts[item] < m->total) return std::nullopt;
    MissionCompleted notice;
    notice.Message = std::string("ماموریت «") + m->nameFa + "» انجام شد!";
    return notice;
}

Lootbox DailyMissionRules::rewardOf(const Account& account, DailyMissionItem item) {
    Lootbox loot;
    switch (item) {
    case DailyMissionItem::ONE_VS_ONE_BATTLE: loot.Coin = 120; break;
    case DailyMissionItem::TWO_VS_TWO_BATTLE: loot.Gem = 3; break;
    case DailyMissionItem::FRINDLY_BATTLE: loot.Ticket = 1; break;
    case DailyMissionItem::DAMAGE_DOUBLER: loot.Coin = 60; break;
    case DailyMissionItem::CRITICAL_HIT: loot.Gem = 2; break;
    case DailyMissionItem::FREE_CHEST: loot.Ticket = 1; break;
    // Shell purchases land here: 2 of the first kind the account owns and 3 of the second.
    default: addShells(account, loot, 2, 2); break;
    }
    return loot;
}

Lootbox DailyMissionRules::finalReward(const Account& account) {
    Lootbox loot;
    loot.Coin = 300;
    loot.Gem = 10;
    loot.Ticket = 2;
    addShells(account, loot, 3, 3);
    return loot;
}

GetPlayerDailyMissionsRes DailyMissionRules::list(Account& account, platform::DateTime now) {
    // The reset may change the account, which is why even this query needs it writable.
    settle(account, now);
    GetPlayerDailyMissionsRes res;
    res.DailyMissions.emplace();
    for (const Mission& m : missions()) {
        DailyMission d;
        d.ID = m.id;
        d.NameFa = m.nameFa;
        d.NameEn = m.nameEn;
        d.TotalCount = m.total;
        const auto it = account.dailyMissions.counts.find(m.id);
        d.CurrentCount = std::min(m.total, it == account.dailyMissions.counts.end() ? 0 : it->second);
        d.Completed = completed(account, m);
        d.Claimed = account.dailyMissions.claimed.count(m.id) > 0;
        d.Lootbox = rewardOf(account, m.id);
        res.DailyMissions->push_back(d);
    }
    res.DailyMissionsFinalRewardIsReady = allCompleted(account);
    res.PlayerTakenDailyMissionFinalReward = account.dailyMissions.finalClaimed;
    res.EndTime = endOfDay(now);
    return res;
}

ClaimDailyMissionRewardRes DailyMissionRules::claim(Account& account, DailyMissionItem item, platform::DateTime now) {
    settle(account, now);
    ClaimDailyMissionRewardRes res;
    const Mission* m = missionOf(item);
    if (!m) res.Message = UnknownMission;
    else if (!completed(account, *m)) res.Message = NotCompleted;
    else if (account.dailyMissions.claimed.count(item)) res.Message = AlreadyClaimed;
    // Up to this point a message means a refusal, so the success text may be set only after this
    // check.
    if (res.Message) return res;
    account.dailyMissions.claimed.insert(item);
    res.Result = true;
    res.Lootbox = rewardOf(account, item);
    res.Message = Claimed;
    creditLootbox(account, *res.Lootbox);
    return res;
}

ClaimDailyMissionsFinalRewardRes DailyMissionRules::claimFinal(Account& account, platform::DateTime now) {
    settle(account, now);
    ClaimDailyMissionsFinalRewardRes res;
    // Tested first, so a repeated claim is told the chest was taken. Unlike claim, success here
    // leaves the message unset.
    if (account.dailyMissions.finalClaimed) res.Message = FinalTaken;
    else if (!allCompleted(account)) res.Message = FinalNotReady;
    if (res.Message) return res;
    account.dailyMissions.finalClaimed = true;
    res.Result = true;
    res.Lootbox = finalReward(account);
    creditLootbox(account, *res.Lootbox);
    return res;
}
