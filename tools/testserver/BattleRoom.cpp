/*
 * Runs one battle: it sets up the player's tank and the bots, alternates the turns, relays shots
 * and credits the result. A turn-based room goes from waiting for ready to aiming, to a shot in
 * flight, then to the next turn or the end. The server does not compute hits itself: echo sends
 * the shots out, and shotIsFinished brings back the tank states that result, unless reportTimedOut
 * ends the wait. Delayed steps go through afterInTurn, which ties them to the turn that set them.
 * Realtime rooms share the setup but have their own start and shooting.
 */
#include "tools/testserver/BattleRoom.h"
#include "tools/testserver/ResultFields.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/BotAim.h"
#include "tools/testserver/ChestRules.h"
#include "tools/testserver/DailyMissionRules.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

// Rejects NaN, infinity and magnitudes from one million up, so that a bad number from a client
// does not enter the room's state.
bool finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; }

PlayerData roomEntry(const FullPlayerData& p) {
    PlayerData d;
    d.PlayerID = p.PlayerID;
    d.Username = p.Username;
    d.Nickname = p.Nickname ? p.Nickname : p.Username;
    d.Level = p.Level;
    d.Avatar = p.Avatar;
    d.ArmorUpgrade = p.ArmorUpgrade;
    d.MotorUpgrade = p.MotorUpgrade;
    d.CurrentTankID = p.CurrentTankID;
    d.CurrentTankSkin = p.CurrentTankSkin;
    return d;
}

// The armour steps of the player's current tank; the room entry's count when the account lists no such tank.
int armorLevel(const Account& account) {
    for (const auto& tank : account.tanks)
        if (tank.TankID == account.player.CurrentTankID) return tank.ArmorLevel;
    return account.player.ArmorUpgrade;
}

constexpr const char* BotNames[] = {"Sandstorm", "Dune Fox", "Mirage", "Scorpion", "Oasis", "Sirocco"};

} // namespace

TankStateWithPosAndRot BattleRoom::Tank::state() const {
    TankStateWithPosAndRot s;
    s.PlayerID = playerId;
    s.Health = health;
    s.Armor = armor;
    s.Position = GameVector2(x, y);
    s.Rotation = rotation;
    return s;
}

BattleRoom::BattleRoom(Setup setup, Account& account, const BattleRules& rules, const TestServerOptions& options,
                       ServerClock& clock, Sender send)
    : setup_(setup), account_(account), rules_(rules), options_(options), clock_(clock), send_(std::move(send)),
      random_(setup.seed) {
    const FullPlayerData& p = account.player;
    PlayerData own = roomEntry(p);
    // The account's id replaces the one in the player data, since the tank and the checks on
    // incoming requests use account.playerId.
    own.PlayerID = account.playerId;
    PlayerData bot;
    bot.PlayerID = setup.botId;
    bot.IsBot = true;
    // The bot's name, its tank and the terrain are drawn from one seeded generator, in this order.
    // Adding or moving a draw changes the results that follow for the same seed.
    bot.Nickname = BotNames[random_.between(0, std::size(BotNames) - 1)];
    bot.Username = bot.Nickname;
    bot.Level = std::max(1, p.Level);
    bot.CurrentTankID = random_.between(1, 2);
    bot.BotDifficulty = BotDifficulty{};

    room_.Id = setup.id;
    room_.Name = "Room " + std::to_string(setup.id);
    room_.LeftPlayersData = std::vector<std::optional<PlayerData>>{own};
    room_.RightPlayersData = std::vector<std::optional<PlayerData>>{bot};
    room_.TerrainNumber = random_.between(0, MapCount - 1);
    room_.GameMode = setup.mode;
    room_.TeamPlayersCount = 1;
    // Without an event an empty one is stored, so the optional holds a value when the next line
    // writes through it.
    room_.gameplayEventData = setup.event.value_or(GameplayEventData{});
    room_.gameplayEventData->IsInGameLootboxEnabled = setup.mode == GameMode::WithStranger;
    if (setup.mode == GameMode::Realtime) {
        std::vector<std::int32_t> shells;
        for (const auto& [shell, count] : account.weapons) shells.push_back(shell);
        room_.RealtimeData = realtimeSettings(shells);
    }
    room_.Cost = setup.cost;

    const auto& ground = StartGround[room_.TerrainNumber];
    // The fields are id, side, full health, health, armor, x, y and rotation. Health starts at 0
    // here and is filled from fullHealth right after. Side -1 is the left and 1 the right, which
    // lets a turn change sides by negation.
    player_ = {account.playerId, -1, rules.fullHealth(own.CurrentTankID), 0, rules.armorFor(armorLevel(account)),
               -StartX, ground[0] + StartClearance, 0};
    player_.health = player_.fullHealth;
    // The bot gets the armor of level 0, whatever the player's level is.
    bot_ = {setup.botId, 1, rules.fullHealth(bot.CurrentTankID), 0, rules.armorFor(0), StartX, ground[1] + StartClearance, 0};
    bot_.health = bot_.fullHealth;
    if (setup.teamSize == 2) addTeamBots(bot);
}

std::vector<std::optional<TankStateWithPosAndRot>> BattleRoom::states() const {
    // The player comes first, then the main bot, then any further tanks.
    std::vector<std::optional<TankStateWithPosAndRot>> all{player_.state(), bot_.state()};
    for (const Tank& t : extra_) all.emplace_back(t.state());
    return all;
}

BattleRoom::Tank* BattleRoom::tankOf(std::int32_t playerId) {
    if (playerId == player_.playerId) return &player_;
    if (playerId == bot_.playerId) return &bot_;
    for (Tank& t : extra_)
        if (t.playerId == playerId) return &t;
    return nullptr;
}

void BattleRoom::gameplayIsReady(const GameplayIsReadyArgs& args) {
    // A repeated ready message is ignored. Without this check it would restart the turn count in
    // the middle of a battle.
    if (phase_ != Phase::WaitingForReady) return;
    GameplayOtherInfo info;
    const float width = args.screenSize ? args.screenSize->x : 0;
    // A missing or non-finite width becomes 0, and a finite one is limited to the range from 0 to
    // MaxScreenWidth. The finiteness test comes first because clamping a NaN would leave it a NaN.
    info.screenSizeX = std::isfinite(width) ? std::clamp(width, 0.0f, MaxScreenWidth) : 0;
    info.DamageDoubler = std::vector<std::optional<DamageDoubler>>{};
    info.InGameLootbox = std::vector<std::optional<InGameLootbox>>{};
    planPickups(info);
    info.TankStates = states();
    send(info);
    if (realtime()) return startRealtime();
    // Turns count down, so the first one has the highest number and turn 1 is the last. The
    // player's side opens.
    turnNumber_ = rules_.turnsInRound;
    startTurn(player_.side);
}

void BattleRoom::startTurn(int side) {
    turnSide_ = side;
    // A new serial makes the timers of the previous turn stale, which is why it changes before new
    // timers are set below.
    ++turnSerial_;
    shooter_ = 0;
    phase_ = Phase::Aiming;
    TurnChanged t;
    t.Turn = side;
    t.TurnNumber = turnNumber_;
    t.TankStates = states();
    send(t);
    const double turnTime = setup_.mode == GameMode::Training ? rules_.trainingTurnTime : rules_.turnTime;
    // The grace is added on the server only, so a shot fired at the very end of the turn can still
    // arrive in time.
    afterInTurn(turnTime + options_.turnGrace, &BattleRoom::turnTimedOut);
    if (botsPlay(side)) afterInTurn(options_.botDelay, &BattleRoom::botTurn);
}

void BattleRoom::afterInTurn(double seconds, void (BattleRoom::*action)(std::uint64_t)) {
    // The serial is captured now and compared when the timer fires. A timeout set in serial 7 does
    // nothing once serial 8 has begun, so timers need no cancelling. The weak pointer lets the
    // room be destroyed while timers are pending, but it also requires the room to be owned by a
    // shared_ptr and rules out calls from the constructor.
    const std::uint64_t turn = turnSerial_;
    clock_.after(seconds, [weak = weak_from_this(), action, turn] {
        auto self = weak.lock();
        if (self && self->phase_ != Phase::Over && self->turnSerial_ == turn) (self.get()->*action)(turn);
    });
}

void BattleRoom::turnTimedOut(std::uint64_t) {
    if (phase_ != Phase::Aiming) return; // a shot is on its way; its own wait ends the turn
    platform::Log::infof("[testserver] room {}: turn {} timed out", setup_.id, turnNumber_);
    endTurn();
}

void BattleRoom::botTurn(std::uint64_t) {
    if (phase_ != Phase::Aiming || botsOf(turnSide_).empty()) return;
    // A short drive, kept on the bots' own half of the ground.
    for (Tank* bot : botsOf(turnSide_)) {
        const float drive = static_cast<float>(random_.uniform(-BotMoveRange, BotMoveRange));
        // The drive is random in both directions, and onOwnHalf limits where it ends. Only x
        // changes; the height stays as it was.
        bot->x = onOwnHalf(bot->side, bot->x + drive);
        TankMoved moved;
        moved.PlayerID = bot->playerId;
        moved.Position = GameVector2(bot->x, bot->y);
        moved.Rotation = bot->rotation;
        send(moved);
    }
    // The shot is a separate step, so the time between the move and the shot can be set by
    // botDriveTime.
    afterInTurn(options_.botDriveTime, &BattleRoom::botShot);
}

void BattleRoom::botShot(std::uint64_t) {
    if (phase_ != Phase::Aiming) return;
    std::vector<PlayerShot> shots;
    for (Tank* bot : botsOf(turnSide_)) shots.push_back(aimedShot(*bot, targetOf(*bot)));
    // With no bot able to fire, the phase stays Aiming and the turn's own timeout ends it.
    if (!shots.empty()) echo(shots);
}

PlayerShot BattleRoom::aimedShot(const Tank& shooter, const Tank& target) {
    // Aimed at the target's tank, then spoiled a little so it can miss. A right-side tank faces left.
    const bool facesLeft = shooter.side > 0;
    const BotAim from{shooter.x, shooter.y};
    float angle = 45 + static_cast<float>(random_.uniform(-BotAngleJitter, BotAngleJitter));
    std::optional<float> power;
    // Tries up to three launch angles and keeps the first for which a power exists. With a jitter
    // of 2 degrees they are 47, 62 and 77; a right-side tank uses the mirrored 133, 118 and 103.
    // If none works, the first angle stays and the power falls back to 4000 below.
    for (float tries : {0.0f, 15.0f, 30.0f}) {
        const float tried = angle + tries;
        power = from.powerTo(target.x, target.y, facesLeft ? 180 - tried : tried);
        if (power) {
            angle += tries;
            break;
        }
    }
    // A factor around 1 applied to the exact power. A factor of 1.02, for example, turns 4000 into
    // 4080.
    const float error = 1 + static_cast<float>(random_.uniform(-BotPowerError, BotPowerError));
    PlayerShot shot;
    shot.PlayerID = shooter.playerId;
    shot.Weapon = BotWeapon;
    shot.Angle = facesLeft ? 180 - angle : angle;
    shot.Power = std::round(power.value_or(4000) * error);
    shot.Position = GameVector2(shooter.x, shooter.y);
    shot.Rotation = shooter.rotation;
    return shot;
}

void BattleRoom::tankMoved(const MoveTankArgs& args) {
    // A move counts only while the player's side is aiming and only for the player's own tank, so
    // a late message cannot shift a tank while a shot is in flight.
    if (phase_ != Phase::Aiming || turnSide_ != player_.side || args.PlayerID != player_.playerId) return;
    if (!args.Position || !finite(args.Position->x) || !finite(args.Position->y)) return;
    player_.x = args.Position->x;
    player_.y = args.Position->y;
    // A bad rotation is skipped on its own. The new position is kept and the tank holds its
    // earlier angle.
    if (finite(args.Rotation)) player_.rotation = args.Rotation;
}

void BattleRoom::shoot(const ShootArgs& args) {
    if (realtime() && phase_ == Phase::Aiming) turnSide_ = player_.side; // every side fires at any time
    // In a realtime room the line above has just made it the player's turn, so there the phase and
    // the player's health decide.
    if (phase_ != Phase::Aiming || turnSide_ != player_.side || player_.health <= 0) {
        platform::Log::infof("[testserver] room {}: a shot out of turn is dropped", setup_.id);
        return;
    }
    PlayerShot shot;
    shot.PlayerID = player_.playerId;
    shot.Weapon = args.Weapon;
    // Unusable numbers are replaced instead of dropping the shot: angle, power and rotation become
    // 0, and a bad position falls back to where the room last had the tank.
    shot.Angle = finite(args.Angle) ? args.Angle : 0;
    shot.Power = finite(args.Power) ? args.Power : 0;
    shot.Position = args.Position && finite(args.Position->x) && finite(args.Position->y)
                        ? *args.Position
                        : GameVector2(player_.x, player_.y);
    shot.Rotation = finite(args.Rotation) ? args.Rotation : 0;
    // The tank is moved to where the shot was fired from, so the room catches up with any move
    // message it missed.
    player_.x = shot.Position->x;
    player_.y = shot.Position->y;
    if (realtime()) return realtimeShoot(shot);
    // The player's bot teammate fires with the player.
    std::vector<PlayerShot> shots{shot};
    for (Tank* mate : botsOf(player_.side)) shots.push_back(aimedShot(*mate, targetOf(*mate)));
    echo(shots);
}

void BattleRoom::echo(const PlayerShot& shot) { echo(std::vector<PlayerShot>{shot}); }

void BattleRoom::echo(const std::vector<PlayerShot>& shots) {
    // The phase changes before the shots are sent, so from here on further shots and moves are
    // refused. The list must not be empty, since front is read from it.
    phase_ = Phase::ShotInFlight;
    shooter_ = shots.front().PlayerID;
    awaitingReports_.clear();
    Shot s;
    s.shoots = std::vector<std::optional<PlayerShot>>{};
    for (const PlayerShot& shot : shots) {
        s.shoots->emplace_back(shot);
        // Each shooter owes one report. A player and a teammate firing together leave two ids in
        // the list, and the turn goes on only when both have been answered or the wait runs out.
        awaitingReports_.push_back(shot.PlayerID);
    }
    send(s);
    afterInTurn(options_.reportWait, &BattleRoom::reportTimedOut);
}

void BattleRoom::reportTimedOut(std::uint64_t) {
    if (phase_ != Phase::ShotInFlight) return;
    platform::Log::infof("[testserver] room {}: no report of the shot of turn {}", setup_.id, turnNumber_);
    endTurn();
}

void BattleRoom::shotIsFinished(const ShotIsFinishedArgs& args) {
    // Only the reports of the shots in flight count: each shooter's, stamped with this turn.
    const auto awaited = std::find(awaitingReports_.begin(), awaitingReports_.end(), args.TankID);
    // The turn number guards against a report that arrives after its turn was ended by the
    // timeout, when the same tank may already be firing again.
    if (phase_ != Phase::ShotInFlight || awaited == awaitingReports_.end() || args.TurnNumber != turnNumber_) {
        platform::Log::infof("[testserver] room {}: report of tank {} for turn {} ignored", setup_.id, args.TankID,
                             args.TurnNumber);
        return;
    }
    if (args.TankStates)
        for (const auto& s : *args.TankStates) {
            if (!s) continue;
            Tank* t = tankOf(s->PlayerID);
            if (!t) continue;
            // A report can take health and armor away, never give them back.
            if (finite(s->Health)) t->health = std::clamp(s->Health, 0.0f, t->health);
            // With 30 armor left, a report of 50 leaves 30, one of 10 gives 10 and one of -5 gives
            // 0. When two reports cover the same tank, the lower value therefore stands, whichever
            // comes first.
            if (finite(s->Armor)) t->armor = std::clamp(s->Armor, 0.0f, t->armor);
            if (s->Position && finite(s->Position->x) && finite(s->Position->y)) {
                t->x = s->Position->x;
                t->y = s->Position->y;
            }
            if (finite(s->Rotation)) t->rotation = s->Rotation;
        }
    // Removing the shooter makes a second report of the same shot fail the check above. The
    // iterator is still valid because the loop does not touch the list.
    awaitingReports_.erase(awaited);
    if (awaitingReports_.empty()) endTurn();
}

void BattleRoom::endTurn() {
    // Deaths are judged per side and before the turn count, so a tank destroyed in the last turn
    // ends the battle as DEAD_TANK. Both sides falling together is a draw.
    const bool playerDead = healthShare(player_.side) <= 0, botDead = healthShare(bot_.side) <= 0;
    if (playerDead || botDead)
        return end(GameOverReason::DEAD_TANK, playerDead && botDead ? GameResult::DREW
                                              : playerDead         ? GameResult::LOST
                                                                   : GameResult::WON);
    // Turn 1 was the last. The side with the larger share of its health left wins, so tanks with
    // different full health are compared fairly.
    if (turnNumber_ <= 1) {
        const float own = healthShare(player_.side), other = healthShare(bot_.side);
        return end(GameOverReason::TURNS_FINISHED, own > other   ? GameResult::WON
                                                   : own < other ? GameResult::LOST
                                                                 : GameResult::DREW);
    }
    --turnNumber_;
    // Negating the side hands over the turn. Each side's turn uses up one number, so a round of 10
    // turns gives each side five.
    startTurn(-turnSide_);
}

void BattleRoom::resign() {
    // Before the battle has started, or after it has ended, resigning has no effect, so the result
    // is not credited a second time.
    if (phase_ == Phase::Over || phase_ == Phase::WaitingForReady) return;
    Resigned r;
    r.PlayerID = player_.playerId;
    send(r);
    player_.health = 0;
    end(GameOverReason::RESIGN, GameResult::LOST);
}

void BattleRoom::end(GameOverReason reason, GameResult result) {
    // Set first, because timers still pending check for Over and then do nothing.
    phase_ = Phase::Over;
    // Damage is the health missing from the enemy side, summed over its tanks. In a team battle it
    // includes what the teammate bot did.
    float damage = bot_.fullHealth - bot_.health, enemiesHealth = bot_.fullHealth;
    for (const Tank& t : extra_)
        if (t.side == bot_.side) {
            damage += t.fullHealth - t.health;
            enemiesHealth += t.fullHealth;
        }
    // The starting values are those of a defeat, and the branches below replace them for a win or
    // a draw. A winner of 0 means neither side.
    int coinFloor = rules_.loseCoinFloor, xp = 0, winner = bot_.side;
    float multiplier = rules_.loseCoinMultiplier;
    if (result == GameResult::WON) {
        coinFloor = rules_.winCoinFloor;
        multiplier = rules_.winCoinMultiplier;
        xp = rules_.winXp;
        winner = player_.side;
    } else if (result == GameResult::DREW) {
        coinFloor = rules_.drawCoinFloor;
        multiplier = rules_.drawCoinMultiplier;
        xp = rules_.drawXp;
        winner = 0;
    }
    FullPlayerData& p = account_.player;
    GameIsOver over;
    over.WinnerSide = winner;
    over.GameResult = result;
    over.GameOverReason = reason;
    // A fixed amount for the result plus a share of the damage. With a floor of 50, a multiplier
    // of 0.5 and 120 damage it gives 110 coins, and a negative sum becomes 0.
    over.Coins = std::max(0, coinFloor + static_cast<int>(std::lround(multiplier * damage)));
    // Scales with the part of the enemies' health that was taken: an inGameXp of 40 with half of
    // it gone gives 20.
    over.InGameXP = static_cast<int>(std::lround(rules_.inGameXp * damage / enemiesHealth));
    over.ResultXP = xp;
    over.OldLevel = p.Level;
    over.XpFactor = 1;
    over.MenuLootboxType = LootboxType::BRONZE;
    // The left side of the && is tested first, so give runs only after a win and no chest slot is
    // filled otherwise.
    over.GotMenuLootbox =
        result == GameResult::WON && ChestRules::fromGameDetails(options_.gameDetails).give(account_, over.MenuLootboxType);

    // Credited here once: the account's next initial data shows it.
    p.Coin += over.Coins;
    p.Xp += over.InGameXP + over.ResultXP;
    if (result == GameResult::WON) ++p.WinCount;
    // A draw raises neither counter.
    if (result == GameResult::LOST) ++p.LoseCount;
    // The level is worked out after the new experience is added. OldLevel was read before that, so
    // the two can be compared for a level-up.
    p.Level = rules_.levelFor(p.Xp, p.Level);
    over.NewLevel = p.Level;
    over.IsLevelUped = over.NewLevel > over.OldLevel;
    // Runs after the coins, counters and level are updated, so it sees the account as the battle
    // leaves it.
    addResultFields(over, account_, setup_.mode, options_);
    platform::Log::infof("[testserver] room {}: over ({}), player {} gets {} coins", setup_.id,
                         static_cast<int>(result), player_.playerId, over.Coins);
    // hud: the configured daily mission that a won battle completes, pushed while the battle runs.
    if (result == GameResult::WON && !options_.missionCompletedOnWin.empty()) {
        MissionCompleted mission;
        mission.Message = options_.missionCompletedOnWin;
        send(mission);
    }
    // Daily missions: the battle counts for its kind's mission, pushed before the result when it completes it.
    if (const auto item = DailyMissionRules::battleMission(setup_.mode, setup_.teamSize))
        if (auto notice = DailyMissionRules::count(account_, *item, ChestRules::now(options_, clock_.now())))
            if (options_.dailyMissionNotices) send(*notice);
    // The result goes out after the mission messages. The mission itself is counted above even
    // when its notices are switched off; only the message is held back then.
    send(over);
}
