#pragma once

#include "data/MenuTab.h"
#include "data/PopUp.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RoomRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

// What the battle scene hands back to the menu scene (the tab and popup to open, the daily missions
// completed during battles) and the shared rewarded-video flow.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class MenuAndGameplayCommonThings : public platform::Component {
public:
    static platform::Ref<MenuAndGameplayCommonThings> instance;

    MenuTab tabToOpenInMenu = MenuTab::BATTLE;
    PopUp popupToShow = PopUp::NOTHING;
    std::vector<common::duneforge::MissionCompleted> completedDailyMissionsInGameplay;

    // Shows a rewarded video. When one starts, `loadingPanel` shows until the video has ended and the
    // client is connected; then the ad-watched notice goes out with `where` and `onAdFinished(rewarded)`
    // runs. When none can start, the panel is hidden and nothing else happens.
    void watchVideo(std::function<void(bool rewarded)> onAdFinished, platform::GameObject* loadingPanel,
                    const std::string& where, const std::string& GAItemId);

    static bool isInMenuScene();
    static bool isInGameplayScene();
    // The menu is open and its tutorial black panel is shown.
    static bool isTutorialForegroundPanelEnabled();
    // Whether the menu's tutorial black panel is shown; set by the menu while it is open.
    static void setTutorialForegroundQuery(std::function<bool()> query);

    // The analytics label of a battle kind.
    static std::string getGameModeForGA(common::duneforge::GameMode gameMode, int eachTeamPlayersCount);

protected:
    void awake() override;
};
