/*
 * Checks how much health a shell takes from a tank, both by calling damageTank and damageTanks
 * directly and by dropping real projectiles and stepping the engine. The Simple kind is set to a
 * damage of 10 and a small splash reach, so expected losses can be worked out by hand. The damage
 * tests reset the tanks, cause a hit under some bullet id and read the loss against a full health
 * of 1000. A second fixture uses two tanks a side and a wide splash.
 */
#include "ShellFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr float baseDamage = 10;
// Splash reach r = damageRange / divider (100 by default) = 2.
constexpr int range = 200;
constexpr float reach = 2;

class ShellDamageTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startShellBattle(1, 20, 1000);
        // This behaviour is shared with the loaded asset, so the values set here also govern the
        // projectiles that drop creates.
        simple = kind("Simple");
        simple->damage = baseDamage;
        simple->damageRange = range;
    }
    // Health and armour as given, so each case starts from the same tank.
    void reset(int id, float health = 1000, float armor = 0) {
        tank(id)->health = health;
        tank(id)->armor = armor;
    }
    // Correct only after a reset to the default health of 1000. Armour is not counted: with 6
    // armour a hit of 10 reads as 4.
    float lost(int id) const { return 1000 - tank(id)->health; }
    platform::GameObject& object(int id) const { return tank(id)->gameObject(); }
    platform::Collider2D* criticalCollider(int id) const {
        return object(id).transform().find(ShellKind::criticalHitColliderName)->gameObject().getComponent<platform::Collider2D>();
    }
    platform::Collider2D* bodyCollider(int id) const { return object(id).getComponent<platform::BoxCollider2D>(); }
    void setTutorial(bool on, int turns) {
        manager->isTutorial = on;
        manager->remainingTurnsCount = turns;
    }
    std::shared_ptr<ShellKind> simple;
};

struct DirectHit {
    const char* what;
    bool tutorial;
    // The remaining-turns counter: the threefold tutorial factor applies at 16 and at 10, but not
    // at 17.
    int turns;
    bool onPlayer; // else on the enemy
    float kindFactor;
    float projectileFactor;
    bool critical;
    float expected;
};

TEST_F(ShellDamageTest, ADirectHitMultipliesEachFactorAloneAndAllTogether) {
    const float critical = ShellKind::gameDetails().criticalHitFactor;
    const std::vector<DirectHit> cases{
        {"plain", false, 20, false, 1, 1, false, baseDamage},
        {"kind factor", false, 20, false, 1.5f, 1, false, baseDamage * 1.5f},
        {"projectile factor", false, 20, false, 1, 2, false, baseDamage * 2},
        {"critical collider", false, 20, false, 1, 1, true, baseDamage * critical},
        {"tutorial enemy from turn 16", true, 16, false, 1, 1, false, baseDamage * 3},
        {"tutorial enemy before turn 16", true, 17, false, 1, 1, false, baseDamage},
        {"tutorial player", true, 10, true, 1, 1, false, baseDamage * 0.5f},
        {"all together", true, 10, false, 1.5f, 2, true, baseDamage * 1.5f * 2 * 3 * critical},
    };
    int n = 0;
    for (const auto& c : cases) {
        const int target = c.onPlayer ? playerId : enemyId;
        const int shooter = c.onPlayer ? enemyId : playerId;
        reset(playerId);
        reset(enemyId);
        setTutorial(c.tutorial, c.turns);
        platform::Collider2D* collider = c.critical ? criticalCollider(target) : bodyCollider(target);
        // Each call gets its own id, since a tank ignores a bullet id it has already been hit
        // with. In the last case the factors give 10 * 1.5 * 2 * 3 = 90, times the critical
        // factor.
        simple->damageTank(shellTank(shooter), "hit_" + std::to_string(n++), nullptr, &object(target),
                           tank(target)->transform().position(), c.projectileFactor, collider, c.kindFactor);
        EXPECT_NEAR(lost(target), c.expected, 1e-3) << c.what;
    }
}

TEST_F(ShellDamageTest, ArmourTakesTheDamageFirstAndARepeatedBulletIdIsIgnored) {
    // The armour absorbs the first 6 of the 10 damage and drops to 0, leaving 4 for the health.
    // The second call must change nothing, although no armour is left to absorb it.
    reset(enemyId, 1000, 6);
    simple->damageTank(shellTank(playerId), "b1", nullptr, &object(enemyId), tank(enemyId)->transform().position(), 1,
                       bodyCollider(enemyId), 1);
    EXPECT_FLOAT_EQ(tank(enemyId)->armor, 0);
    EXPECT_FLOAT_EQ(lost(enemyId), baseDamage - 6);
    simple->damageTank(shellTank(playerId), "b1", nullptr, &object(enemyId), tank(enemyId)->transform().position(), 1,
                       bodyCollider(enemyId), 1);
    EXPECT_FLOAT_EQ(lost(enemyId), baseDamage - 6);
}

TEST_F(ShellDamageTest, AnExplosionWithoutACollisionDealsNothing) {
    reset(enemyId);
    // The point lies right on the enemy, but with neither a hit object nor a collider there is not
    // even splash damage.
    simple->damageTank(shellTank(playerId), "air", nullptr, nullptr, tank(enemyId)->transform().position(), 1, nullptr, 1);
    EXPECT_FLOAT_EQ(lost(enemyId), 0);
}

TEST_F(ShellDamageTest, TheSplashFallsOffWithTheDistanceToTheHitBoxAndSpendsTheIdEvenOnNothing) {
    struct Splash {
        const char* what;
        float distance; // from the hit box's left edge; below 0 is inside the box
        float expected;
    };
    // The loss is damage - damage * distance / reach: at 1 unit that is 10 - 10 * 1 / 2 = 5, and
    // at 2 units it reaches 0. A point inside the box takes the full damage.
    const std::vector<Splash> cases{
        {"inside the box", -0.1f, baseDamage},
        {"half the reach", reach / 2, baseDamage / 2},
        {"at the reach", reach, 0},
        {"beyond the reach", reach + 0.5f, 0},
    };
    auto* box = object(enemyId).transform().find("HitCollider")->gameObject().getComponent<platform::BoxCollider2D>();
    const float halfWidth = box->size().x / 2;
    int n = 0;
    for (const auto& c : cases) {
        reset(enemyId);
        const platform::Vector2 centre = box->transform().position();
        const std::string id = "splash_" + std::to_string(n++);
        // The blast is level with the box's centre, so the shortest way to the box is horizontal
        // and equals the case's distance. For -0.1 the point lies 0.1 inside the left edge.
        simple->damageTanks(id, {shellTank(enemyId)}, {centre.x - halfWidth - c.distance, centre.y}, 1);
        EXPECT_NEAR(lost(enemyId), c.expected, 0.05) << c.what;
        // The id is spent on the tank, whatever the amount.
        simple->damageTank(shellTank(playerId), id, nullptr, &object(enemyId), centre, 1, bodyCollider(enemyId), 1);
        EXPECT_NEAR(lost(enemyId), c.expected, 0.05) << c.what;
    }
}

TEST_F(ShellDamageTest, ATankTheSplashRayCannotReachTakesNothing) {
    reset(enemyId);
    const platform::Vector2 p = tank(enemyId)->transform().position();
    simple->damageTanks("far", {shellTank(enemyId)}, {p.x - 60, p.y}, 1);
    EXPECT_FLOAT_EQ(lost(enemyId), 0);
    // The result is then the marker missedSplashDistance, not a measured length.
    EXPECT_EQ(simple->splashDistance({p.x - 60, p.y}, *shellTank(enemyId)), ShellKind::missedSplashDistance);
}

TEST_F(ShellDamageTest, ADroppedShellHitsTheTankOnceAndItsSplashSkipsIt) {
    reset(enemyId);
    reset(playerId);
    const platform::Vector2 p = tank(enemyId)->transform().position();
    // The sideways offset of 0.25 keeps this an ordinary hit; a drop straight above the centre is
    // critical, as the next test shows.
    platform::Ref<ShellScript> shell = drop("Simple", {p.x + 0.25f, p.y + 1.5f});
    ASSERT_TRUE(stepUntil([&] { return !shell; }, 3));
    // The crater is cut only some time after the shell is gone, so the delay must pass before the
    // cut is counted. The player stands 8 units away, outside the reach of 2.
    engine->stepSeconds(simple->groundDeformingDelay + 0.1);
    EXPECT_FLOAT_EQ(lost(enemyId), baseDamage);
    EXPECT_FLOAT_EQ(lost(playerId), 0);
    EXPECT_EQ(cuts().size(), 1u);
}

TEST_F(ShellDamageTest, AShellFallingOntoTheTurretTopIsACriticalHitAndOneIntoTheSideIsNot) {
    const float critical = ShellKind::gameDetails().criticalHitFactor;
    struct Flight {
        const char* what;
        int target;
        platform::Vector2 from;     // from the target tank's position
        platform::Vector2 velocity;
        float expected;
    };
    const std::vector<Flight> flights{
        {"into the enemy's side", enemyId, {1.2f, 0.1f}, {-12, 1}, baseDamage},
        {"dropped onto the enemy's top", enemyId, {0, 1.5f}, {0, 0}, baseDamage * critical},
        {"fast onto the enemy's top", enemyId, {0.05f, 2.5f}, {0, -12}, baseDamage * critical},
        {"dropped onto the player's top", playerId, {0, 1.5f}, {0, 0}, baseDamage * critical},
    };
    for (const Flight& f : flights) {
        reset(playerId);
        reset(enemyId);
        const int shooter = f.target == enemyId ? playerId : enemyId;
        const platform::Vector2 at = tank(f.target)->transform().position();
        platform::Ref<ShellScript> shell = drop("Simple", at + f.from, f.velocity, shooter);
        ASSERT_TRUE(stepUntil([&] { return !shell; }, 3)) << f.what;
        engine->stepSeconds(simple->groundDeformingDelay + 0.1);
        EXPECT_NEAR(lost(f.target), f.expected, 1e-3) << f.what;
    }
}

TEST_F(ShellDamageTest, ASplashRayPassesThroughEveryHitBoxOfTheOtherTanks) {
    // From just beyond the player's critical spot toward the enemy, straight through that spot.
    const platform::Vector2 spot = criticalCollider(playerId)->transform().position();
    const platform::Vector2 to = tank(enemyId)->transform().position();
    // Half a unit behind the spot as seen from the enemy, so the ray has to cross the player's
    // critical collider first.
    const platform::Vector2 from = spot + (spot - to).normalized() * 0.5f;
    const float distance = simple->splashDistance(from, *shellTank(enemyId));
    const float halfWidth = object(enemyId).getComponent<platform::BoxCollider2D>()->size().x / 2;
    EXPECT_NEAR(distance, platform::Vector2::distance(from, to) - halfWidth, 0.15f);
    // Measuring must leave the collider it passed through switched on, or later shells could not
    // hit it.
    EXPECT_TRUE(criticalCollider(playerId)->enabled());
}

TEST_F(ShellDamageTest, TheExplosionEffectBurstsWhereTheShellLands) {
    platform::Ref<ShellScript> shell = drop("Simple", {1, surfaceY(1) + 0.6f});
    platform::Vector2 landed{};
    ASSERT_TRUE(stepUntil([&] {
        // Copied in every frame while the shell lives, because a destroyed shell can't be asked;
        // the last copy stands for the landing point.
        if (shell) landed = shell->position();
        return !shell;
    }, 3));
    std::vector<platform::ParticleSystem*> bursts;
    for (auto* p : platform::findObjectsOfType<platform::ParticleSystem>())
        if (p->transform().parent() && p->transform().parent()->gameObject().name == "Explosion") bursts.push_back(p);
    ASSERT_FALSE(bursts.empty());
    for (const auto* burst : bursts) {
        ASSERT_FALSE(burst->particles().empty());
        // Within a frame's flight of the landing point and its kind's offset (the shell moves a little
        // in its last frame).
        for (const auto& particle : burst->particles())
            EXPECT_LT(platform::Vector2::distance(particle.position, landed + simple->hitVfxOffset), 0.15f);
    }
}

class ShellSplashSidesTest : public ShellDamageTest {
protected:
    void SetUp() override {
        // Calls the base SetUp directly, because ShellDamageTest::SetUp would start a one-a-side
        // battle.
        ShellFixture::SetUp();
        startShellBattle(2, 20, 1000);
        simple = kind("Simple");
        simple->damage = baseDamage;
        simple->damageRange = 2000; // every tank within reach 20
    }
};

TEST_F(ShellSplashSidesTest, InTheTutorialTheSplashOnTheTeammateUsesTheEnemyFactorAndOnThePlayerHalf) {
    setTutorial(true, 10);
    for (int id : {playerId, teammate2v2, enemy2v2, secondEnemy2v2}) reset(id);
    const platform::Vector2 between{-5, tank(playerId)->transform().position().y};
    platform::GameObject* ground = platform::GameObject::findWithTag("Ground");
    ASSERT_TRUE(ground);
    // With the ground as the hit object no tank takes a direct hit, and the losses below come from
    // the splash alone.
    simple->damageTank(shellTank(enemy2v2), "sides", nullptr, ground, between, 1, nullptr, 1);
    const float toPlayer = simple->splashDistance(between, *shellTank(playerId));
    const float toTeammate = simple->splashDistance(between, *shellTank(teammate2v2));
    const float r = 20;
    // At a distance of 0.5, for example, the splash is 10 - 10 * 0.5 / 20 = 9.75, which makes
    // 4.875 for the player and 29.25 for the teammate.
    EXPECT_NEAR(lost(playerId), (baseDamage - baseDamage * toPlayer / r) * 0.5f, 0.05);
    EXPECT_NEAR(lost(teammate2v2), (baseDamage - baseDamage * toTeammate / r) * 3, 0.05);
    // The shooter is not spared by its own splash.
    EXPECT_GT(lost(enemy2v2), 0);
}

} // namespace
