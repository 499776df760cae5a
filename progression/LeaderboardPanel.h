#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/FriendMessages.h"

#include <cstdint>
#include <vector>

namespace platform {
class GameObject;
}

class LeaderboardManager;

// The leaderboard screen: its tabs, the loading image, the count-down group and another player's
// profile. Leaderboard replies carry no type, and the server answers in order on the one connection:
// the screen numbers the requests its tabs send and hands each reply only to the tab whose latest
// request it answers, so a late reply of a tab left behind is never drawn.
class LeaderboardPanel : public platform::Component {
public:
    static constexpr const char* profileLogLine = ">>>>>>>>>>>>>>>>>>>>>>>>ShowUserProfiel: ";

    platform::Ref<platform::GameObject> profilePanel;
    platform::Ref<platform::GameObject> loadingImage;
    // Its second child is the sentence label, its third the count-down label.
    platform::Ref<platform::GameObject> remainingTimeToGetPrize;
    platform::Ref<LeaderboardManager> hourlyLeaderboardManager;
    platform::Ref<LeaderboardManager> dailyLeaderboardManager;
    platform::Ref<LeaderboardManager> weeklyLeaderboardManager;
    platform::Ref<LeaderboardManager> monthlyLeaderboardManager;
    platform::Ref<LeaderboardManager> totalLeaderboardManager;
    platform::Ref<LeaderboardManager> eventLeaderboardManager;

    // The tab toggles, in the order of `tabs()`.
    std::vector<platform::Ref<platform::GameObject>> toggles;

    // Sends the tab's request; the tab draws only the reply to its latest one.
    void requestLeaderboard(LeaderboardManager& tab, int eventId);
    void ShowUserProfiel(int playerId);
    void OnGetProfileDataReady(const common::duneforge::GetProfileRes& data);

    // The tab toggles: the toggle at index i shows the tab at index i (hourly .. event).
    std::vector<LeaderboardManager*> tabs() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Ticket {
        platform::Ref<LeaderboardManager> tab;
        std::uint64_t number = 0;
    };
    void onLeaderboard(const common::duneforge::GetLeaderboardRes& data);
    void onDisconnected();
    void wireToggles();

    // Finds the parts by name below the screen's root.
    void findParts();

    bool connectionDown_ = false;
    std::uint64_t sent_ = 0;
    std::uint64_t answered_ = 0;
    std::vector<Ticket> latest_;
    Subscription leaderboard_;
    Subscription disconnected_;
    Subscription connected_;
    Subscription resumed_;
    Subscription profile_;
};
