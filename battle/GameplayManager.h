#pragma once

#include "battle/GameResult.h"
#include "battle/GameplayHud.h"
#include "battle/Turn.h"
#include "data/Float.h"
#include "data/Integer.h"
#include "data/TankModel.h"
#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/TurnMessages.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AudioSource;
class Camera;
class GameObject;
} // namespace platform
namespace Holmgate {
class NewNetworkService;
}
class BattleConnection;
class GroundHelper;
class TankController;

// The battle scene's controller. The server runs the match: every TurnChanged is the truth for
// health, armor, places and whose turn it is. The manager runs the turn timer, sends the local
// shot and launches every shot the server echoes, reports the end of every shot with all tank
// states and the turn's ground cuts, shares cuts, and handles resign, disconnect, reconnect, a long
// pause and the end of the battle. Per scene: each new manager takes over `instance`.
class GameplayManager : public platform::Component {
public:
    using Destruction = common::duneforge::Destruction;
    using TankStates = std::vector<std::optional<common::duneforge::TankStateWithPosAndRot>>;

    static platform::Ref<GameplayManager> instance;
    // The connection every battle scene uses; set once by the application (and by tests).
    static BattleConnection* connection;
    static constexpr float goodScreenSizeDefault = 14.2f;
    static constexpr float cameraStep = 0.05f;
    static constexpr float startWait = 1.5f;
    static constexpr float fixLoopInterval = 0.7f;
    static constexpr float menuAfterOwnDisconnect = 2.0f;
    static constexpr int groundLayerMask = 512;

    GameplayManager();

    bool isTutorial = false;
    platform::Ref<platform::GameObject> player;
    std::vector<platform::Ref<platform::GameObject>> teammates;
    std::vector<platform::Ref<platform::GameObject>> enemies;
    Turn currentTurn = Turn::ENEMY;
    Holmgate::Integer remainingTurnsCount;
    Holmgate::Float timerNumber;
    Holmgate::Float turboModeTurnTimeFactor{1.0f};
    int thisTurnShootsCount = 0;
    std::vector<Destruction> currentTurnDestructions;
    std::vector<Destruction> currentTurnDestructionsForBroadcasting;
    std::vector<int> handledDestructions;
    bool tikTakPlayed = false;
    bool battleEnded = false;
    bool isFirstTurnChange = false;
    platform::DateTime applicationPauseTime;
    platform::DateTime battleStartTimeForGA;
    platform::RoutineHandle turnTimerCoroutine;
    platform::RoutineHandle fixTanksPositionAndRotationCoroutine;
    std::shared_ptr<GroundHelper> playingGround;
    platform::Ref<platform::GameObject> createdGround;
    platform::Vector2 halfOfScreenSize;
    float goodScreenSize = goodScreenSizeDefault;
    bool resultPanelOpened = false;

    // Scene references.
    GameplayHud* hud = nullptr;
    platform::Ref<platform::Camera> battleCamera;
    platform::Ref<platform::GameObject> backgroundSprite;
    platform::Ref<platform::GameObject> fog;
    platform::Ref<platform::AudioSource> tikTakAudioSource;

    // --- operations for the tanks, the shells and the screens ---
    void stampGround(platform::Vector2 position, platform::Vector2 deformerSize);
    // The same cut filed under the given turn.
    void stampGround(platform::Vector2 position, platform::Vector2 deformerSize, int turn);
    void addDestruction(const Destruction& destruction);
    int getRemainingTurnsCount() const { return remainingTurnsCount; }
    bool checkIfEveryTanksShotIsFinished() const;
    void tellServerThatShotIsFinished(int playerId, int turnThatShotHappened);
    void SendShoot(int shellId, int power, float angle, float x, float y, float z);
    void stopTurnTimer();
    void fixTanksPosition();
    void fixTanksRotation();
    TankController* findTankByPlayerId(int playerId) const;
    std::vector<TankController*> getAllTanks() const;
    Turn getTurn() const { return currentTurn; }
    const std::shared_ptr<GroundHelper>& getBattleGround() const { return playingGround; }
    void tutorialChat(int turnToShow);
    int getNumberOfBots() const;
    void restartClicked();
    GameplayHud& gameplayHud() const;

    // --- in-battle pickups ---
    platform::Ref<platform::GameObject> createdInGameLootbox;
    platform::Ref<platform::GameObject> createdDamageDoubler;
    // The plan's turn of the doubler on the ground.
    int createdDamageDoublerTurn = 0;
    std::string inGameLootboxPrefab = "Pickups/InGameLootbox";
    std::string onInGameLootboxEffectPrefab = "Pickups/InGameLootboxEffect";
    std::string damageDoublerPrefab = "Pickups/DamageDoubler";
    std::string shellCountPrefab = "Screens/ShellCount";
    std::string shellCountSound = "Sounds/lootbox_item_grab.wav";
    static constexpr float lootboxEffectLifetime = 2;
    static constexpr float lootboxRemoveDelay = 0.5f;
    static constexpr float shellCountGap = 1.8f;
    static constexpr float shellCountEdgeMargin = 1.5f;
    void createAndRemoveInGameLootbox();
    void createAndRemoveDamageDoubler();
    void destroyIt(platform::Vector2 inGameLootboxPosition, bool createExplosion);
    void fillInGameShells(const common::duneforge::Lootbox& lootbox);
    void createInGameShells(const common::duneforge::Lootbox& lootbox, platform::Vector2 startPos,
                            platform::Vector2 targetPos);
    platform::Routine createShellCounts(common::duneforge::Lootbox lootbox, platform::Vector2 inGameLootboxPosition,
                                        platform::Vector2 targetPos);
    // Where icon i of a row of `count` icons lands below a box at x (the row kept inside the screen).
    float shellCountX(float x, int count, int i) const;

    // --- camera fit ---
    void setMinimumScreenSize();
    void setCameraSize(float properScreenSizeX);
    float visibleWorldWidth() const;

    // --- server events ---
    void NetworkService_OnReconnectDataReady(const common::duneforge::ReconnectRes& data);
    void NetworkService_OnTurnChanged(const common::duneforge::TurnChanged& data);
    void NetworkService_OnGameIsOver(const common::duneforge::GameIsOver& data);
    void NetworkService_OnShot(const common::duneforge::Shot& data);
    void NetworkService_OnResigned(const common::duneforge::Resigned& data);
    void NetworkService_OnGameplayOtherInfo(const common::duneforge::GameplayOtherInfo& data);
    void NetworkService_OnInGameLootboxTaken(const common::duneforge::InGameLootboxTaken& data);
    void NetworkService_OnOpponentDisconnected(const common::duneforge::OpponentDisconnected& data);
    void NetworkService_OnBroadcastDestructions(const common::duneforge::BroadcastDestructions& data);

    void tankResigned(int playerId);
    void tankDisconneced(int playerId);
    void changeTurn(Turn turn);
    void setTurn(Turn turn);
    bool teammateIsAlive(int teamId) const;
    // Health, armor and place of each listed tank; the rotation tweened in 0.2 s or set at once.
    void setTanksState(const std::optional<TankStates>& states, bool tweenRotation = true);
    TankController* findTankOrLog(int playerId) const;
    platform::Routine showBattleResult(GameResult result, common::duneforge::GameIsOver gameOverData);
    platform::Routine waitBeforeBattleStartsIE();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

private:
    void send(std::function<void(Holmgate::NewNetworkService&)> request);
    void setGround(const std::shared_ptr<GroundHelper>& ground);
    void setTanks();
    platform::GameObject* createTank(const TankModel& model, const std::string& name, const std::string& tag,
                                     int slot, int side);
    TankStates tankStates(bool rotationForServer) const;
    std::vector<TankController*> getAllTanksInFixOrder() const;
    void stampAll(const std::vector<std::optional<Destruction>>& cuts, int turn);
    void playTikTak();
    void credit(const common::duneforge::GameIsOver& data);
    void sendEndAnalytics(GameResult result);
    platform::Routine startTimerIE();
    platform::Routine fixLoopIE();
    platform::Routine broadcastLoopIE();
    Subscription networkEvents_; // the service's battle events, while enabled
    bool paused_ = false;
};
