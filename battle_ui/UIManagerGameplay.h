#pragma once

#include "battle/BattleControls.h"
#include "protocol/game/MatchmakingMessages.h"
#include "battle/GameplayHud.h"
#include "net/ConnectionScreen.h"
#include "net/Subscription.h"
#include "protocol/game/BattleEventMessages.h"
#include "screens/BattleHub.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace platform
class AvatarHolderScript;
class SelectedShellButtonScript;
class ShellsPanelScript;
class TankUiController;

// The battle scene's HUD. It decides no rule of the battle: the battle manager and the tanks tell it
// what to show (the down panel for the side whose turn it is, the timer, the turns left with the
// turbo look, the aiming aids, the notices, the victory lootbox) and it turns the player's presses
// (move, fire, shell, chat, resign) into calls on them. It dresses every tank with its presentation
// and is the connection driver's battle screen. Per scene: each new copy takes over `instance`.
class UIManagerGameplay : public platform::Component, public ConnectionScreen, public GameplayHud, public BattleHub {
public:
    static platform::Ref<UIManagerGameplay> instance;
    static constexpr const char* layout = "Screens/Gameplay";
    static constexpr float noticeTime = 6;
    static constexpr float lowMotorRest = 1.5f;
    static constexpr float lowMotorTouchGrace = 0.1f;
    static constexpr float lowMotorSlideTime = 0.5f;
    static constexpr float lowMotorStartX = -20;
    static constexpr float eventDescriptionDelay = 3.5f;
    static constexpr float eventDescriptionTime = 4;
    static constexpr int eventDescriptionShows = 2;
    static constexpr float lootboxDelay = 1.2f;
    static constexpr float lootboxFlight = 0.8f;
    static constexpr float avatarFlashLife = 3;
    static constexpr float lootboxLinger = 1;
    // The aiming dots of a tutorial battle: how many, and the flight seconds between two.
    static constexpr int tutorialDotsNumber = 30;
    static constexpr float tutorialDotsSpacing = 0.08f;
    static constexpr const char* victoryLootboxPrefab = "Screens/Gameplay/VictoryLootbox";
    static constexpr const char* avatarFlashPrefab = "Screens/Gameplay/AvatarFlash";

    // The battle scene's HUD: the controller and its canvas, built from the layout and bound by name.
    static UIManagerGameplay* build();

    // Panels.
    platform::Ref<platform::GameObject> loadingPanel;
    platform::Ref<platform::GameObject> turnTimeTutorialPanel;
    platform::Ref<platform::GameObject> chatPanel;
    platform::Ref<platform::GameObject> eventDescriptionPanel;
    platform::Ref<platform::GameObject> lowMotorPanel;
    platform::Ref<platform::GameObject> enemyResignedPanel;
    platform::Ref<platform::GameObject> connectionLostPanel;
    platform::Ref<platform::GameObject> successPanel;
    // Its text label is the first child of its first child.
    platform::Ref<platform::GameObject> failurePanel;
    platform::Ref<platform::GameObject> areYouSureToQuitGamePanel;
    platform::Ref<platform::GameObject> matchStartPanel;
    platform::Ref<platform::GameObject> connectionErrorWifiIcon;
    // Canvases and transforms. The battle reaches the canvas through mainCanvas().
    platform::Ref<platform::Canvas> hudCanvas;
    platform::Ref<platform::GameObject> tanksHudCanvas;
    platform::Ref<platform::GameObject> upPanel;
    platform::Ref<platform::GameObject> downPanel;
    // Timer and turns.
    platform::Ref<platform::Text> turnTimerText;
    platform::Ref<platform::Text> turnsCountText;
    platform::Ref<platform::Image> playerTimerImage;
    platform::Ref<platform::Image> enemyTimerImage;
    platform::Ref<platform::GameObject> lastShootVfx;
    platform::Ref<platform::GameObject> turboModeVfx;
    // Down panel.
    platform::Ref<platform::Button> leftButton;
    platform::Ref<platform::Button> rightButton;
    platform::Ref<platform::GameObject> leftButtonFrontImage;
    platform::Ref<platform::GameObject> rightButtonFrontImage;
    platform::Ref<platform::Button> shootButton;
    platform::Ref<platform::GameObject> enemyTurnAnimation;
    std::string shootLockedSprite = "UI/Gameplay/ShootLocked";
    std::string enemyTurnSprite = "UI/Gameplay/EnemyTurn";
    platform::Ref<platform::GameObject> moveButtonsPanel;
    platform::Ref<platform::GameObject> fuelBase;
    platform::Ref<platform::Image> fuelImage;
    platform::Ref<platform::Button> chatButton;
    platform::Ref<SelectedShellButtonScript> currentShellButton;
    platform::Ref<platform::GameObject> currentShellButtonInfiniteForEvents;
    platform::Ref<ShellsPanelScript> shellsPanelScript;
    platform::Ref<platform::GameObject> resignButton;
    // Aiming aids: the dots, the red line and the circle are the controls' (below); the marker of the
    // last shot is the HUD's.
    platform::Ref<platform::GameObject> shootInputHandlerOfLastShot;
    // Templates and art.
    platform::Ref<platform::GameObject> healthAndArmorBarsPrefab;
    std::string redHealthBarForEnemies = "UI/Gameplay/HealthRed";
    std::string bronzeLootboxSprite = "UI/Gameplay/LootboxBronze";
    std::string silverLootboxSprite = "UI/Gameplay/LootboxSilver";
    std::string goldenLootboxSprite = "UI/Gameplay/LootboxGolden";
    std::string tankExplosionVfx = "Effects/TankExplosion";
    // The aiming objects and the result screen's stand-in.
    platform::Ref<BattleControls> controls;

    float lastShotShootInputHandlerScale = 1;
    float lastShotShootInputHandlerZRotation = 0;

    // ConnectionScreen.
    void showConnectionLostPanel(bool show) override;
    void showConnectionErrorIcon() override;
    platform::Transform* topCanvas() override;

    // GameplayHud.
    platform::Transform* mainCanvas() override;
    void setTurnTimerText(float seconds) override;
    void setTurnsNumber(int remainingTurns) override;
    bool isTurboMode() const override { return turboMode_; }
    void EndTurboMode() override;
    void setDownPanelButtonsState(Turn turn) override;
    void setDownPanelButtonsStateToLocked() override;
    bool areMoveAndShootButtonsLocked() const override;
    void crossFadeShootButton(const std::string& state) override;
    void showOrHideAimingHelpers(bool show) override;
    void setMoveTankButtonsEvents(TankController& player) override;
    void setMoveTankButtonsEvents(TankController& player, platform::Button* left, platform::Button* right) override;
    void afterShoot() override;
    void showTurnTimeTutorial() override;
    void showTankResign(const std::string& name) override;
    void showTankDisconneced(const std::string& name, bool itsMe) override;
    void showTurnsFinished(int eachTeamPlayersCount) override;
    void createVictoryLootbox(platform::Vector2 position, common::duneforge::LootboxType type) override;
    void playMatchStartTransitionEnd() override;
    void slideInUpPanel() override;
    void slideInDownPanel() override;
    void showLowMotorPanel() override;
    void showOrHideChatPanel() override;
    void setAvatarHolder(int slot, int side, int playerId) override;
    TankView* tankCreated(platform::GameObject& tank, int slot, int side) override;
    void rebuildShellPicker() override;
    void decreaseMusicVolume(float factor) override;
    bool isMatchResultPanelActive() const override;
    void openMatchResultPanel(const ResultPanelData& data) override;
    // The tutorial's events, forwarded to its sequencer.
    void playerTankMoved() override;
    bool tutorialLocksInput() const override;
    void inputsChanged(float power, float angle) override;
    void enemyShotEnded() override;
    void playerShotEnded() override;
    void enemyDied() override;

    // BattleHub.
    void showFailurePanel(const std::string& message) override;
    void showAreYouSureToQuitGamePanel() override;
    void showorHideLoading(bool show) override;
    // The result screen's not-enough-tickets panel.
    void showNotEnoughTicketPanel() override;

    // The fire button.
    void shootButtonPressed();
    void showOrHideAimingHelperDots(bool show);
    // The colour of every aiming dot.
    void changeDotsColor(float r, float g, float b, float a);
    void hideResignPanel();
    void showSuccessOrFailurePanel(bool success, const std::string& message);
    void currentShellButtonClicked();
    // The quit panel's confirm button: the resignation goes to the server and the menu loads at once.
    void iResign();
    void OnFingerDown();
    void NetworkService_OnMissionCompleted(const common::duneforge::MissionCompleted& data);
    platform::GameObject* findAvatarHolderByPlayerId(int id) const;
    AvatarHolderScript* findAvatarHolderByNumber(int number) const;

    // "{0:0}:{1:00}" of the whole minutes and seconds, never below 0:00.
    static std::string turnTimerLabel(float seconds);
    // The turns left for each side.
    static int turnsShown(int remainingTurns);
    // What a fired shell is reported as: the item and the currency of the weapon sink.
    static std::string weaponSinkItem(common::duneforge::GameMode mode, int eachTeamPlayerCount);
    static std::string weaponSinkCurrency(common::duneforge::GameMode mode);

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    // In a tutorial battle each aiming dot gets its TutorialDotScript.
    void watchTutorialDots();
    // The current tutorial step's controls hold over the player's turn.
    void keepTutorialControls();
    TankController* playerTank() const;
    TankUiController* playerTankUi() const;
    bool dotsStyle() const;
    void lockedLook(const std::string& bannerSprite);
    void showNotice(const std::string& text);
    void accountShot(const std::shared_ptr<class AbsShell>& shell);
    void showEventLook();
    static platform::Routine eventDescriptionIE(platform::Ref<platform::GameObject> panel, std::string description);
    platform::Routine victoryLootboxIE(platform::Ref<platform::GameObject> box, platform::Ref<platform::GameObject> target);

    bool turboMode_ = false;
    platform::Ref<TankController> moveTank_;
    Subscription missionEvents_;
};
