/*
 * Ties the battle HUD to the life of its scene and passes events between the battle, the network
 * service and the panels. onEnable() clears the shell flags and subscribes to mission messages,
 * while start() registers the HUD with the hub and the connection driver and sets the opening
 * look. The tank and lookup methods share the avatar holders under `upPanel`, which are told apart
 * by a signed number and a player id. Panel references may be empty and are tested before use, so
 * a missing part is skipped rather than stopping the battle.
 */
#include "battle_ui/UIManagerGameplay.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "battle_ui/AvatarHolderScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "battle_ui/TankUiController.h"
#include "battle_ui/MatchResultPanel.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkConnector.h"
#include "net/NewNetworkService.h"
#include "services/MusicManager.h"
#include "shells/ShellBattle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"

using namespace common::duneforge;

platform::Ref<UIManagerGameplay> UIManagerGameplay::instance;

void UIManagerGameplay::awake() { platform::registerSceneInstance(this, instance); }

void UIManagerGameplay::onEnable() {
    // These flags live on the ShellBattle instance, outside the HUD, so they are cleared whenever
    // the HUD is enabled.
    if (ShellBattle* battle = ShellBattle::instance.get()) {
        battle->takenCriticalHit = false;
        battle->takenDamageDoubler = false;
    }
    BattleConnection* link = GameplayManager::connection;
    // The subscription is kept in `missionEvents_`, which onDisable() resets. With no battle
    // connection or no service, nothing is subscribed.
    if (Holmgate::NewNetworkService* s = link ? link->networkService() : nullptr)
        missionEvents_ = s->OnMissionCompleted.listen(this, &UIManagerGameplay::NetworkService_OnMissionCompleted);
}

void UIManagerGameplay::onDisable() { missionEvents_.reset(); }

void UIManagerGameplay::start() {
    platform::registerSceneInstance(this, instance);
    BattleHub::setCurrent(this);
    ConnectionScreen::registerFor(Utility::gameplaySceneName, this);
    BattleDetails* bd = BattleDetails::instance.get();
    if (GameAnalyticsScript::instance) {
        GameAnalyticsScript::instance->customEvent("View:GameScene");
        // Sent only for a match against a stranger with one player per side; other modes and team
        // sizes report just the view.
        if (bd && bd->gameMode == GameMode::WithStranger && bd->eachTeamPlayerCount == 1)
            GameAnalyticsScript::instance->customEvent("BattleStarted:1v1");
    }
    if (shellsPanelScript) shellsPanelScript->setShellsButtons(true);
    const bool tutorial = GameplayManager::instance && GameplayManager::instance->isTutorial;
    // Hiding this button in a tutorial battle also takes away the button press that opens the quit
    // panel.
    if (tutorial && resignButton) resignButton->setActive(false);
    watchTutorialDots();
    if (matchStartPanel) matchStartPanel->setActive(true);
    showEventLook();
    // The connection may already be down when the scene starts, so its current state is checked
    // here instead of waiting for another event.
    auto* connector = NewNetworkConnector::instance.get();
    if (connector && connector->networkService && !connector->networkService->IsConnected())
        connector->showOrHideConnectionLostPanel(true);
}

void UIManagerGameplay::onDestroy() { BattleHub::clearCurrent(this); }

// The icon and the panel switch together here, while showConnectionErrorIcon() only turns the icon
// on. Passing false therefore clears both.
void UIManagerGameplay::showConnectionLostPanel(bool show) {
    if (connectionErrorWifiIcon) connectionErrorWifiIcon->setActive(show);
    if (connectionLostPanel) connectionLostPanel->setActive(show);
}

void UIManagerGameplay::showConnectionErrorIcon() {
    if (connectionErrorWifiIcon) connectionErrorWifiIcon->setActive(true);
}

platform::Transform* UIManagerGameplay::topCanvas() { return mainCanvas(); }

// Null when no canvas was bound, for example because the layout did not load in build(), so
// callers must test the result.
platform::Transform* UIManagerGameplay::mainCanvas() { return hudCanvas ? &hudCanvas->transform() : nullptr; }

TankController* UIManagerGameplay::playerTank() const {
    GameplayManager* m = GameplayManager::instance.get();
    return m && m->player ? m->player->getComponent<TankController>() : nullptr;
}

TankUiController* UIManagerGameplay::playerTankUi() const {
    TankController* t = playerTank();
    return t ? t->getComponent<TankUiController>() : nullptr;
}

// Matches the signed number given to the slots in bindUpPanel(): the second slot is 2 on the right
// and -2 on the left. Returns null when there is no panel or no such slot.
AvatarHolderScript* UIManagerGameplay::findAvatarHolderByNumber(int number) const {
    if (!upPanel) return nullptr;
    for (auto* holder : upPanel->getComponentsInChildren<AvatarHolderScript>(true))
        if (holder->number == number) return holder;
    return nullptr;
}

// Relies on the ids that setAvatarHolder() writes into the holders. createVictoryLootbox() uses it
// to find the player's slot.
platform::GameObject* UIManagerGameplay::findAvatarHolderByPlayerId(int id) const {
    if (!upPanel) return nullptr;
    for (auto* holder : upPanel->getComponentsInChildren<AvatarHolderScript>(true))
        if (holder->playerId == id) return &holder->gameObject();
    return nullptr;
}

// A side above zero keeps the slot number and any other side negates it: slot 1 with side 1 is
// holder 1 (Right1), slot 1 with side -1 is holder -1 (Left1). An unknown slot is ignored.
void UIManagerGameplay::setAvatarHolder(int slot, int side, int playerId) {
    if (AvatarHolderScript* holder = findAvatarHolderByNumber(side > 0 ? slot : -slot)) holder->playerId = playerId;
}

// Adds the presentation component to a tank and returns it as the battle's view of that tank, or
// null if the tank has no TankController. The ids, skin and turn time are filled in before
// bindParts() and SetSKin() run. Call it once per tank, since each call adds another component.
TankView* UIManagerGameplay::tankCreated(platform::GameObject& tank, int slot, int side) {
    TankController* controller = tank.getComponent<TankController>();
    if (!controller) return nullptr;
    auto* ui = tank.addComponent<TankUiController>();
    ui->tankId = controller->tankModel.tankID;
    ui->skinId = controller->tankModel.tankSkin;
    // Without the resources holder, `turnTime` keeps the value the component was created with.
    if (GameResourcesHolder::instance) {
        const GameDetails& config = GameResourcesHolder::instance->gameDetails;
        const bool training = BattleDetails::instance && BattleDetails::instance->gameMode == GameMode::Training;
        ui->turnTime = training ? config.trainingTurnTime : config.turnTime;
    }
    ui->bindParts();
    ui->SetSKin();
    if (healthAndArmorBarsPrefab && tanksHudCanvas)
        ui->createHealthAndArmorBar(*healthAndArmorBarsPrefab, tanksHudCanvas->transform());
    // The HUD has one fuel gauge, so only the tank tagged Player gets it. The timer is chosen by
    // the other tag: a tank tagged Enemy gets the enemy's image, and any other tag gets the
    // player's.
    if (tank.tag == "Player") ui->fuelImage = fuelImage;
    ui->turnTimerImage = tank.tag == "Enemy" ? enemyTimerImage : playerTimerImage;
    if (AvatarHolderScript* holder = findAvatarHolderByNumber(side > 0 ? slot : -slot))
        ui->setPlayerAvatarHolder(holder->gameObject());
    return ui;
}

void UIManagerGameplay::rebuildShellPicker() {
    if (!shellsPanelScript) return;
    // The old buttons go first, because start() has already had the panel filled once.
    shellsPanelScript->removeShellsInPanel();
    shellsPanelScript->setShellsButtons(false);
}

void UIManagerGameplay::decreaseMusicVolume(float factor) {
    if (MusicManager::instance) MusicManager::instance->decreaseMusicVolume(factor);
}

// The effect, the music pitch and the flag end together. isTurboMode() reads only the flag, so it
// turns false even if the effect or the music manager is missing.
void UIManagerGameplay::EndTurboMode() {
    if (turboModeVfx) turboModeVfx->setActive(false);
    if (MusicManager::instance) MusicManager::instance->NormalPitch();
    turboMode_ = false;
}

// Closes the panel that start() opened. With an animator controller the closing animation plays
// and the panel is not deactivated here; without one it is hidden at once, as nothing else here
// would take it off the screen.
void UIManagerGameplay::playMatchStartTransitionEnd() {
    if (!matchStartPanel) return;
    if (auto* animator = matchStartPanel->getComponent<platform::Animator>(); animator && animator->controller())
        animator->play("Matchmaking_Transition_End");
    else
        matchStartPanel->setActive(false);
}

void UIManagerGameplay::slideInUpPanel() {
    if (!upPanel) return;
    // Activated before play(), so the animation starts on an active object. Without an animator
    // the panel simply appears in place.
    upPanel->setActive(true);
    if (auto* animator = upPanel->getComponent<platform::Animator>(); animator && animator->controller())
        animator->play("upPanelSlideIn");
}

void UIManagerGameplay::slideInDownPanel() {
    if (!downPanel) return;
    downPanel->setActive(true);
    if (auto* animator = downPanel->getComponent<platform::Animator>(); animator && animator->controller())
        animator->play("downPanelSlideIn");
}

// A MatchResultPanel found in the scene decides alone, even while it is hidden; the controls' own
// panel is asked only when there is none.
bool UIManagerGameplay::isMatchResultPanelActive() const {
    if (const MatchResultPanel* panel = MatchResultPanel::inScene()) return panel->gameObject().activeInHierarchy();
    return controls && controls->isMatchResultPanelActive();
}

void UIManagerGameplay::showNotEnoughTicketPanel() {
    if (MatchResultPanel* panel = MatchResultPanel::inScene()) panel->showNotEnoughTicketPanel();
}

void UIManagerGameplay::openMatchResultPanel(const ResultPanelData& data) {
    MatchResultPanel* panel = MatchResultPanel::inScene();
    if (!panel) {
        if (controls) controls->openMatchResultPanel(data);
        return;
    }
    // The buttons are locked and the aiming aids hidden before the panel opens, so that the result
    // does not come up over live controls.
    if (controls) {
        controls->setDownPanelButtonsStateToLocked();
        controls->showOrHideAimingHelpers(false);
    }
    panel->open(data);
}

void UIManagerGameplay::NetworkService_OnMissionCompleted(const MissionCompleted& data) {
    // Missions are only collected here, in order of arrival and with no check for duplicates; this
    // method shows nothing.
    if (MenuAndGameplayCommonThings::instance)
        MenuAndGameplayCommonThings::instance->completedDailyMissionsInGameplay.push_back(data);
}

void UIManagerGameplay::iResign() {
    if (GameAnalyticsScript::instance && BattleDetails::instance)
        GameAnalyticsScript::instance->designEvent(
            "Resign:" + MenuAndGameplayCommonThings::getGameModeForGA(BattleDetails::instance->getGameMode(),
                                                                      BattleDetails::instance->getEachTeamPlayerCount()));
    // The battle's own connection comes first and the connector's service is the fallback, so one
    // call sends at most one resignation. The menu loads even when neither is there.
    BattleConnection* link = GameplayManager::connection;
    if (Holmgate::NewNetworkService* s = link ? link->networkService() : nullptr)
        s->SendResign();
    else if (auto* connector = NewNetworkConnector::instance.get(); connector && connector->networkService)
        connector->networkService->SendResign();
    Utility::loadScene(Utility::menuSceneName);
}
