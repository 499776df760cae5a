// Draws the result screen in its main states and writes each as a PNG into build/screens/, to be looked at.
#include "Lootboxes.h"
#include "ResultPanelFixture.h"

#include <filesystem>
#include <functional>

namespace {

// Reuses the panel fixture but judges no picture; a test fails here when a screenshot cannot be
// written.
class MatchResultPicturesTest : public ResultPanelFixture {
protected:
    void SetUp() override {
        ResultPanelFixture::SetUp();
        // Creates missing parent folders too and accepts a folder that already exists.
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        // The battle's sky behind the screen, as the player sees it.
        platform::GameObject* sky = platform::UiLayout::build(nlohmann::json::parse(
            R"({"name": "Sky", "image": {"sprite": "BattleGrounds/HillsSky"}})"), &canvas->transform());
        // Siblings are drawn in order, so the sky has to come first or it would cover the panel.
        sky->transform().setAsFirstSibling();
    }
    void save(const std::string& file) {
        // A frame is run before rendering so that the picture shows the state just set.
        engine->step();
        renderer->renderFrame();
        const std::string path = std::string(DUNEFORGE_SCREENS_DIR) + "/" + file;
        EXPECT_TRUE(renderer->saveScreenshot(path)) << path;
    }
};

TEST_F(MatchResultPicturesTest, TheVictoryWithItsChestTheDrawAndTheDefeatAreDrawn) {
    Figures won;
    won.over.CanGetMoreReward = true;
    won.over.XpFactor = 2;
    player().playerXp = 320;
    // 280 XP with a new level 3 gives the level-up, so one run covers the bar, the chest and its
    // items.
    won.xpBefore = 280;
    won.over.NewLevel = 3;
    won.over.IsLevelUped = true;
    won.over.Lootbox = lootboxOf(50, 3, 1, {{5, 2}, {3, 4}});
    open(won);
    advance(3.0);
    save("result_matchresult_victory.png");
    // 3.0 + 1.35 = 4.35 s brings the chest in; 4 s more also bring the tap hint.
    advance(1.35 + 4);
    save("result_matchresult_victory_chest.png");
    panel->lootboxClicked();
    // Coins, gems and three further items take 0.4 s each, and the last 0.6 s let the rewards
    // button appear.
    advance(0.4 + 5 * 0.4 + 0.6);
    save("result_matchresult_victory_chest_open.png");

    // The opened chest would otherwise stay over the next picture.
    panel->lootboxPanel->setActive(false);
    Figures drew;
    drew.result = GameResult::DREW;
    drew.team = 1;
    open(drew);
    advance(3.6);
    save("result_matchresult_draw.png");

    Figures lost;
    lost.result = GameResult::LOST;
    open(lost);
    advance(3.6);
    save("result_matchresult_defeat.png");
    // 3.6 + 2.5 = 6.1 s, just after the loss hint is due at 6 s.
    advance(2.5);
    save("result_matchresult_defeat_hint.png");
}

} // namespace
