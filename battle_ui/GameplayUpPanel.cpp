/*
 * Arranges the turn indicator and avatar slots from a fixed table chosen by team size. The size is
 * read once, at start; the left slots mirror the right ones around x = 0.
 */
#include "battle_ui/GameplayUpPanel.h"

#include "battle/BattleDetails.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

std::optional<GameplayUpPanel::Layout> GameplayUpPanel::layoutFor(int count) {
    if (count == 1)
        return Layout{.turn = {true, 1, {0, 0}},
                      .right1 = {true, 0.8f, {438, 15}},
                      .left1 = {true, 0.8f, {-438, 15}},
                      .right2 = {false, 0.8f, {681, 31}},
                      .left2 = {false, 0.8f, {-681, 31}}};
    // Two a side shrinks the first slots from 0.8 to 0.6 and moves them from 438 to 290, making
    // room for the second pair at 681.
    if (count == 2)
        return Layout{.turn = {true, 0.8f, {0, -28}},
                      .right1 = {true, 0.6f, {290, 31}},
                      .left1 = {true, 0.6f, {-290, 31}},
                      .right2 = {true, 0.6f, {681, 31}},
                      .left2 = {true, 0.6f, {-681, 31}}};
    return std::nullopt;
}

void GameplayUpPanel::apply(int count) {
    const auto layout = layoutFor(count);
    // Any other size leaves the panel as the scene has it.
    if (!layout) return;
    auto place = [](const platform::Ref<platform::RectTransform>& rt, const Place& p, bool placeHidden) {
        if (!rt) return;
        rt->gameObject().setActive(p.shown);
        // Only the second slots are ever hidden; for a team of one they keep their old scale and
        // position.
        if (!p.shown && !placeHidden) return;
        rt->transform().setLocalScale({p.scale, p.scale});
        rt->anchoredPosition = p.position;
    };
    place(turn, layout->turn, true);
    place(right1, layout->right1, true);
    place(left1, layout->left1, true);
    place(right2, layout->right2, false);
    place(left2, layout->left2, false);
}

void GameplayUpPanel::start() {
    if (BattleDetails::instance) apply(BattleDetails::instance->eachTeamPlayerCount);
}
