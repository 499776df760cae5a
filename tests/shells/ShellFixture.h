#pragma once

#include "../battle/BattleFixture.h"

#include "battle/PickupTemplates.h"
#include "battle/ShellBattleLink.h"
#include "battle/ShellTankLink.h"
#include "battle/TankController.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellKind.h"
#include "shells/ShellKinds.h"
#include "shells/ShellScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A headless battle for shells: the shell kinds registered before the assets load, the launch hook
// installed, a 1-a-side (or 2-a-side) match on the flat map with the tanks settled, and helpers to
// drop projectiles, read the battle's cuts and count the end-of-shot reports.
class ShellFixture : public BattleFixture {
protected:
    // The flat map (its middle is level ground).
    static constexpr int flatTerrain = 2;
    // 1 a side: the enemy at x = 4.
    static constexpr int enemyId = 21;
    // 2 a side: the player's teammate at x = -6, the enemies at x = 4 and x = 6.
    static constexpr int teammate2v2 = 21;
    static constexpr int enemy2v2 = 22;
    static constexpr int secondEnemy2v2 = 23;

    void SetUp() override {
        ShellKinds::registerAll();
        BattleFixture::SetUp();
        ShellBattleLink::install();
    }

    // Connects, starts the battle and lets the tanks settle (the player on the left at x = -4), every
    // tank with `health` and no armour. `turnNumber` is the remaining-turns counter.
    void startShellBattle(int eachTeam = 1, int turnNumber = 20, float health = 100) {
        connect();
        startBattle(room(eachTeam, -1, flatTerrain));
        ShellBattleLink::of(*manager); // as the battle scene's builder adds it
        ASSERT_TRUE(nextSent<common::duneforge::GameplayIsReadyArgs>());
        std::vector<common::duneforge::TankStateWithPosAndRot> states{state(playerId, health, -4)};
        if (eachTeam == 2) {
            states.push_back(state(teammate2v2, health, -6));
            states.push_back(state(enemy2v2, health, 4));
            states.push_back(state(secondEnemy2v2, health, 6));
        } else {
            states.push_back(state(enemyId, health, 4));
        }
        service->OnTurnChanged.raise(turnChanged(-1, turnNumber, states));
        engine->stepSeconds(0.5);
        ASSERT_TRUE(ShellBattle::instance);
    }

    // A loaded shell asset by its asset name ("Simple", "SubShell_Bomb", ...).
    std::shared_ptr<AbsShell> asset(const std::string& name) const {
        auto a = resources->getShellAsset(name);
        EXPECT_TRUE(a) << name;
        return a;
    }
    std::shared_ptr<ShellKind> kind(const std::string& name) const { return ShellKinds::behaviourOf(asset(name)); }

    ShellTank* shellTank(int id) const { return ShellTankLink::of(*tank(id)); }

    // A projectile of `kindName` at `at`, moving with `velocity`, shot by `shooterId`. Its start-up
    // runs in the next frame.
    ShellScript* drop(const std::string& kindName, platform::Vector2 at, platform::Vector2 velocity = {0, 0},
                      int shooterId = playerId) {
        ShellScript* s = ShellScript::create(asset(kindName), at, 0, shellTank(shooterId));
        if (auto* b = s->body()) b->setVelocity(velocity);
        return s;
    }

    // Steps frames until `done` holds or `seconds` of game time pass; true when it held.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10) {
        const double end = engine->time() + seconds;
        while (engine->time() < end) {
            if (done()) return true;
            engine->step();
        }
        return done();
    }

    // The ground surface's height at x (a ray down from high above).
    static float surfaceY(float x) {
        const auto hit = platform::Physics2D::raycast({x, 30}, {0, -1}, 60, ShellScript::groundLayerMask);
        return hit ? hit.point.y : NAN;
    }

    const std::vector<GameplayManager::Destruction>& cuts() const { return manager->currentTurnDestructions; }

    // Every frame the client has sent so far, read up to a marker request sent now.
    std::vector<LoopbackServer::Frame> sentFrames() {
        constexpr int marker = 4242;
        service->SendGetNews(marker);
        std::vector<LoopbackServer::Frame> out = std::move(unread);
        unread.clear();
        for (;;) {
            EXPECT_TRUE(pump([this] { return server.readable(); }));
            auto frame = server.readFrame();
            if (!frame) break;
            if (const auto* news = frame->as<common::duneforge::GetNewsArgs>(); news && news->Version == marker) break;
            out.push_back(std::move(*frame));
        }
        return out;
    }
    template <class T>
    int countSent() {
        int n = 0;
        for (const auto& f : sentFrames()) n += f.as<T>() != nullptr;
        return n;
    }
};
