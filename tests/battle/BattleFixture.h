#pragma once

#include "../net/LoopbackServer.h"
#include "EngineFixture.h"
#include "LogCapture.h"

#include "battle/BattleConnection.h"
#include "battle/BattleDetails.h"
#include "battle/GameplayHud.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Frontend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// What the battle asked of its screen, as plain lines.
class RecordingHud : public GameplayHud {
public:
    // One-off events are appended here in the order they happen, so a test can check their
    // sequence; the fields below keep just the latest value.
    std::vector<std::string> calls;
    bool locked = false;
    bool aids = false;
    bool turbo = false;
    // Empty until the battle first sets the buttons for a turn, which tells "not set yet" apart
    // from a real turn value.
    std::optional<Turn> buttons;
    float timerText = -1;
    std::string shootButton;
    int turnsNumber = -1;
    std::vector<std::pair<int, int>> avatarHolders; // (slot x side, player id)
    std::optional<ResultPanelData> resultPanel;
    double resultPanelTime = -1;

    void setTurnsNumber(int turns) override { turnsNumber = turns; }
    void setTurnTimerText(float s) override { timerText = s; }
    // Setting the buttons for a turn also unlocks them, so `locked` reflects whichever of this
    // call and the locking call came last.
    void setDownPanelButtonsState(Turn t) override {
        buttons = t;
        locked = false;
    }
    void setDownPanelButtonsStateToLocked() override { locked = true; }
    bool areMoveAndShootButtonsLocked() const override { return locked; }
    void showOrHideAimingHelpers(bool show) override { aids = show; }
    bool isTurboMode() const override { return turbo; }
    void crossFadeShootButton(const std::string& state) override { shootButton = state; }
    void showTankResign(const std::string& n) override { calls.push_back("resign " + n); }
    void showTankDisconneced(const std::string& n, bool me) override {
        calls.push_back("disconnected " + n + (me ? " me" : ""));
    }
    void showTurnsFinished(int) override { calls.push_back("turnsFinished"); }
    void afterShoot() override { calls.push_back("afterShoot"); }
    void showLowMotorPanel() override { calls.push_back("lowMotor"); }
    // The product keeps slot and side in one number: slot 2 on side -1 is stored as -2, slot 1 on
    // side 1 as 1.
    void setAvatarHolder(int slot, int side, int playerId) override { avatarHolders.push_back({slot * side, playerId}); }
    bool isMatchResultPanelActive() const override { return resultPanel.has_value(); }
    void openMatchResultPanel(const ResultPanelData& data) override {
        resultPanel = data;
        // Taken from the engine's clock, so a test can measure the delay before the panel in game
        // time.
        resultPanelTime = platform::Engine::current().time();
    }
    void createVictoryLootbox(platform::Vector2, common::duneforge::LootboxType) override { calls.push_back("lootbox"); }
};

// The battle's link to an in-test server over a real socket.
class TestConnection : public BattleConnection {
public:
    Holmgate::NewNetworkService* service = nullptr;
    int playerId = 0;
    bool open = false; // the socket is open (the login chain is the server's business here)
    std::vector<std::function<void()>> waiting;

    Holmgate::NewNetworkService* networkService() override { return service; }
    // With the link open the action runs inside this call; otherwise it waits. Setting `open`
    // alone does not run the queue, which is the job of BattleFixture::connect().
    void doSomeThingAfterConnected(std::function<void()> action) override {
        if (open)
            action();
        else
            waiting.push_back(std::move(action));
    }
    int localPlayerId() const override { return playerId; }
};

// A headless battle scene on a manual clock: configuration defaults, the player's account, the
// match record and a camera of 1280 x 720 pixels; the battle manager talks to a loopback server.
class BattleFixture : public EngineFixture {
protected:
    static constexpr int playerId = 11;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        // A fresh store for each test keeps preferences written by one test from reaching the
        // next.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>());
        platform::PreferenceStore::current().setInt("currentTutorialPhase", 5);
        frontend.emplace(*engine);
        auto* holders = platform::GameObject::create("Holders");
        resources = holders->addComponent<GameResourcesHolder>();
        props = holders->addComponent<PlayerPropsManager>();
        details = holders->addComponent<BattleDetails>();
        props->getPlayer().id = playerId;
        auto* cam = platform::GameObject::create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->addComponent<platform::Camera>();
        camera->setScreenSize({1280, 720});
        // The service is only given the server's address here; the connection is made in
        // connect(), so tests that need no network skip that cost.
        service = std::make_unique<Holmgate::NewNetworkService>("127.0.0.1", server.port());
        link.service = service.get();
        link.playerId = playerId;
        // This static pointer refers to a member of the fixture, so TearDown() has to clear it
        // before the fixture is destroyed.
        GameplayManager::connection = &link;
    }
    // The static hooks are cleared first, since they outlive the fixture and would leak into the
    // next test. The engine goes before the service, so that scene objects being destroyed can
    // still reach the service through the link.
    void TearDown() override {
        GameplayManager::connection = nullptr;
        TankController::shellLaunched = nullptr;
        engine.reset();
        service.reset();
        frontend.reset();
        EngineFixture::TearDown();
    }

    static common::duneforge::PlayerData playerData(int id, int tank = 1, bool bot = false) {
        common::duneforge::PlayerData p;
        p.PlayerID = id;
        p.Nickname = "p" + std::to_string(id);
        p.CurrentTankID = tank;
        p.IsBot = bot;
        return p;
    }
    // A room of `count` tanks a side with the local player on `playerSide`; the others get ids 21, 22, 23.
    static common::duneforge::RoomData room(int count, int playerSide, int terrain = 0) {
        common::duneforge::RoomData r;
        r.TeamPlayersCount = count;
        r.TerrainNumber = terrain;
        r.GameMode = common::duneforge::GameMode::WithStranger;
        // Ids are handed out to the local side first and then to the opponents. With a count of 2
        // the player's side is 11 and 21, and the other side is 22 and 23; with a count of 1 the
        // only opponent is 21. Opponents are bots in tank 2.
        std::vector<std::optional<common::duneforge::PlayerData>> own{playerData(playerId)}, other;
        int next = 21;
        for (int i = 1; i < count; ++i) own.push_back(playerData(next++));
        for (int i = 0; i < count; ++i) other.push_back(playerData(next++, 2, true));
        (playerSide < 0 ? r.LeftPlayersData : r.RightPlayersData) = own;
        (playerSide < 0 ? r.RightPlayersData : r.LeftPlayersData) = other;
        return r;
    }

    // Connects the service to the loopback server and runs what waited for it.
    void connect() {
        service->Connect();
        ASSERT_TRUE(server.accept());
        bool opened = false;
        // The handler refers to the local `opened`, so it is unsubscribed as soon as the wait has
        // succeeded.
        service->OnConnected.subscribe(this, [&opened] { opened = true; });
        ASSERT_TRUE(pump([&] { return opened; }));
        service->OnConnected.unsubscribe(this);
        link.open = true;
        // The queue is moved out before it runs, so the loop walks a list that no action can
        // change. As the link is already open, an action that asks for the connection again runs
        // at once.
        auto waiting = std::move(link.waiting);
        for (auto& action : waiting) action();
    }
    // Services the client until the condition holds, and returns false once the server's deadline
    // has passed. The client is serviced before the first check, so even a condition that already
    // holds costs one round. The engine is not stepped here.
    bool pump(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + LoopbackServer::Deadline;
        for (;;) {
            service->Service();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The next frame of type T that the client sent; frames of other types stay for their own reads.
    template <class T>
    std::optional<T> nextSent() {
        // Frames set aside by earlier calls are older than anything still on the socket, so they
        // are searched first. If the client sent A and then B, asking for B puts A aside, and a
        // later request for A finds it here.
        for (auto it = unread.begin(); it != unread.end(); ++it)
            if (const T* m = it->as<T>()) {
                // Copied before the erase, because `m` points into the frame being removed.
                T found = *m;
                unread.erase(it);
                return found;
            }
        for (;;) {
            // Pumping keeps the client running while the server waits, so messages it has yet to
            // write can still arrive. Each new frame gets a full deadline of its own; a timeout
            // gives an empty result.
            if (!pump([this] { return server.readable(); })) return std::nullopt;
            auto frame = server.readFrame();
            if (!frame) return std::nullopt;
            if (const T* m = frame->as<T>()) return *m;
            unread.push_back(std::move(*frame));
        }
    }
    std::vector<LoopbackServer::Frame> unread;

    // Builds the battle scene for the room and runs its first two frames.
    GameplayManager* startBattle(const common::duneforge::RoomData& r) {
        // The details must be filled before the first step, because the manager builds its tanks
        // from them when it starts. The HUD and camera are likewise set between adding the
        // component and that step.
        details->fillFromRoom(r, playerId);
        auto* o = platform::GameObject::create("GameplayManager");
        manager = o->addComponent<GameplayManager>();
        manager->hud = &hud;
        manager->battleCamera = camera;
        engine->step(); // the manager starts and builds the tanks
        engine->step(); // the tanks start
        return manager;
    }

    static common::duneforge::TankStateWithPosAndRot state(int id, float health, float x = 0, float armor = 0) {
        common::duneforge::TankStateWithPosAndRot s;
        s.PlayerID = id;
        s.Health = health;
        s.Armor = armor;
        // The height is 2 whatever the ground is like, so tests that care about it settle the
        // tanks afterwards or replace the position.
        s.Position = common::duneforge::GameVector2(x, 2);
        return s;
    }
    static common::duneforge::TurnChanged turnChanged(int turn, int turnNumber,
                                                      std::vector<common::duneforge::TankStateWithPosAndRot> states) {
        common::duneforge::TurnChanged t;
        t.Turn = turn;
        t.TurnNumber = turnNumber;
        // The message holds optional entries, so each plain state is wrapped; none of them is
        // empty.
        std::vector<std::optional<common::duneforge::TankStateWithPosAndRot>> list(states.begin(), states.end());
        t.TankStates = std::move(list);
        return t;
    }

    // Needs `manager` to be set, by startBattle() or by the test itself.
    TankController* tank(int id) const { return manager->findTankByPlayerId(id); }

    LogCapture log;
    LoopbackServer server;
    std::optional<platform::Frontend> frontend;
    std::unique_ptr<Holmgate::NewNetworkService> service;
    TestConnection link;
    RecordingHud hud;
    // These pointers own nothing: they refer to components on game objects of the engine and must
    // not be used after TearDown() has reset it.
    GameResourcesHolder* resources = nullptr;
    PlayerPropsManager* props = nullptr;
    BattleDetails* details = nullptr;
    platform::Camera* camera = nullptr;
    GameplayManager* manager = nullptr;
};
