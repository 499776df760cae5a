#pragma once

#include "protocol/game/AccountMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/ShopRecords.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {
class GameObject;
}
struct DailyMissionShopParts;

// The menu scene controller's face to the screens below it (chests, missions, events, the result
// screen's follow-ups). The menu controller implements it and registers itself while its scene runs;
// a lower screen that needs the menu's shared panels asks `MenuHub::current()`, which is null outside
// the menu scene.
class MenuHub {
public:
    virtual ~MenuHub() = default;

    // The shared loading cover; `show` false hides it.
    virtual void showOrHideLoading(bool show) = 0;
    // The success-or-failure panel with a fixed text or the server's message.
    virtual void showSuccessOrFailurePanel(bool success, const std::string& message) = 0;
    // OK of the reward panel: the status bar counts up to the account's new amounts.
    virtual void OkInPurchaseSuccededPanel() = 0;

    // The shortage panels of the garage, the armory, the avatars and the chests.
    virtual void showOrHideNotEnoughCoins(bool show) { (void)show; }
    virtual void showOrHideNotEnoughGems(bool show) { (void)show; }
    // The reward panel: one line per granted kind; `weapons` maps shell ids to counts.
    virtual void showPurchaseSucceedPanel(int coins, int gems, int tickets, float xpFactor, int xpFactorDuration,
                                          const std::optional<std::map<int, int>>& weapons, const std::string& message) {
        (void)coins, (void)gems, (void)tickets, (void)xpFactor, (void)xpFactorDuration, (void)weapons, (void)message;
    }
    // Rebuilds the armory's shell list after shells were granted.
    virtual void refreshArmoryShells() {}
    // The panel that says the player's shells are too few for a battle.
    virtual void showNotEnoughBulletsPanel() {}
    // Whether the matchmaking panel is shown (the player is searching for a match).
    virtual bool isMatchMakingPanelShown() const { return false; }
    // The leaderboard gift panel names the kind of the prize it claims, before it sends the claim.
    virtual void setClickedLeaderboardPrizeType(common::duneforge::LeaderboardType type) { (void)type; }

    // The settings drop-down of the top bar: whether it is down, and a press of its button (which
    // closes it when it is down). A menu without the drop-down never has it down.
    virtual bool isDropdownPanelDown() const { return false; }
    virtual void pressOpenDropdownButton() {}
    // The panel that asks whether to leave the game.
    virtual void showAreYouSureToExitPanel() {}
    // The not-enough-tickets panel of the events, with its text (a matchmaking that lacks tickets).
    virtual void showNotEnoughTicketPanel() {}
    // The cover shown while a rewarded video loads and plays; null when the menu has none.
    virtual platform::GameObject* loadingVideoCover() { return nullptr; }
    // Sets the settings and daily-reward buttons' animators to "Idle" (after the daily reward is claimed).
    virtual void setSettingAndDailyRewardButton() {}

    // Another player's profile popup, filled from the server's reply.
    virtual void showOtherProfilePanel(const common::duneforge::GetProfileRes& profile) { (void)profile; }

    // The shop's in-game-currency purchase of a pack, with its loading panel and delayed cancel.
    virtual void purchase(const common::duneforge::DuneforgeShopItem& item) { (void)item; }
    // The daily missions' copies on the shop panel of the configuration's group; null when it has none.
    virtual DailyMissionShopParts* dailyMissionShopParts() { return nullptr; }

    static MenuHub* current() { return s_current; }
    static void setCurrent(MenuHub* hub) { s_current = hub; }
    // Clears the registration only when `hub` is still the registered one.
    static void clearCurrent(const MenuHub* hub) {
        if (s_current == hub) s_current = nullptr;
    }

private:
    static inline MenuHub* s_current = nullptr;
};
