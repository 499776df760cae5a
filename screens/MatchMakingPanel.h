#pragma once

#include "data/TankModel.h"
#include "net/Subscription.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RoomRecords.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Button;
class GameObject;
} // namespace platform

// The matchmaking panel of the menu and of the battle scene: turns a battle mode into a matchmaking
// request, shows the search and the versus sequence, and loads the battle when the room starts.
// Its parts are the named nodes of its layout (Screens/MatchMakingPanel); the panel finds them itself,
// so the including scene only places the layout.
class MatchMakingPanel : public platform::Component {
public:
    using GameEventType = common::duneforge::GameEventType;
    using GameMode = common::duneforge::GameMode;

    static constexpr const char* layoutPath = "Screens/MatchMakingPanel";
    // A search longer than this is reported to analytics (the panel stays open).
    static constexpr double watchdogSeconds = 15;
    // The versus sequence: a wait after each shown tank, the outro, the scene transition.
    static constexpr double versusTankSeconds = 1;
    static constexpr double versusOutroSeconds = 0.5;
    static constexpr double versusTransitionSeconds = 2;
    // Layer of the tank models shown on the panel.
    static constexpr int tankModelLayer = 16;

    // What a mode button asks for.
    struct ModeSettings {
        GameMode gameMode = GameMode::Training;
        int teamSize = 1;
        bool turbo = false;
        const char* label = ""; // the button-click label; empty for a repeat
    };

    platform::Ref<platform::GameObject> screenDisabler;
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::GameObject> normalRadar;
    platform::Ref<platform::GameObject> weaponEventRadar;
    platform::Ref<platform::GameObject> playerAvatarHolder;
    std::vector<platform::Ref<platform::GameObject>> teammateAvatarHolders;
    std::vector<platform::Ref<platform::GameObject>> enemyAvatarHolders;
    // The cards of the match being searched: the player's, its teammates', then the opponents'.
    std::vector<platform::Ref<platform::GameObject>> allAvatarHolders;
    platform::Ref<platform::GameObject> playerTank;
    std::vector<platform::Ref<platform::GameObject>> teammateTanks;
    std::vector<platform::Ref<platform::GameObject>> enemyTanks;
    platform::Ref<platform::Animator> playerTankAnim;
    std::vector<platform::Ref<platform::Animator>> teammateTankAnims;
    std::vector<platform::Ref<platform::Animator>> enemyTankAnims;
    platform::Ref<platform::Animator> radarAnimator;
    platform::Ref<platform::Animator> transitionAnimator;
    platform::Ref<platform::Animator> vsAnimator;
    // The title over the search, and the one that takes its place once the room has started.
    platform::Ref<platform::GameObject> searchingTitle;
    platform::Ref<platform::GameObject> versusTitle;

    platform::Ref<platform::GameObject> playerTankGo;
    double matchmakingStartTime = 0;
    platform::RoutineHandle matchmakingErrorCor;

    // A mode button: the mode's own ticket price, a normal match.
    void startMatchMaking(int mode);
    // The full entry (event buttons pass their event's type, id and ticket price).
    void startMatchMaking(int mode, GameEventType eventType, int eventId, int ticketsNeeded);
    // The realtime mode buttons: modes 5 and 6 cost their configured tickets; without enough of them the
    // scene's not-enough-tickets panel opens, else the full entry starts a normal match.
    void startRealtimeBattle(int mode);
    // The cancel button (and the back key): closes the panel, which cancels the search.
    void cancelClicked();

    // Finds the layout's parts by name (once; the layout's factory calls it as it adds the panel).
    void findParts();

    void setRadar(GameEventType eventType);
    void setAnimationsSpeed(float speed);
    void setMatchMakingPanel();
    void matchMakingFinished();
    // The searching title, or (versus) the match-found title in its place.
    void showTitle(bool versus);

    // The mode table; mode -1 repeats the current match.
    static ModeSettings settingsOf(int mode, bool playerTurbo);
    // The ticket price of a mode button.
    static int ticketsOf(int mode);
    // True while a `RoomStarted` belongs to the matchmaking of the active scene: its panel is open, or it
    // was closed and the server has not yet answered the cancel. Otherwise (menu) it is a friendly battle.
    static bool ownsRoomStarted();
    // The panel of the active scene, open or not; null when the scene has none.
    static MatchMakingPanel* ofActiveScene();

    // Whether a cancel was sent and not answered yet.
    bool awaitingCancelReply() const { return cancelPending_; }
    // Whether the versus sequence of a started room runs.
    bool versusRunning() const { return static_cast<bool>(versus_); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void onStartMatchmaking(const common::duneforge::StartMatchmakingRes& res);
    void onUpdateMatchmakingInfo(const common::duneforge::UpdateMatchmakingInfo& info);
    void onRoomStarted(const common::duneforge::RoomStarted& started);
    void onCancelAnswered(const common::duneforge::CancelMatchmakingRes& res);
    platform::Routine watchdog();
    platform::Routine versusSequence();
    void lockClosing();

    // Cards and tank models.
    static void fillCard(platform::GameObject* card, const std::string& name, int badge, int avatar);
    void fillPlayerCard();
    // The template "TankPrefab/<id>" under `place`, its showroom behaviour off; null when it is missing.
    static platform::GameObject* showTank(platform::GameObject* place, int tankId, int skinId);
    static int shownTankId(int tankId);
    static void enable(const platform::Ref<platform::Animator>& animator, bool on);
    void clearShownTanks();

    // The scene's shortage panels.
    void showNotEnoughShells();
    static void showNotEnoughTickets();
    static void showFailure(const std::string& message);
    static bool inMenu();
    static bool inGameplay();

    bool bound_ = false;
    std::size_t teammateCardsShown_ = 0;
    bool cancelPending_ = false;
    bool roomStarted_ = false;
    platform::RoutineHandle versus_;
    Subscription events_;       // while enabled
    Subscription cancelReply_;  // from a cancel until its answer
    std::vector<platform::Ref<platform::GameObject>> shownTanks_;
};
