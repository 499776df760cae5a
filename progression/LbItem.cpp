/*
 * Passes the row's player id to the nearest enclosing leaderboard panel; without one, a tap does
 * nothing.
 */
#include "progression/LbItem.h"

#include "progression/LeaderboardPanel.h"

#include "platform/core/GameObject.h"

void LbItem::Clicked() {
    if (auto* panel = gameObject().getComponentInParent<LeaderboardPanel>()) panel->ShowUserProfiel(playerId);
}
