/*
 * Fires each listed weapon through the server's shot event in three game modes and checks that
 * every shooter reports exactly once, after all the damage and craters of its shot. The battle is
 * stepped frame by frame for 30 seconds, while the test notes the frame of each report and the
 * bullet ids in the tanks' damage lists. A bullet id contains its shooter, which ties damage to a
 * report even when two shots fly at once. Afterwards the frames that were sent are compared with
 * the craters made.
 */
#include "ShellFixture.h"

#include "platform/core/GameObject.h"

#include <map>
#include <set>
#include <sstream>
#include <tuple>

using namespace common::duneforge;

namespace {

enum class Mode { OneVsOne, OneVsOneTurbo, TwoVsTwo };

std::string modeName(Mode m) {
    switch (m) {
    case Mode::OneVsOne: return "1v1";
    case Mode::OneVsOneTurbo: return "1v1turbo";
    case Mode::TwoVsTwo: return "2v2";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// The shooter's player id inside a bullet id ("turn_shell_player_random[_more]").
int shooterOf(const std::string& bulletId) {
    // Keeps the third part: "19_5_21_77" is read as 19, 5, 21 and gives 21. An empty id gives 0,
    // and a third part that isn't a number makes stoi throw.
    std::stringstream in(bulletId);
    std::string part;
    for (int i = 0; i < 3 && std::getline(in, part, '_'); ++i) {
    }
    return part.empty() ? 0 : std::stoi(part);
}

// Every kind of the ground movers and the splitting shells, fired through the server's shot echo.
class ShotReportSweepTest : public ShellFixture, public ::testing::WithParamInterface<std::tuple<std::string, Mode>> {
protected:
    static constexpr int teammateId = 21;

    void startSweep(Mode mode) {
        // Set before the battle starts, so that it starts in the chosen mode.
        hud.turbo = mode == Mode::OneVsOneTurbo;
        const int eachTeam = mode == Mode::TwoVsTwo ? 2 : 1;
        startShellBattle(eachTeam);
        // Plenty of health, so no tank dies during the shot; shooters on the left half, targets on the right.
        std::vector<TankStateWithPosAndRot> states{state(playerId, 100000, -4)};
        if (eachTeam == 2) {
            states.push_back(state(teammateId, 100000, -2));
            states.push_back(state(22, 100000, 3));
            states.push_back(state(23, 100000, 5));
        } else {
            states.push_back(state(enemyId, 100000, 3));
        }
        // Turn 19 is the number each report has to carry further down.
        service->OnTurnChanged.raise(turnChanged(-1, 19, states));
        engine->stepSeconds(0.5);
    }
    static PlayerShot shotOf(int id, int weapon, float x, float angle, int power) {
        PlayerShot s;
        s.PlayerID = id;
        s.Weapon = weapon;
        s.Angle = angle;
        s.Power = power;
        s.Position = GameVector2(x, 0);
        return s;
    }
};

TEST_P(ShotReportSweepTest, EachShooterReportsOnceAfterEverythingItsShotDid) {
    const auto& [assetName, mode] = GetParam();
    startSweep(mode);
    const auto kindAsset = asset(assetName);
    ASSERT_TRUE(kindAsset);
    // The shot names its weapon by id only, so a kind missing from the catalogue could not be
    // fired.
    ASSERT_TRUE(resources->getShellById(kindAsset->id)) << "not in the catalogue";

    std::vector<int> shooters{playerId};
    if (mode == Mode::TwoVsTwo) shooters.push_back(teammateId);
    Shot shot;
    shot.shoots = std::vector<std::optional<PlayerShot>>{shotOf(playerId, kindAsset->id, -4, 60, 5000)};
    if (mode == Mode::TwoVsTwo) shot.shoots->push_back(shotOf(teammateId, kindAsset->id, -2, 70, 4500));
    service->OnShot.raise(shot);
    // If a flag were still set here, the loop below would take it for a report in its first frame.
    for (int id : shooters) ASSERT_FALSE(tank(id)->tankShotIsFinished);

    // Frame by frame: when each shooter's report goes out, and what its shot did after that.
    std::map<int, bool> reported;
    // Per shooter, the bullet ids seen up to the frame before its report.
    std::map<int, std::set<std::string>> idsAtReport;
    std::vector<std::string> lateDamage;
    size_t cutsAtLastReport = 0;
    const double firedAt = engine->time();
    // Runs the full time and does not stop at the last report, since late damage and late craters
    // can only appear after it.
    while (engine->time() < firedAt + 30) {
        engine->step();
        for (int id : shooters) {
            if (!reported[id] && tank(id)->tankShotIsFinished) {
                reported[id] = true;
                // Overwritten at each report, so it ends with the count at the last one.
                cutsAtLastReport = cuts().size();
            }
        }
        for (TankController* t : manager->getAllTanks())
            for (const std::string& bullet : t->damages) {
                const int by = shooterOf(bullet);
                // The ids are gathered after this check and only for shooters without a report.
                // Damage that first shows in the frame of the report therefore counts as late too:
                // for a report in frame 200, the known ids are those up to frame 199. Gathering
                // before the check would hide it.
                if (reported[by] && !idsAtReport[by].contains(bullet)) lateDamage.push_back(bullet);
            }
        for (int id : shooters)
            if (!reported[id])
                for (TankController* t : manager->getAllTanks())
                    idsAtReport[id].insert(t->damages.begin(), t->damages.end());
    }

    // gtest evaluates the message only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(lateDamage.empty()) << "damage after the report: " << lateDamage.front();
    EXPECT_EQ(cuts().size(), cutsAtLastReport) << "a crater after the last report";
    EXPECT_TRUE(platform::findObjectsOfType<ShellScript>(true).empty()) << "a projectile alive 30 s later";

    std::map<int, int> reports;
    size_t lastReportCuts = 0;
    for (const auto& f : sentFrames())
        if (const auto* r = f.as<ShotIsFinishedArgs>()) {
            ++reports[r->TankID];
            EXPECT_EQ(r->TurnNumber, 19);
            // Later reports overwrite earlier ones. With two shooters only the last report has to
            // list all the craters, and a report without a list counts as zero.
            lastReportCuts = r->Destructions ? r->Destructions->size() : 0;
        }
    for (int id : shooters) EXPECT_EQ(reports[id], 1) << "reports of shooter " << id;
    // The lookups above have added an entry for each shooter, so this fails only when somebody
    // else reported.
    EXPECT_EQ(reports.size(), shooters.size());
    EXPECT_EQ(lastReportCuts, cuts().size()) << "the report's cuts are the craters made";
}

// 18 kinds in 3 modes make 54 tests.
INSTANTIATE_TEST_SUITE_P(
    MoversAndSplitters, ShotReportSweepTest,
    ::testing::Combine(::testing::Values("Roller", "Groller", "Bouncer", "Growncer", "Hammer", "HeavyHammer",
                                         "GreenSquare", "Grenade", "Wall", "Multinade", "Shotgun", "Cluster",
                                         "MegaCluster", "Umbrella", "RollerCluster", "Volcano", "VolcanicStone",
                                         "Breaker"),
                       ::testing::Values(Mode::OneVsOne, Mode::OneVsOneTurbo, Mode::TwoVsTwo)),
    [](const ::testing::TestParamInfo<std::tuple<std::string, Mode>>& info) {
        // gtest accepts only letters, digits and underscores in these names, and each must be
        // unique, such as "Roller_1v1turbo".
        return std::get<0>(info.param) + "_" + modeName(std::get<1>(info.param));
    });

} // namespace
