/*
 * Adds the two extra bots of a team room and answers what the turn code asks about a side: who can
 * still shoot, how much health is left, whom to aim at. The player's and the bot's own tanks live
 * outside extra_, so the side queries look at them separately.
 */
#include "tools/testserver/BattleRoom.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

// The team bots' player ids: the room's bot id moved by this much, once for each.
constexpr std::int32_t TeamBotIdStep = 1000000;
// How far inside the first tank of its side a team bot stands; the clients settle it onto the ground.
constexpr float TeamBotInset = 2.2f;
constexpr const char* TeamBotNames[] = {"Haboob", "Khamsin"};

} // namespace

// Needs player_ and bot_ already placed and both player lists of room_ present, since it copies
// positions from the former and appends to the latter.
void BattleRoom::addTeamBots(const PlayerData& bot) {
    room_.TeamPlayersCount = 2;
    for (int k = 0; k < 2; ++k) {
        const int side = k == 0 ? player_.side : bot_.side;
        PlayerData d = bot;
        // With bot id 7 the two get 1000007 and 2000007.
        d.PlayerID = setup_.botId + TeamBotIdStep * (k + 1);
        d.Nickname = d.Username = TeamBotNames[k];
        d.CurrentTankID = random_.between(1, 2);
        (side < 0 ? room_.LeftPlayersData : room_.RightPlayersData)->emplace_back(d);
        const Tank& beside = side < 0 ? player_ : bot_;
        // The inset points to the middle: side -1 beside x -5 gives -2.8, side 1 beside 5 gives
        // 2.8.
        Tank t{d.PlayerID, side, rules_.fullHealth(d.CurrentTankID), 0, rules_.armorFor(0),
               beside.x - side * TeamBotInset, beside.y, 0};
        t.health = t.fullHealth;
        extra_.push_back(t);
    }
}

// The pointers reach into extra_, so they hold only until it grows.
std::vector<BattleRoom::Tank*> BattleRoom::botsOf(int side) {
    std::vector<Tank*> bots;
    if (side == bot_.side && bot_.health > 0) bots.push_back(&bot_);
    for (Tank& t : extra_)
        if (t.side == side && t.health > 0) bots.push_back(&t);
    return bots;
}

// Dead tanks still count in the full health: 0 of 100 and 50 of 100 give 0.25.
float BattleRoom::healthShare(int side) const {
    float left = 0, full = 0;
    for (const Tank* t : {&player_, &bot_}) {
        if (t->side != side) continue;
        left += t->health;
        full += t->fullHealth;
    }
    for (const Tank& t : extra_)
        if (t.side == side) {
            left += t.health;
            full += t.fullHealth;
        }
    return full > 0 ? left / full : 0;
}

bool BattleRoom::botsPlay(int side) {
    if (side == bot_.side) return true;
    return side == player_.side && player_.health <= 0 && !botsOf(side).empty();
}

const BattleRoom::Tank& BattleRoom::targetOf(const Tank& bot) const {
    const Tank& first = bot.side == bot_.side ? player_ : bot_;
    if (first.health > 0) return first;
    for (const Tank& t : extra_)
        if (t.side == first.side && t.health > 0) return t;
    // With the whole side dead the first tank is returned anyway, so the reference is valid.
    return first;
}

// For side -1 an x of 3 becomes -1, and -12 becomes -8.5.
float BattleRoom::onOwnHalf(int side, float x) {
    constexpr float Near = 1, Far = 8.5f;
    return side > 0 ? std::clamp(x, Near, Far) : std::clamp(x, -Far, -Near);
}

// Dead bots stay in the list, so it is never empty and the realtime slots and shot gap don't
// shift.
std::vector<BattleRoom::Tank*> BattleRoom::allBots() {
    std::vector<Tank*> bots{&bot_};
    for (Tank& t : extra_) bots.push_back(&t);
    return bots;
}
