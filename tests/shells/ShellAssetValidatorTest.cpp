/*
 * Feeds hand-written shell assets to ShellAssetValidator::validateAll and compares the messages
 * word for word. A table lists spoiled assets, each of which must yield one exact message, while
 * sound assets and the project's own asset folder must yield none. The helper check surrounds the
 * asset under test with two companions, so that references between shells have something to
 * resolve to.
 */
#include "shells/ShellAssetValidator.h"

#include "platform/core/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The id and the wait are values the validator accepts, so a case built on this fails only on the
// field it spoils.
json base(const char* kind) { return json{{"kind", kind}, {"id", 8}, {"turnChangeTime", 2.0}}; }

// A sub-shell name can only be checked against the other assets in the list. SubShell_Cluster
// serves as a valid target, and MachineGun as one that exists but may not be a sub-shell.
std::vector<std::string> check(const json& asset) {
    const std::vector<std::pair<std::string, json>> assets{
        {"Bad", asset},
        {"SubShell_Cluster", json{{"kind", "Shell_Default"}, {"id", 506}}},
        {"MachineGun", json{{"kind", "Shell_MachineGun"}, {"id", 7}, {"producingShellsCount", 2},
                            {"subShellsForceValues", {0, 25}}, {"subShell", "SubShell_Cluster"}}}};
    std::vector<std::string> mine;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that drops messages about the companions.
    for (auto& p : ShellAssetValidator::validateAll(assets))
        if (p.rfind("Shell asset 'Bad'", 0) == 0) mine.push_back(p);
    return mine;
}

struct BadAsset {
    const char* what;
    json asset;
    const char* message;
};

TEST(ShellAssetValidatorTest, EachAssetThatWouldBreakItsKindIsRefusedNamingTheAssetAndTheField) {
    const std::vector<BadAsset> cases{
        {"no kind", json{{"id", 3}}, "Shell asset 'Bad': field 'kind' must name the kind class"},
        {"negative id", json{{"kind", "Shell_Default"}, {"id", -1}},
         "Shell asset 'Bad': field 'id' must be a whole number of 0 or more"},
        {"negative wait", json{{"kind", "Shell_Default"}, {"id", 0}, {"turnChangeTime", -1}},
         "Shell asset 'Bad': field 'turnChangeTime' must be a number of seconds, 0 or more"},
        {"empty force array",
         [] { auto a = base("Shell_Breaker"); a["subShellCount"] = 2; a["xForces"] = json::array(); a["yForces"] = {1, 2}; a["subShell"] = "SubShell_Cluster"; return a; }(),
         "Shell asset 'Bad': field 'xForces' must be a non-empty array"},
        {"force array shorter than its count",
         [] { auto a = base("Shell_Breaker"); a["subShellCount"] = 3; a["xForces"] = {1, 2, 3}; a["yForces"] = {1, 2}; a["subShell"] = "SubShell_Cluster"; return a; }(),
         "Shell asset 'Bad': field 'yForces' holds 2 entries, fewer than 'subShellCount' (3)"},
        {"force array of texts",
         [] { auto a = base("Shell_Mortars"); a["shellsCount"] = 1; a["xPositionsOffet"] = {"left"}; a["subShell"] = "SubShell_Cluster"; return a; }(),
         "Shell asset 'Bad': field 'xPositionsOffet' must hold numbers"},
        {"zero count",
         [] { auto a = base("Shell_Cluster"); a["producingShellsCount"] = 0; a["subShell"] = "SubShell_Cluster"; return a; }(),
         "Shell asset 'Bad': field 'producingShellsCount' must be a whole number above 0"},
        {"negative bounces", [] { auto a = base("Shell_Bouncer"); a["bounces"] = -1; return a; }(),
         "Shell asset 'Bad': field 'bounces' must be a whole number of 0 or more"},
        {"sizes without y", [] { auto a = base("Shell_GreenSquare"); a["deformerSizes"] = {{{"x", 1}}}; return a; }(),
         "Shell asset 'Bad': field 'deformerSizes' must hold {x, y} sizes"},
        {"missing sub-shell", [] { auto a = base("Shell_Cluster"); a["producingShellsCount"] = 5; a["subShell"] = "SubShell_Nowhere"; return a; }(),
         "Shell asset 'Bad': field 'subShell' names the missing shell asset 'SubShell_Nowhere'"},
        {"empty sub-shell name", [] { auto a = base("Shell_RollerCluster"); a["rollerShell"] = ""; return a; }(),
         "Shell asset 'Bad': field 'rollerShell' must name a shell asset"},
        {"muzzle kind as a sub-shell", [] { auto a = base("Shell_Cluster"); a["producingShellsCount"] = 5; a["subShell"] = "MachineGun"; return a; }(),
         "Shell asset 'Bad': field 'subShell' names 'MachineGun', a Shell_MachineGun that fires from the muzzle and "
         "cannot be a sub-shell"},
    };
    // ElementsAre demands exactly one message, so a case also proves that nothing else is
    // reported: the first one lacks turnChangeTime too, yet only 'kind' is named. Rewording a
    // message in the validator means changing it in the table.
    for (const auto& c : cases) EXPECT_THAT(check(c.asset), ::testing::ElementsAre(c.message)) << c.what;
}

TEST(ShellAssetValidatorTest, SoundAssetsPassAndAnOptionalReferenceMayBeEmpty) {
    auto volcano = base("Shell_Volcano");
    volcano["grandParentShell"] = "";
    // The count of 2 is matched by two entries on each axis, and a negative force is accepted.
    volcano["subShellCount"] = 2;
    volcano["xForces"] = {-1, 1};
    volcano["yForces"] = {2, 2};
    volcano["subShell"] = "SubShell_Cluster";
    EXPECT_THAT(check(volcano), ::testing::IsEmpty());
    EXPECT_THAT(check(base("Shell_Default")), ::testing::IsEmpty());
}

TEST(ShellAssetValidatorTest, EveryAuthoredShellAssetIsSound) {
    platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
    const auto assets = platform::Resources::loadAllJson("Shells");
    // An empty list would give no messages and let the next check pass without testing a single
    // asset.
    ASSERT_FALSE(assets.empty());
    EXPECT_THAT(ShellAssetValidator::validateAll(assets), ::testing::IsEmpty());
}

} // namespace
