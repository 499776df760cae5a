// Every catalogue shell fired in a headless battle: each shot ends with exactly one report per
// shooter, nothing of the shot lands after its report, the report carries every cut made, and no
// projectile is left 30 s later.
#include "KindBattleFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace common::duneforge;

namespace {

struct SweepMode {
    const char* name;
    int teamSize;
    bool turbo;
};

constexpr SweepMode modes[] = {{"OneVsOne", 1, false}, {"OneVsOneTurbo", 1, true}, {"TwoVsTwoTwoShots", 2, false}};

struct SweepCase {
    int shellId;
    std::string shellName;
    SweepMode mode;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.shellName << " (" << c.shellId << ") " << c.mode.name; }

// The catalogue as the asset folder holds it: every kind asset with an id up to the sub-shell range.
std::vector<SweepCase> sweepCases() {
    std::vector<SweepCase> cases;
    const std::filesystem::path folder = std::filesystem::path(DUNEFORGE_SOURCE_DIR) / "assets" / "Shells";
    std::map<int, std::string> catalogue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto asset = nlohmann::json::parse(in, nullptr, false);
        if (!asset.is_object()) continue;
        const int id = asset.value("id", -1);
        if (id >= 0 && id <= GameResourcesHolder::maxCatalogueShellId) catalogue[id] = entry.path().stem().string();
    }
    for (const auto& [id, name] : catalogue)
        for (const SweepMode& mode : modes) cases.push_back({id, name, mode});
    return cases;
}

constexpr double sweepSeconds = 30;
constexpr int shotPower = 4800;

class CatalogueSweepTest : public KindBattleFixture, public ::testing::WithParamInterface<SweepCase> {
protected:
    // The shooters' bullet ids seen on any tank, by shooter id.
    std::map<int, std::set<std::string>> bulletsBy() const {
        std::map<int, std::set<std::string>> seen;
        for (TankController* t : manager->getAllTanks())
            for (const std::string& bullet : t->damages) {
                // turn_shell_shooter_random
                const auto a = bullet.find('_'), b = bullet.find('_', a + 1), c = bullet.find('_', b + 1);
                if (a == std::string::npos || b == std::string::npos || c == std::string::npos) continue;
                seen[std::stoi(bullet.substr(b + 1, c - b - 1))].insert(bullet);
            }
        return seen;
    }
};

TEST_P(CatalogueSweepTest, EachShotReportsOnceAfterEverythingItDidAndLeavesNothingBehind) {
    const SweepCase& c = GetParam();
    const auto asset = resources->getShellById(c.shellId);
    ASSERT_NE(asset, nullptr) << c.shellName;
    if (!std::dynamic_pointer_cast<ShellKind>(asset)) GTEST_SKIP() << asset->kind << " has no behaviour in this build";

    startShellBattle(c.mode.teamSize);
    hud.turbo = c.mode.turbo;
    // The player shoots to the right; in a 2-a-side match its teammate (at x = 4) shoots to the left.
    std::vector<std::pair<int, float>> shooters{{playerId, 60.0f}};
    if (c.mode.teamSize == 2) shooters.push_back({21, 120.0f});

    Shot shot;
    std::vector<std::optional<PlayerShot>> shoots;
    for (const auto& [id, angle] : shooters) {
        PlayerShot s;
        s.PlayerID = id;
        s.Weapon = c.shellId;
        s.Angle = angle;
        s.Power = shotPower;
        s.Position = GameVector2(tank(id)->transform().position().x, tank(id)->transform().position().y);
        shoots.push_back(s);
    }
    shot.shoots = shoots;
    service->OnShot.raise(shot);
    for (const auto& [id, angle] : shooters) ASSERT_FALSE(tank(id)->tankShotIsFinished) << id;

    // Frame by frame: when each shooter's shot was reported, and what had landed by then.
    // A report is made during its frame: it holds at least the cuts of the frames before it and at
    // most those of its own frame.
    std::map<int, size_t> cutsBeforeReport, cutsAtReport;
    std::map<int, std::set<std::string>> bulletsAtReport;
    const int frames = static_cast<int>(sweepSeconds * 60);
    for (int f = 0; f < frames; ++f) {
        const size_t cutsBefore = manager->currentTurnDestructions.size();
        engine->stepFrames(1);
        for (const auto& [id, angle] : shooters) {
            if (cutsAtReport.contains(id) || !tank(id)->tankShotIsFinished) continue;
            cutsBeforeReport[id] = cutsBefore;
            cutsAtReport[id] = manager->currentTurnDestructions.size();
            bulletsAtReport[id] = bulletsBy()[id];
        }
    }

    const auto bulletsAtEnd = bulletsBy();
    for (const auto& [id, angle] : shooters) {
        ASSERT_TRUE(cutsAtReport.contains(id)) << "shooter " << id << " never reported";
        EXPECT_EQ(bulletsAtEnd.contains(id) ? bulletsAtEnd.at(id) : std::set<std::string>{}, bulletsAtReport[id])
            << "shooter " << id << " dealt damage after its report";
    }
    // Each report carries the cuts made before it, in order; the last one carries them all.
    const auto& made = manager->currentTurnDestructions;
    std::map<int, int> reports;
    size_t lastReportCuts = 0;
    for (const auto& frame : sentFrames())
        if (const auto* report = frame.as<ShotIsFinishedArgs>()) {
            const int id = report->TankID;
            ++reports[id];
            ASSERT_TRUE(report->Destructions);
            const auto& sent = *report->Destructions;
            EXPECT_GE(sent.size(), cutsBeforeReport[id]) << "shooter " << id;
            EXPECT_LE(sent.size(), cutsAtReport[id]) << "shooter " << id;
            for (size_t i = 0; i < sent.size() && i < made.size(); ++i)
                EXPECT_TRUE(sent[i] && *sent[i] == made[i]) << "shooter " << id << " cut " << i;
            lastReportCuts = std::max(lastReportCuts, sent.size());
        }
    for (const auto& [id, angle] : shooters) EXPECT_EQ(reports[id], 1) << "shooter " << id;
    EXPECT_EQ(made.size(), lastReportCuts) << "a cut came after the last report";

    EXPECT_TRUE(platform::findObjectsOfType<ShellScript>(true).empty()) << "a projectile outlived the shot";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueSweepTest, ::testing::ValuesIn(sweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& info) {
                             return info.param.shellName + "_" + info.param.mode.name;
                         });

} // namespace
