/*
 * Lays out a round's loot boxes and damage doublers in advance and decides which report of a box
 * earns its content. The constructor draws everything from one seeded generator, so the same setup
 * gives the same plan on the same standard library. Afterwards only take changes the state, by
 * recording the turns of boxes already credited.
 */
#include "tools/testserver/PickupPlan.h"

#include <algorithm>
#include <random>

using namespace common::duneforge;

PickupPlan::PickupPlan(const Setup& setup) : players_(setup.playerIds) {
    std::mt19937 random(setup.seed);
    // A half width of 7 gives places from -5.5 to 5.5. A world narrower than the margin gives 0,
    // so the range never turns around.
    const float reach = std::max(0.0f, setup.halfWidth - EdgeMargin);
    std::uniform_real_distribution<float> x(-reach, reach);
    auto place = [&] { return GameVector2(x(random), Height); };
    for (int after : BoxTurns) {
        // Turn numbers count down: with 20 turns the boxes come at 18, 12 and 6. With 8 turns only
        // the one at 6 remains, as 0 and -6 are skipped.
        const int turn = setup.turnsInRound - after;
        if (turn <= 0) continue;
        InGameLootbox box;
        box.Turn = turn;
        box.Position = place();
        box.Lootboxes.emplace();
        for (std::int32_t id : setup.playerIds) {
            Lootbox loot;
            loot.Coin = CoinsInBox;
            if (!setup.shellIds.empty()) {
                std::uniform_int_distribution<size_t> pick(0, setup.shellIds.size() - 1);
                loot.Weapons.emplace();
                loot.Weapons->insert(setup.shellIds[pick(random)], ShellsInBox);
            }
            box.Lootboxes->insert(id, loot);
        }
        boxes_.push_back(std::move(box));
    }
    for (int after : DoublerTurns) {
        const int turn = setup.turnsInRound - after;
        if (turn <= 0) continue;
        DamageDoubler doubler;
        doubler.Turn = turn;
        doubler.Position = place();
        doublers_.push_back(doubler);
    }
}

std::optional<InGameLootboxTaken> PickupPlan::take(const TakeInGameLootboxArgs& report) {
    if (std::find(players_.begin(), players_.end(), report.PlayerID) == players_.end()) return std::nullopt;
    const auto box = std::find_if(boxes_.begin(), boxes_.end(), [&](const InGameLootbox& b) { return b.Turn == report.Turn; });
    // The turn identifies a box. It is recorded only after player and box are known to be valid,
    // so a rejected report doesn't use up the box.
    if (box == boxes_.end() || !taken_.insert(report.Turn).second) return std::nullopt;
    InGameLootboxTaken taken;
    taken.PlayerID = report.PlayerID;
    taken.Position = box->Position;
    if (box->Lootboxes)
        for (const auto& [id, loot] : *box->Lootboxes)
            if (id == report.PlayerID) taken.Lootbox = loot;
    return taken;
}
