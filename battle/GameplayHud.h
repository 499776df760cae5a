#pragma once

#include "battle/GameResult.h"
#include "battle/Turn.h"
#include "platform/core/Vector2.h"
#include "protocol/game/MatchmakingMessages.h"

#include <string>

class TankController;
class TankView;
namespace platform {
class Button;
class GameObject;
class Transform;
} // namespace platform

// What the battle asks of its screen (the HUD, the result panel and the tutorial). The battle scene's
// screen controller implements it and hands itself to the battle manager; without one every call
// does nothing and the HUD's flags read as their defaults.
class GameplayHud {
public:
    virtual ~GameplayHud() = default;

    virtual void setTurnsNumber(int /*turns*/) {}
    virtual void setTurnTimerText(float /*seconds*/) {}
    virtual void setDownPanelButtonsState(Turn /*turn*/) {}
    virtual void setDownPanelButtonsStateToLocked() {}
    virtual bool areMoveAndShootButtonsLocked() const { return false; }
    virtual void showOrHideAimingHelpers(bool /*show*/) {}
    virtual bool isTurboMode() const { return false; }
    virtual void EndTurboMode() {}
    virtual void afterShoot() {}
    // The fire button's animator: "ShootBTN_Flash" or "ShootBTN_Def".
    virtual void crossFadeShootButton(const std::string& /*state*/) {}
    virtual void showTurnTimeTutorial() {}
    virtual void showTankResign(const std::string& /*nickname*/) {}
    virtual void showTankDisconneced(const std::string& /*nickname*/, bool /*itsMe*/) {}
    virtual void showTurnsFinished(int /*eachTeamPlayerCount*/) {}
    virtual void createVictoryLootbox(platform::Vector2 /*position*/, common::duneforge::LootboxType /*type*/) {}
    // "Matchmaking_Transition_End" on the match start panel.
    virtual void playMatchStartTransitionEnd() {}
    // "upPanelSlideIn" and "downPanelSlideIn".
    virtual void slideInUpPanel() {}
    virtual void slideInDownPanel() {}
    virtual void setMoveTankButtonsEvents(TankController& /*player*/) {}
    // The hint that the player's motor cannot climb the slope ahead.
    virtual void showLowMotorPanel() {}
    // The same for another pair of move buttons (the realtime panel's).
    virtual void setMoveTankButtonsEvents(TankController& /*player*/, platform::Button* /*left*/,
                                          platform::Button* /*right*/) {}
    // The HUD's canvas (null without a screen) and its chat panel.
    virtual platform::Transform* mainCanvas() { return nullptr; }
    virtual void showOrHideChatPanel() {}
    // The avatar holder of slot x side gets the player id; false when the top panel has none.
    virtual void setAvatarHolder(int /*slot*/, int /*side*/, int /*playerId*/) {}
    // A tank was made and its controller holds its model, before the set-up mirrors it: the screen
    // dresses it (skin, floating bars, avatar slot `slot` of `side`) and returns its presentation,
    // or null when it gives none.
    virtual TankView* tankCreated(platform::GameObject& /*tank*/, int /*slot*/, int /*side*/) { return nullptr; }

    // The shell picker rebuilt from the player's in-battle shells (after a loot box).
    virtual void rebuildShellPicker() {}

    // Music: MusicManager.decreaseMusicVolume.
    virtual void decreaseMusicVolume(float /*factor*/) {}

    // The result screen.
    virtual bool isMatchResultPanelActive() const { return false; }
    struct ResultPanelData {
        GameResult result = GameResult::NONE;
        int coins = 0;
        int coinsBefore = 0;
        int inGameXp = 0;
        int resultXp = 0;
        int xpBefore = 0;
        int nextLevelXp = 0;
        int nextOfNextLevelXp = 0;
        int eachTeamPlayerCount = 1;
        common::duneforge::GameMode gameMode{};
        bool isTutorial = false;
        int enemyId = 0;
        common::duneforge::GameIsOver gameOver;
    };
    virtual void openMatchResultPanel(const ResultPanelData& /*data*/) {}

    // The tutorial.
    virtual void playerTankMoved() {}
    // TutorialManager.getLockInput: a drag changes no aim while it holds.
    virtual bool tutorialLocksInput() const { return false; }
    virtual void inputsChanged(float /*power*/, float /*angle*/) {}
    virtual void enemyShotEnded() {}
    virtual void playerShotEnded() {}
    virtual void enemyDied() {}
};
