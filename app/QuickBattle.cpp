/*
 * Polls from the menu until a match can be requested, then carries the answer into the battle
 * scene. Each frame update checks the active scene and the connector; once both are ready it
 * subscribes to the room start and only then queues the matchmaking request, so the answer cannot
 * arrive unheard. onRoomStarted writes the room into BattleDetails before loading the gameplay
 * scene, which relies on that record.
 */
#include "app/QuickBattle.h"

#include "battle/BattleDetails.h"
#include "data/Player.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "net/NewNetworkConnector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

using namespace common::duneforge;

QuickBattle* QuickBattle::install(GameMode mode) {
    auto* object = platform::GameObject::create("QuickBattle");
    platform::dontDestroyOnLoad(*object);
    auto* quick = object->addComponent<QuickBattle>();
    quick->mode = mode;
    return quick;
}

void QuickBattle::update() {
    if (asked_ || platform::SceneManager::activeSceneName() != Utility::menuSceneName) return;
    NewNetworkConnector* connector = NewNetworkConnector::instance.get();
    if (!connector || !connector->networkService) return;
    // Nothing sets this back, so a refused request is logged and not repeated.
    asked_ = true;
    roomStarted_ = connector->networkService->OnRoomStarted.listen(this, &QuickBattle::onRoomStarted);
    // The mode is copied so that the queued action holds no pointer to this component; the
    // connector is looked up again when the action runs, as it may be gone by then.
    const GameMode wanted = mode;
    connector->doSomeThingAfterConnected([wanted] {
        NewNetworkConnector* c = NewNetworkConnector::instance.get();
        if (!c || !c->networkService) return;
        StartMatchmakingArgs args;
        JoinRoomProperties props;
        props.GameMode = wanted;
        props.TeamPlayersCount = 1;
        args.JoinRoomProperties = props;
        c->networkService->SendStartMatchmaking(args, [](const StartMatchmakingRes& res) {
            if (!res.Result)
                platform::Log::info("Matchmaking refused: " + std::to_string(static_cast<int>(res.Error)));
        });
    });
}

void QuickBattle::onRoomStarted(const RoomStarted& started) {
    roomStarted_.reset();
    if (!started.RoomData) return;
    if (!BattleDetails::instance) platform::GameObject::create("BattleDetails")->addComponent<BattleDetails>();
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // Without a PlayerPropsManager the local id passed on is 0.
    if (BattleDetails* bd = BattleDetails::instance.get())
        bd->fillFromRoom(*started.RoomData, props ? props->getPlayer().id : 0);
    Utility::loadScene(Utility::gameplaySceneName);
}
