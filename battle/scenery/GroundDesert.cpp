/*
 * Places the desert's scenery from the template names that loadScenery stored, so loading has to
 * come before initialize. From then on a routine replays the dust effect, while explosions act on
 * the trees collected at placement.
 */
#include "battle/scenery/GroundDesert.h"

#include "battle/scenery/SceneryTemplates.h"
#include "platform/core/GameObject.h"

void GroundDesert::loadScenery(const nlohmann::json& asset) {
    windAndDust = SceneryTemplates::templateOf(asset, "windAndDust");
    destroyVfx = SceneryTemplates::templateOf(asset, "destroyVfx");
    trees = SceneryTemplates::templateOf(asset, "trees");
}

void GroundDesert::initialize() {
    GroundHelper::initialize();
    SceneryTemplates::registerBuilders();
    createdWindAndDust = SceneryTemplates::place(windAndDust);
    SceneryTemplates::run(windIE());
    createdTrees = Tree::treesOf(SceneryTemplates::place(trees));
}

platform::Routine GroundDesert::windIE() {
    co_await platform::seconds(SceneryTemplates::randomWait(4, 11));
    for (;;) {
        SceneryTemplates::playEffect(createdWindAndDust.get());
        // Tested after the effect, so one more gust can blow once the battle is over before the
        // routine ends.
        if (battleIsFinished) co_return;
        co_await platform::seconds(SceneryTemplates::randomWait(20, 39));
    }
}

void GroundDesert::shellExploded(platform::Vector2 explosionPosition, int radius) {
    Tree::breakInRange(createdTrees, explosionPosition, radius, destroyVfx);
}
