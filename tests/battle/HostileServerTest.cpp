// The battle against a server that sends what no sound server would: numbers that are not finite and a
// screen width far beyond any screen. Every message travels the real wire from an in-test server.
#include "BattleFixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace common::duneforge;

namespace {

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

class HostileServerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        service->OnBackendLog.subscribe(this, [this](const BackendLog&) { ++markers; });
        connect();
        startBattle(room(1, -1));
        ASSERT_TRUE(nextSent<GameplayIsReadyArgs>());
        push(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
        engine->stepSeconds(0.5); // the tanks settle on the ground
    }

public:
    // Sends the event over the wire and runs the frames until the client has handled it.
    template <class T>
    void push(const T& event) {
        server.sendMessage(0, event);
        server.sendMessage(0, BackendLog{});
        const int before = markers;
        ASSERT_TRUE(pump([&] { return markers > before; }));
    }

protected:
    bool tanksAreFinite() const {
        for (int id : {playerId, 21}) {
            const platform::Vector2 p = tank(id)->transform().position();
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        }
        return true;
    }

    int markers = 0;
};

PlayerShot shotOf(int id, float angle, float power) {
    PlayerShot s;
    s.PlayerID = id;
    s.Weapon = 1;
    s.Angle = angle;
    s.Power = power;
    s.Position = GameVector2(4, 2);
    return s;
}

TEST_F(HostileServerTest, MessagesWithNumbersThatAreNotFiniteAreIgnored) {
    struct Case {
        const char* message;
        std::function<void(HostileServerTest&)> send;
    };
    const Case cases[] = {
        {"Shot", [](HostileServerTest& t) {
             Shot shot;
             shot.shoots = std::vector<std::optional<PlayerShot>>{shotOf(21, notANumber, 3000)};
             t.push(shot);
         }},
        {"Shot", [](HostileServerTest& t) {
             Shot shot;
             shot.shoots = std::vector<std::optional<PlayerShot>>{shotOf(21, 120, infinity)};
             t.push(shot);
         }},
        {"TurnChanged", [](HostileServerTest& t) {
             t.push(turnChanged(1, 19, {state(playerId, 100, -4), state(21, 100, notANumber)}));
         }},
        {"TankMoved", [](HostileServerTest& t) {
             TankMoved moved;
             moved.PlayerID = 21;
             moved.Position = GameVector2(-infinity, 2);
             t.push(moved);
         }},
        {"BroadcastDestructions", [](HostileServerTest& t) {
             BroadcastDestructions cuts;
             cuts.TurnNumber = 20;
             cuts.Destructions = std::vector<std::optional<Destruction>>{Destruction{GameVector2(0, 0), GameVector2(infinity, 1)}};
             t.push(cuts);
         }},
        {"GameplayOtherInfo", [](HostileServerTest& t) {
             GameplayOtherInfo info;
             info.screenSizeX = notANumber;
             t.push(info);
         }},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        const float cameraSize = camera->orthographicSize;
        c.send(*this);
        EXPECT_TRUE(log.contains(std::string("A ") + c.message + " that holds a number that is not finite is ignored"))
            << c.message;
        engine->stepSeconds(1);
        EXPECT_TRUE(tanksAreFinite()) << c.message;
        EXPECT_EQ(camera->orthographicSize, cameraSize) << c.message;
        EXPECT_EQ(manager->thisTurnShootsCount, 0) << c.message;
    }
}

// The camera widens to show the server's screen width, up to a bound: a width far beyond any screen
// neither freezes the frame nor zooms the battle out without end.
TEST_F(HostileServerTest, TheCameraFitToTheServersWidthIsBounded) {
    const float step = GameplayManager::cameraStep * 2 * 1280.0f / 720.0f; // the width one step adds
    const float cases[] = {1000, 1e7f, std::numeric_limits<float>::max(), infinity, 20};
    for (float width : cases) {
        camera->orthographicSize = 4;
        GameplayOtherInfo info;
        info.screenSizeX = width;
        push(info);
        const float wanted = std::min(width, GameplayManager::maxScreenSizeX);
        const float seen = 2 * camera->screenToWorldPoint(camera->screenSize()).x;
        if (!std::isfinite(width)) {
            EXPECT_EQ(camera->orthographicSize, 4) << width; // refused
            continue;
        }
        ASSERT_GE(seen, wanted) << width;
        ASSERT_LT(seen, wanted + step * 1.01f) << width;
        EXPECT_NEAR(manager->halfOfScreenSize.x, seen / 2, 1e-3f) << width;
    }
}

} // namespace
