// The garage and armory requests: tank part upgrades on the server's clock, tanks and skins bought and
// chosen, shells bought, and the account's resources.
#include "tools/testserver/GameSession.h"

#include "tools/testserver/MessageCast.h"
#include "tools/testserver/ServerClock.h"

#include "data/Formulas.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/ShopMessages.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

// The motor has two steps, to these levels.
constexpr std::int32_t MotorFirstStepLevel = 12;
// These levels are what raise() writes, while nextStep() chooses the price by
// config.motorFirstUpgrade. The two have to agree: with motorFirstUpgrade at 12, a motor raised to
// 12 finds its second step, and one raised to 25 finds none.
constexpr std::int32_t MotorSecondStepLevel = 25;

// Returns a pointer into the account's own list, so changes made through it are changes to the
// account; null when the player doesn't own the tank.
PlayerTankData* ownedTank(Account& a, std::int32_t tankId) {
    for (PlayerTankData& t : a.tanks)
        if (t.TankID == tankId) return &t;
    return nullptr;
}

const Tank* catalogueTank(const GameDetails& config, std::int32_t tankId) {
    for (const Tank& t : config.tanks)
        if (t.id == tankId) return &t;
    return nullptr;
}

// Returns a reference so that raise() can write through it. Any part other than ARMOR and MOTOR
// falls to the fuel level, so handlers check isPart() before they use a part sent by the client.
std::int32_t& levelOf(PlayerTankData& tank, TankPart part) {
    switch (part) {
    case TankPart::ARMOR: return tank.ArmorLevel;
    case TankPart::MOTOR: return tank.MotorLevel;
    default: return tank.FuelLevel;
    }
}

// The price and level gate of the part's next step; none when the part is at its end.
const UpgradeCost* nextStep(const GameDetails& config, TankPart part, std::int32_t level) {
    // Without upgrade data in the configuration no part has a next step. The upgradesCount limit
    // holds for the motor too, whose level jumps instead of counting up by one.
    if (!config.tankUpgrade || level >= config.upgradesCount) return nullptr;
    if (part == TankPart::MOTOR) {
        // A motor above the first step's level has already taken both steps. With
        // motorFirstUpgrade at 12, levels 0 to 11 use cost 0, level 12 uses cost 1, and 25 ends
        // here.
        if (level > config.motorFirstUpgrade) return nullptr;
        const auto& steps = config.tankUpgrade->motorUpgradeCosts;
        const size_t step = level >= config.motorFirstUpgrade ? 1 : 0;
        return step < steps.size() ? &steps[step] : nullptr;
    }
    const auto& steps = config.tankUpgrade->upgradeCosts;
    // Armor and fuel use their level as the index of the next cost, so level 3 pays
    // upgradeCosts[3] to reach 4. A level outside the list counts as the end of the part.
    return level >= 0 && static_cast<size_t>(level) < steps.size() ? &steps[static_cast<size_t>(level)] : nullptr;
}

// Called when an upgrade is claimed or skipped, not when it starts. Armor and fuel go up by one;
// the motor jumps to 12 from anything below it, and otherwise to 25.
void raise(PlayerTankData& tank, TankPart part) {
    std::int32_t& level = levelOf(tank, part);
    if (part == TankPart::MOTOR) level = level < MotorFirstStepLevel ? MotorFirstStepLevel : MotorSecondStepLevel;
    else ++level;
}

// The wait of the step from `level`: the first step's duration, longer by the multiplier at each level.
platform::TimeSpan upgradeDuration(const GameDetails& config, std::int32_t level) {
    // Dereferenced without a check: the caller must already have a step from nextStep(), which
    // returns none when tankUpgrade is missing.
    const TankUpgrade& u = *config.tankUpgrade;
    // A multiplier of zero or less counts as 1, which keeps every wait the same length. With a
    // start of 60000 ms and a multiplier of 1.5, level 2 waits 60000 * 2.25 = 135000 ms.
    const double ms = static_cast<double>(u.upgradeDurationStart) *
                      std::pow(u.upgradeDurationMultiply > 0 ? u.upgradeDurationMultiply : 1.0, level);
    // TimeSpan counts ticks of 100 ns, 10,000 to the millisecond, so 135000 ms become
    // 1,350,000,000 ticks.
    return platform::TimeSpan(static_cast<std::int64_t>(ms) * 10'000);
}

bool isPart(TankPart part) { return part == TankPart::ARMOR || part == TankPart::MOTOR || part == TankPart::FUEL; }

} // namespace

bool GameSession::handleGarageMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    (void)key;
    const GameDetails& config = context_.gameConfig;
    // Read once, so every check in a request sees the same instant. A manual clock with a
    // configured start gives that start plus its own seconds, which lets upgrades finish by moving
    // the clock; otherwise the system's UTC time is used.
    const platform::DateTime now = context_.clock && context_.clock->manual() && context_.options.manualClockUtcTicks
                                       ? platform::DateTime(context_.options.manualClockUtcTicks) +
                                             platform::TimeSpan::fromSeconds(context_.clock->now())
                                       : platform::SystemClock().utcNow();
    // A part's state as the server keeps it; a finished upgrade turns READY when it is looked at.
    auto partState = [&](Account& a, std::int32_t tankId, TankPart part) -> Account::PartUpgrade& {
        // The first look at a part creates its entry. No timer runs for an upgrade, so code that
        // needs the state has to come through here, or it may still see PENDING after the end
        // time.
        Account::PartUpgrade& u = a.partUpgrades[{tankId, part}];
        if (u.state == TankPartUpgradeState::PENDING && now >= u.endTime) u.state = TankPartUpgradeState::READY;
        return u;
    };
    auto stateRecord = [&](PlayerTankData& tank, TankPart part) {
        const Account::PartUpgrade& u = partState(*account_, tank.TankID, part);
        // The level is read at the time of the call, so a handler that raises a part must build
        // its record afterwards. A part with no upgrade running reports the current time as its
        // end.
        return TankPartState{part, levelOf(tank, part), u.state,
                             u.state == TankPartUpgradeState::NOT_STARTED ? now : u.endTime};
    };
    auto playerLevel = [&] { return context_.rules.levelFor(account_->player.Xp, account_->player.Level); };
    // Takes the price when the account holds it; else the shortage it lacks.
    auto charge = [&](const Cost& cost, ErrorType& error) {
        // Only coins and gems are compared and taken; a ticket price is not looked at. Both
        // balances are checked before either changes, so a refusal leaves the account as it was.
        // When both are short, the coin shortage is reported.
        FullPlayerData& p = account_->player;
        if (p.Coin < cost.Coin) error = ErrorType::NOT_ENOUGH_COIN;
        else if (p.Gem < cost.Gem) error = ErrorType::NOT_ENOUGH_GEM;
        else {
            p.Coin -= cost.Coin;
            p.Gem -= cost.Gem;
            return true;
        }
        return false;
    };
    auto refuse = [](auto& res, const char* message, ErrorType error = ErrorType::GENERAL) {
        res.Result = false;
        res.Message = message;
        res.ErrorType = error;
    };
    // A new garage message has to be added to this list as well as given a branch below, or the
    // function returns false before reaching it. The test comes before the login check so that
    // other messages are passed over even without an account.
    const bool known = messageAs<GetTankStateArgs>(m) || messageAs<StartTankUpgradeArgs>(m) ||
                       messageAs<SkipTankUpgradeByGemArgs>(m) || messageAs<ClaimTankUpgradeArgs>(m) ||
                       messageAs<BuyTankArgs>(m) || messageAs<BuyTankSkinArgs>(m) || messageAs<ChangeTankArgs>(m) ||
                       messageAs<ChangeTankSkinArgs>(m) || messageAs<GetPlayerResourcesArgs>(m) ||
                       messageAs<BuyBulletArgs>(m);
    if (!known) return false;
    // The request counts as handled but gets no reply, only a log line. Past this point account_
    // can be dereferenced.
    if (!account_) {
        platform::Log::infof("[testserver] connection {}: a garage request before a login", number_);
        return true;
    }
    Account& a = *account_;

    if (const auto* ask = messageAs<GetTankStateArgs>(m)) {
        GetTankStateRes res;
        res.TankPartStates.emplace();
        PlayerTankData* tank = ownedTank(a, ask->TankID);
        // A tank the player doesn't own still gets three records, at level 0 and not started, so
        // the reply has the same shape in both cases.
        for (TankPart part : {TankPart::ARMOR, TankPart::FUEL, TankPart::MOTOR})
            res.TankPartStates->push_back(tank ? stateRecord(*tank, part)
                                               : TankPartState{part, 0, TankPartUpgradeState::NOT_STARTED, now});
        reply(id, res);
        return true;
    }
    if (const auto* start = messageAs<StartTankUpgradeArgs>(m)) {
        StartTankUpgradeRes res;
        PlayerTankData* tank = ownedTank(a, start->TankID);
        // isPart() comes before levelOf(), which would take an unknown part for fuel. The step
        // stays null for a missing tank too, so the refusals below test the tank first to give the
        // right message.
        const UpgradeCost* step = tank && isPart(start->Part) ? nextStep(config, start->Part, levelOf(*tank, start->Part)) : nullptr;
        ErrorType error{};
        // The order of this chain matters: charge() takes the money as it tests, so it must stay
        // the last condition. Any check placed after it could refuse an upgrade already paid for.
        if (!tank) refuse(res, "این تانک را ندارید");
        else if (!step) refuse(res, "این قطعه بیشتر ارتقا نمی‌یابد");
        else if (partState(a, tank->TankID, start->Part).state != TankPartUpgradeState::NOT_STARTED)
            refuse(res, "ارتقای این قطعه در جریان است");
        else if (playerLevel() < step->levelNeeded) refuse(res, "سطح شما کافی نیست");
        else if (!charge(Cost{step->coins, 0, 0}, error)) refuse(res, "سکه کافی نیست", error);
        else {
            Account::PartUpgrade& u = partState(a, tank->TankID, start->Part);
            u.state = TankPartUpgradeState::PENDING;
            // The wait is worked out from the level before the upgrade, which stays in force until
            // the claim or the skip.
            u.endTime = now + upgradeDuration(config, levelOf(*tank, start->Part));
            res.Result = true;
            res.Coins = step->coins;
            // Goes through partState() again, so an upgrade with no wait at all is already
            // reported as READY here.
            res.TankPartState = stateRecord(*tank, start->Part);
        }
        reply(id, res);
        return true;
    }
    if (const auto* skip = messageAs<SkipTankUpgradeByGemArgs>(m)) {
        SkipTankUpgradeByGemRes res;
        PlayerTankData* tank = ownedTank(a, skip->TankID);
        // partState() turns a finished upgrade READY first, so gems can't be spent on one whose
        // time is up; that one has to be claimed.
        Account::PartUpgrade* u = tank && isPart(skip->Part) ? &partState(a, tank->TankID, skip->Part) : nullptr;
        if (!u || u->state != TankPartUpgradeState::PENDING) {
            refuse(res, "ارتقایی در جریان نیست");
        } else {
            // Ticks to milliseconds: 90 seconds left are 900,000,000 ticks, which give 90,000.
            // Less than one millisecond rounds down to 0.
            const std::int64_t left = std::max<std::int64_t>(0, (u->endTime - now).ticks() / 10'000);
            // Only the first entry of tankUpgrades is used as the time value; 0 stands in when the
            // list is missing or empty.
            const std::int64_t timeValue =
                config.tankUpgrade && !config.tankUpgrade->tankUpgrades.empty() ? config.tankUpgrade->tankUpgrades[0] : 0;
            const int gems = Formulas::timeToGem(left, timeValue, config.timeToGemUnits);
            ErrorType error{};
            if (!charge(Cost{0, gems, 0}, error)) {
                refuse(res, "جم کافی نیست", error);
            } else {
                // Runs only once the gems are taken. The level goes up at once, without passing
                // through READY, so no claim follows a skip.
                raise(*tank, skip->Part);
                u->state = TankPartUpgradeState::NOT_STARTED;
                res.Result = true;
                res.Gems = gems;
                res.TankPartState = stateRecord(*tank, skip->Part);
            }
        }
        reply(id, res);
        return true;
    }
    if (const auto* claim = messageAs<ClaimTankUpgradeArgs>(m)) {
        ClaimTankUpgradeRes res;
        PlayerTankData* tank = ownedTank(a, claim->TankID);
        Account::PartUpgrade* u = tank && isPart(claim->Part) ? &partState(a, tank->TankID, claim->Part) : nullptr;
        // READY is reached only through partState(), when the end time has passed. A part never
        // started, still waiting or already claimed is refused alike.
        if (!u || u->state != TankPartUpgradeState::READY) {
            res.Error = "ارتقا هنوز تمام نشده";
        } else {
            raise(*tank, claim->Part);
            // Back to NOT_STARTED, so a repeated claim is refused and the part's next step can be
            // started.
            u->state = TankPartUpgradeState::NOT_STARTED;
            res.Result = true;
            res.TankPartState = stateRecord(*tank, claim->Part);
        }
        reply(id, res);
        return true;
    }
    if (const auto* buy = messageAs<BuyTankArgs>(m)) {
        BuyTankRes res;
        const Tank* tank = catalogueTank(config, buy->TankID);
        ErrorType error{};
        // As with upgrades, the charge is the last test, so a tank that is unknown, already owned
        // or above the player's level costs nothing.
        if (!tank) refuse(res, "چنین تانکی نیست");
        else if (ownedTank(a, tank->id)) refuse(res, "این تانک را دارید");
        else if (playerLevel() < tank->levelNeeded) refuse(res, "سطح شما کافی نیست");
        else if (!charge(tank->cost, error)) refuse(res, "موجودی کافی نیست", error);
        else {
            // A new tank comes with skin 0 in its bought list, so the skin shop refuses to sell
            // that one again.
            a.tanks.push_back(PlayerTankData{.TankID = tank->id, .PlayerBoughtSkins = std::vector<std::int32_t>{0}});
            res.Result = true;
        }
        reply(id, res);
        return true;
    }
    if (const auto* buy = messageAs<BuyTankSkinArgs>(m)) {
        BuyTankSkinRes res;
        PlayerTankData* owned = ownedTank(a, buy->TankID);
        const Tank* tank = catalogueTank(config, buy->TankID);
        const TankSkin* skin = nullptr;
        if (tank)
            for (const TankSkin& s : tank->skins)
                if (s.id == buy->TankSkinID) skin = &s;
        // The conditional yields a copy, not a reference to the account's list, so the push below
        // doesn't disturb it. A tank without a list counts as having no skins.
        const auto& bought = owned && owned->PlayerBoughtSkins ? *owned->PlayerBoughtSkins : std::vector<std::int32_t>{};
        ErrorType error{};
        // An unowned tank and an unknown skin share one refusal. Past it, both pointers can be
        // used.
        if (!owned || !skin) refuse(res, "ابتدا باید تانک را بخرید!");
        else if (std::find(bought.begin(), bought.end(), skin->id) != bought.end()) refuse(res, "این رنگ را دارید");
        else if (playerLevel() < skin->unlockLevel) refuse(res, "سطح شما کافی نیست");
        else if (!charge(skin->cost, error)) refuse(res, "موجودی کافی نیست", error);
        else {
            // The list is optional and must exist before the push.
            if (!owned->PlayerBoughtSkins) owned->PlayerBoughtSkins.emplace();
            owned->PlayerBoughtSkins->push_back(skin->id);
            owned->CurrentSkin = skin->id;
            res.Result = true;
        }
        reply(id, res);
        return true;
    }
    if (const auto* change = messageAs<ChangeTankArgs>(m)) {
        const Tank* tank = catalogueTank(config, change->TankID);
        // A tank priced at zero coins and gems needs no purchase: choosing it at the required
        // level adds it to the account.
        const bool free = tank && tank->cost.Coin == 0 && tank->cost.Gem == 0 && playerLevel() >= tank->levelNeeded;
        if (!ownedTank(a, change->TankID) && free)
            a.tanks.push_back(PlayerTankData{.TankID = tank->id, .PlayerBoughtSkins = std::vector<std::int32_t>{0}});
        // Looked up again after the possible push, so a tank just added and one owned before take
        // the same path. If neither applies, the choice stays as it was and the client still gets
        // its acknowledgement.
        if (PlayerTankData* owned = ownedTank(a, change->TankID)) {
            a.player.CurrentTankID = owned->TankID;
            a.player.CurrentTankSkin = owned->CurrentSkin;
        }
        acknowledge(id);
        return true;
    }
    if (const auto* change = messageAs<ChangeTankSkinArgs>(m)) {
        if (PlayerTankData* owned = ownedTank(a, change->TankID)) {
            const auto& bought = owned->PlayerBoughtSkins ? *owned->PlayerBoughtSkins : std::vector<std::int32_t>{};
            // Skin 0 is allowed on every owned tank, even one whose bought list is missing.
            const bool has = change->SkinID == 0 || std::find(bought.begin(), bought.end(), change->SkinID) != bought.end();
            if (has) owned->CurrentSkin = change->SkinID;
            // The player record holds its own copy of the current tank's skin. It follows only
            // when the changed tank is the one in use.
            if (has && a.player.CurrentTankID == owned->TankID) a.player.CurrentTankSkin = change->SkinID;
        }
        acknowledge(id);
        return true;
    }
    if (messageAs<GetPlayerResourcesArgs>(m)) {
        GetPlayerResourcesRes res;
        res.Weapons.emplace();
        for (const auto& [shell, count] : a.weapons) res.Weapons->insert(shell, count);
        res.Coins = a.player.Coin;
        res.Gems = a.player.Gem;
        res.Tickets = a.player.Ticket;
        reply(id, res);
        return true;
    }
    if (const auto* buy = messageAs<BuyBulletArgs>(m)) {
        // One-way: a purchase the account cannot pay for is dropped without a word.
        const auto weapon = std::find_if(config.weapons.begin(), config.weapons.end(),
                                         [&](const Weapon& w) { return w.id == buy->WeaponID; });
        // Multiplied in 64 bits, since 50,000 coins times 100,000 shells is 5,000,000,000, beyond
        // 32 bits. An unknown weapon gets -1, which the test below rejects.
        const std::int64_t price = weapon == config.weapons.end() ? -1 : std::int64_t{weapon->price} * buy->Count;
        if (buy->Count > 0 && price >= 0 && price <= a.player.Coin) {
            // The price is no more than the player's coins here, which is why it can be narrowed.
            a.player.Coin -= static_cast<std::int32_t>(price);
            auto owned = std::find_if(a.weapons.begin(), a.weapons.end(), [&](const auto& w) { return w.first == buy->WeaponID; });
            if (owned == a.weapons.end()) a.weapons.emplace_back(buy->WeaponID, buy->Count);
            else owned->second += buy->Count;
            // Counted once per purchase, whatever the number of shells.
            countDailyMission(DailyMissionItem::BUY_BULLET);
        } else {
            platform::Log::infof("[testserver] connection {}: shell {} not bought", number_, buy->WeaponID);
        }
        acknowledge(id);
        return true;
    }
    return false;
}
