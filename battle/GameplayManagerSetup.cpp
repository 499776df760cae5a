/*
 * Brings a battle from scene load to play: it resets the per-battle state, builds the ground,
 * creates the tanks of both teams, fits the camera and tells the server that this client is ready.
 * The GameplayOtherInfo message then supplies a screen width, the pickup plans and the tanks'
 * states, and in realtime mode it also starts the opening sequence. BattleDetails is the shared
 * source for map, teams and game mode, and halfOfScreenSize is measured again after each camera
 * fit.
 */
#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/GroundHelper.h"
#include "battle/PlayerController.h"
#include "battle/RealtimeGameplayManager.h"
#include "battle/TankController.h"
#include "battle/TankMarkers.h"
#include "battle/TankMirror.h"
#include "battle/TankTemplate.h"
#include "battle/TankView.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/Utility.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "protocol/formatters/FiniteValues.h"

#include <fmt/format.h>

#include <algorithm>

using namespace common::duneforge;

namespace {

const GameDetails& gameDetails() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

} // namespace

// The order matters: the team size is settled before setTanks loops over it, and the screen is
// measured before its size is sent.
void GameplayManager::start() {
    handledDestructions.clear();
    stampedCuts.clear();
    currentTurnDestructions.clear();
    currentTurnDestructionsForBroadcasting.clear();
    remainingTurnsCount = gameDetails().turnsInRound;
    gameplayHud().setTurnsNumber(gameDetails().turnsInRound);
    startRoutine(broadcastLoopIE());

    BattleDetails* bd = BattleDetails::instance.get();
    // With no team size given, the battle falls back to one against one, as setTanks would
    // otherwise create no enemies.
    if (bd && bd->eachTeamPlayerCount == 0) {
        bd->eachTeamPlayerCount = 1;
        bd->gameMode = GameMode::WithStranger;
    }
    if (auto ground = GroundHelper::battleGround(bd ? bd->terrainNum : 0)) setGround(ground);
    setTanks();
    setMinimumScreenSize();

    // halfOfScreenSize is measured from the centre, so half extents of 9 by 5 are sent as 18 by
    // 10.
    const platform::Vector2 size{2 * halfOfScreenSize.x, 2 * halfOfScreenSize.y};
    send([size](Holmgate::NewNetworkService& s) {
        Utility::printInDebugText("SendGameplayIsReady");
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(size.x, size.y);
        s.SendGameplayIsReady(args);
    });
    gameplayHud().showOrHideAimingHelpers(false);
    gameplayHud().setDownPanelButtonsStateToLocked();
    if (GameAnalyticsScript::instance && bd) {
        const int tank = bd->player.tankID;
        GameAnalyticsScript::instance->designEvent("Tank:Tank_" + std::to_string(tank), 1);
    }
    battleStartTimeForGA = platform::Time::localNow();
}

// ---- camera ----

float GameplayManager::visibleWorldWidth() const {
    const platform::Camera* cam = battleCamera ? battleCamera.get() : platform::Camera::main();
    if (!cam) return 0;
    // The x of the far screen corner is half the width only while the camera is centred on x = 0.
    return 2 * cam->screenToWorldPoint(cam->screenSize()).x;
}

// Only widens the view, in steps; one that already shows goodScreenSize is left as it is.
// halfOfScreenSize is updated in either case, and without a camera it keeps its old value.
void GameplayManager::setMinimumScreenSize() {
    platform::Camera* cam = battleCamera ? battleCamera.get() : platform::Camera::main();
    if (cam) {
        while (visibleWorldWidth() < goodScreenSize) {
            cam->orthographicSize += cameraStep;
            platform::Log::info(fmt::format("Screen width: {}", visibleWorldWidth()));
        }
    }
    if (cam) halfOfScreenSize = cam->screenToWorldPoint(cam->screenSize());
}

// Widens to the requested width, capped at maxScreenSizeX, and does not narrow: asked for 30 with
// a maximum of 25, a view 20 wide grows until it reaches 25, while one of 28 stays.
void GameplayManager::setCameraSize(float properScreenSizeX) {
    platform::Camera* cam = battleCamera ? battleCamera.get() : platform::Camera::main();
    if (!cam) return;
    // The widest fit takes some hundreds of steps; the bound only keeps a camera that does not widen
    // (a size of zero pixels) from holding the frame.
    constexpr int maxSteps = 10000;
    const float wanted = std::min(properScreenSizeX, maxScreenSizeX);
    for (int i = 0; i < maxSteps && wanted > visibleWorldWidth(); ++i) cam->orthographicSize += cameraStep;
    halfOfScreenSize = cam->screenToWorldPoint(cam->screenSize());
}

// ---- ground and tanks ----

void GameplayManager::setGround(const std::shared_ptr<GroundHelper>& ground) {
    if (backgroundSprite)
        if (auto* r = backgroundSprite->getComponent<platform::SpriteRenderer>()) r->setSprite(ground->background);
    playingGround = ground;
    createdGround = ground->createGround();
    ground->createIndestructible();
    // A map without a fog picture leaves the scene's fog object untouched.
    if (!ground->fog.empty() && fog) {
        if (auto* r = fog->getComponent<platform::SpriteRenderer>()) r->setSprite(ground->fog);
        fog->transform().setPosition(ground->initialPosition);
        fog->setActive(true);
    }
    // Runs last, after the ground and the floor have been created.
    ground->initialize();
}

platform::GameObject* GameplayManager::createTank(const TankModel& model, const std::string& name,
                                                  const std::string& tag, int slot, int side) {
    platform::GameObject* tank = platform::Resources::instantiate("InGameplayTankPrefabs/Tank" +
                                                                  std::to_string(model.tankID));
    // A tank id without a prefab is shown as Tank1, while tankModel keeps the id it came with.
    if (!tank) tank = platform::Resources::instantiate("InGameplayTankPrefabs/Tank1");
    if (!tank) {
        platform::Log::error("No tank template for tank " + std::to_string(model.tankID));
        return nullptr;
    }
    tank->name = name;
    TankTemplate::tagTank(*tank, tag);
    auto* controller = tank->getComponent<TankController>();
    if (!controller) controller = tank->addComponent<TankController>();
    // Set before the HUD is told of the tank, so the model is in place by the time tankCreated
    // gets it.
    controller->tankModel = model;
    gameplayHud().setAvatarHolder(slot, side, model.playerId);
    gameplayHud().tankCreated(*tank, slot, side);
    return tank;
}

// Creates the local player's team on its own side and the enemies on the opposite one, -side.
// Slots count from 1 in each team and the player holds slot 1, so with three per team, teammates 0
// and 1 get slots 2 and 3 and enemies 0 to 2 get slots 1 to 3. Lists shorter than the team size
// just give fewer tanks.
void GameplayManager::setTanks() {
    teammates.clear();
    enemies.clear();
    BattleDetails* bd = BattleDetails::instance.get();
    if (!bd) return;
    const int count = bd->eachTeamPlayerCount;
    const int side = bd->player.side;
    if (auto* p = createTank(bd->player, "PlayerTank", "Player", 1, side)) {
        p->addComponent<PlayerController>();
        player = p;
    }
    for (int k = 1; k < count && k - 1 < static_cast<int>(bd->teammates.size()); ++k) {
        if (auto* t = createTank(bd->teammates[static_cast<size_t>(k - 1)], "TeammateTank" + std::to_string(k),
                                 "Teammate", k + 1, side)) {
            t->addComponent<TeammateController>();
            teammates.emplace_back(t);
        }
    }
    for (int k = 0; k < count && k < static_cast<int>(bd->enemies.size()); ++k) {
        if (auto* e = createTank(bd->enemies[static_cast<size_t>(k)], "EnemyTank" + std::to_string(k), "Enemy", k + 1,
                                 -side)) {
            e->addComponent<EnemyController>();
            enemies.emplace_back(e);
        }
    }
    auto flip = [](const platform::Ref<platform::GameObject>& o) {
        if (!o) return;
        if (auto* t = o->getComponent<TankController>()) {
            if (TankView* v = t->view())
                v->FlipTank();
            else
                TankMirror::flip(*o);
        }
    };
    // Exactly one team is mirrored: the player's own when its side is positive, otherwise the
    // enemies. TankView does the flip where a tank has one, and TankMirror where it has not.
    if (side > 0) {
        flip(player);
        for (const auto& t : teammates) flip(t);
    } else {
        for (const auto& e : enemies) flip(e);
    }
    if (player)
        if (auto* t = player->getComponent<TankController>()) gameplayHud().setMoveTankButtonsEvents(*t);
}

platform::Routine GameplayManager::waitBeforeBattleStartsIE() {
    if (!isTutorial) co_await platform::seconds(startWait);
    gameplayHud().slideInUpPanel();
    // Realtime play hands over to RealtimeGameplayManager, and the lower panel is not slid in from
    // here.
    if (BattleDetails::instance && BattleDetails::instance->gameMode == GameMode::Realtime) {
        if (auto* realtime = getComponent<RealtimeGameplayManager>()) realtime->Initialize();
        co_return;
    }
    gameplayHud().slideInDownPanel();
}

void GameplayManager::NetworkService_OnGameplayOtherInfo(const GameplayOtherInfo& data) {
    if (!MessagePack::FiniteValues::accepted(data, "GameplayOtherInfo")) return;
    Utility::printInDebugText("OnGameplayOtherInfo");
    setCameraSize(data.screenSizeX);
    if (BattleDetails* bd = BattleDetails::instance.get()) {
        // Copies a list and drops its empty entries. A missing list clears the target too, which
        // the pickup methods take as nothing planned.
        auto copy = [](const auto& list, auto& out) {
            if (!list) {
                out.reset();
                return;
            }
            out.emplace();
            for (const auto& item : *list)
                if (item) out->push_back(*item);
        };
        copy(data.InGameLootbox, bd->inGameLootboxes);
        copy(data.DamageDoubler, bd->damageDoublers);
        if (bd->gameMode == GameMode::Realtime) {
            gameplayHud().playMatchStartTransitionEnd();
            startRoutine(waitBeforeBattleStartsIE());
            if (player)
                if (auto* t = player->getComponent<TankController>()) t->setTankInitialInput();
        }
    }
    setTanksState(data.TankStates);
    if (!isFirstTurnChange) settleTanks();
}

void GameplayManager::restartClicked() {
    Utility::loadScene(platform::SceneManager::activeSceneName());
}
