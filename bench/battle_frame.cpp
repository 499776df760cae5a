// One headless frame of a 2v2 battle: the battle scene as the app builds it (manager with its turn timer
// and fix loop, the battle screen's canvas with the turn timer), 4 tanks from their templates on a map
// with 50 craters, 20 shells in flight; without and with drawing on the software renderer.
#include "app/GameplayScene.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Frontend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace common::duneforge;

PlayerData playerData(int id) {
    PlayerData p;
    p.PlayerID = id;
    p.Nickname = "p" + std::to_string(id);
    p.CurrentTankID = 1 + id % 2;
    return p;
}

void battleFrames(benchmark::State& state, bool draw) {
    platform::Log::setConsole(false);
    platform::Resources::setRoot(std::string(DUNEFORGE_FIXTURES_DIR) + "/../../assets");
    platform::Engine engine;
    platform::Frontend frontend(engine);
    std::unique_ptr<platform::Renderer> renderer;
    if (draw) renderer = platform::Renderer::createHeadless(1280, 720);
    auto* holders = platform::GameObject::create("Holders");
    holders->addComponent<GameResourcesHolder>();
    holders->addComponent<PlayerPropsManager>()->getPlayer().id = 1;
    auto* details = holders->addComponent<BattleDetails>();
    RoomData room;
    room.TeamPlayersCount = 2;
    room.GameMode = GameMode::WithStranger;
    room.LeftPlayersData = std::vector<std::optional<PlayerData>>{playerData(1), playerData(2)};
    room.RightPlayersData = std::vector<std::optional<PlayerData>>{playerData(3), playerData(4)};
    details->fillFromRoom(room, 1);

    GameplayScene::build(platform::SceneManager::activeScene());
    GameplayManager* manager = GameplayManager::instance.get();
    engine.step();
    engine.step();
    for (int i = 0; i < 50; ++i)
        manager->stampGround({-8.5f + 0.34f * static_cast<float>(i), -0.5f - static_cast<float>(i % 3) * 0.3f}, {1, 1});
    TurnChanged turn;
    turn.Turn = -1;
    turn.TurnNumber = 20;
    turn.TankStates.emplace();
    for (int id = 1; id <= 4; ++id) {
        TankStateWithPosAndRot s;
        s.PlayerID = id;
        s.Health = 100;
        s.Position = GameVector2(-7.5f + 3.0f * static_cast<float>(id), 1);
        turn.TankStates->push_back(s);
    }
    manager->NetworkService_OnTurnChanged(turn);
    if (manager->getAllTanks().size() != 4) return state.SkipWithError("the battle has not four tanks");
    manager->NetworkService_OnShot(Shot{}); // the fix loop runs as while a shot flies

    std::vector<platform::Rigidbody2D*> shells;
    for (int i = 0; i < 20; ++i) {
        auto* shell = platform::GameObject::create("shell");
        auto* rb = shell->addComponent<platform::Rigidbody2D>();
        rb->setMass(10);
        shell->addComponent<platform::CircleCollider2D>()->setRadius(0.08f);
        shells.push_back(rb);
    }
    // Shells high above the ground, thrown up again every second so that they stay in flight.
    auto launch = [&] {
        for (size_t i = 0; i < shells.size(); ++i) {
            shells[i]->transform().setPosition({-7.0f + 0.7f * static_cast<float>(i), 6.0f});
            shells[i]->setVelocity({static_cast<float>(i % 5) - 2.0f, 3.0f});
        }
    };
    launch();
    engine.step();
    if (renderer) renderer->renderFrame(); // the first frame shapes the labels
    int frames = 0;
    for (auto _ : state) {
        engine.step();
        if (renderer) renderer->renderFrame();
        if (++frames % 60 == 0) {
            state.PauseTiming();
            launch();
            state.ResumeTiming();
        }
    }
}

void BM_BattleFrame(benchmark::State& state) { battleFrames(state, false); }
void BM_BattleFrameDrawn(benchmark::State& state) { battleFrames(state, true); }
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BattleFrameDrawn)->Unit(benchmark::kMicrosecond);

} // namespace
