/*
 * Plays one fixed series of shots and moves through two clients with different random seeds and
 * compares the tanks bit by bit. The shell hook gives each launched shell a component that craters
 * the ground and damages tanks on landing, so later moves and shots depend on earlier ones. Events
 * are separated by engine time so that one has played out before the next begins.
 */
#include "BattleFixture.h"

#include <bit>
#include <cstdint>

using namespace common::duneforge;

namespace {

// A plain projectile: where it touches the ground it cuts a crater and hurts the tanks around.
class CraterShell : public platform::Component {
public:
    std::string bulletId;

protected:
    void update() override {
        const platform::Vector2 p = transform().position();
        // A shell that meets no ground, for example over a gap, ends once it has fallen to y -20,
        // through the same crater and damage code.
        if (platform::Physics2D::overlapCircle(p, 0.1f, 512) == nullptr && p.y > -20) return;
        GameplayManager::instance->stampGround(p, {1.2f, 1.2f});
        for (TankController* t : GameplayManager::instance->getAllTanks()) {
            const float d = platform::Vector2::distance(t->transform().position(), p);
            // Damage falls off linearly with distance: 60 at the centre, 30 at distance 1 and
            // nothing from 2 on. The shooter is in the list too and can be hurt by its own shell.
            if (d < 2) t->damage(60 * (1 - d / 2), false, bulletId);
        }
        platform::destroy(&gameObject());
    }
};

// The same server events fed to two clients whose own random sources differ give the same tanks.
class TankReplayTest : public BattleFixture {
protected:
    static constexpr int botId = 21;

    std::vector<uint32_t> play(uint32_t clientSeed) {
        engine->random().seed(clientSeed);
        // The count restarts with each play, so both runs give their shells the same ids. Ids must
        // differ within a run, because a tank ignores a second hit from a bullet it already knows.
        int shots = 0;
        TankController::shellLaunched = [&shots](platform::GameObject& shell, const std::shared_ptr<AbsShell>&,
                                                 TankController& shooter, platform::Vector2, float, platform::Vector2) {
            shell.addComponent<CraterShell>()->bulletId =
                std::to_string(shooter.tankModel.playerId) + "_" + std::to_string(++shots);
        };
        startBattle(room(1, -1));
        for (TankController* t : manager->getAllTanks()) {
            t->setHealth(100, false);
            t->setArmor(10, false);
            t->tankSpeed = 1.5f;
            t->transform().setPosition({t->tankModel.playerId == playerId ? -4.0f : 4.0f, 5});
            t->fixPosition(false);
            t->fixRotation(false);
        }
        auto shoot = [this](int id, float angle, float power) {
            TankController* t = tank(id);
            PlayerShot s;
            s.PlayerID = id;
            s.Weapon = 1;
            s.Angle = angle;
            s.Power = power;
            // The shot carries the tank's present place and tilt, so a drift in an earlier move
            // also reaches the following shots.
            s.Position = GameVector2(t->transform().position().x, t->transform().position().y);
            s.Rotation = t->transform().rotation();
            Shot shot;
            shot.shoots = std::vector<std::optional<PlayerShot>>{s};
            manager->NetworkService_OnShot(shot);
            engine->stepSeconds(4);
        };
        const float enemyX = tank(botId)->transform().position().x;
        shoot(playerId, 45, 4600);
        TankMoved moved;
        moved.PlayerID = botId;
        moved.Position = GameVector2(enemyX - 1.5f, 0);
        service->OnTankMoved.raise(moved);
        engine->stepSeconds(3);
        shoot(botId, 135, 4400);
        MoveBot bot;
        bot.BotID = botId;
        bot.Side = 1;
        bot.MoveTime = 0.8f;
        service->OnMoveBot.raise(bot);
        engine->stepSeconds(2);
        shoot(playerId, 47, 4500);

        std::vector<uint32_t> out;
        for (TankController* t : manager->getAllTanks()) {
            const platform::Vector2 p = t->transform().position();
            // Each tank adds five values, so health sits at indexes 3 and 8 and armor at 4 and 9.
            // Comparing bits catches differences that a float tolerance would hide.
            for (const float v : {p.x, p.y, t->transform().rotation(), t->health, t->armor})
                out.push_back(std::bit_cast<uint32_t>(v));
        }
        return out;
    }
};

TEST_F(TankReplayTest, TwoClientsFedTheSameShotsAndMovesEndWithBitIdenticalTanks) {
    const std::vector<uint32_t> first = play(1);
    const std::vector<float> health{std::bit_cast<float>(first[3]), std::bit_cast<float>(first[8])};
    // The fixture is rebuilt by hand so the second run starts with a fresh battle; the framework's
    // own TearDown then closes this second set-up.
    TearDown();
    SetUp();
    const std::vector<uint32_t> second = play(987654321);
    EXPECT_EQ(first, second);
    // The sequence did something worth comparing: a tank was hurt.
    EXPECT_TRUE(health[0] < 100 || health[1] < 100 || std::bit_cast<float>(first[4]) < 10 ||
                std::bit_cast<float>(first[9]) < 10);
}

} // namespace
