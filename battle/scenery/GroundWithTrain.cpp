/*
 * Places the train once and replays its animation at random intervals until the battle is
 * finished. loadScenery must have stored the template name before initialize uses it.
 */
#include "battle/scenery/GroundWithTrain.h"

#include "battle/scenery/SceneryTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

void GroundWithTrain::loadScenery(const nlohmann::json& asset) { train = SceneryTemplates::templateOf(asset, "train"); }

void GroundWithTrain::initialize() {
    GroundHelper::initialize();
    SceneryTemplates::registerBuilders();
    createdTrain = SceneryTemplates::place(train);
    SceneryTemplates::run(trainIE());
}

platform::Routine GroundWithTrain::trainIE() {
    co_await platform::seconds(SceneryTemplates::randomWait(5, 14));
    for (;;) {
        // Read after each wait, so no new pass starts once the battle is over.
        if (battleIsFinished) co_return;
        if (createdTrain)
            if (auto* animator = createdTrain->getComponent<platform::Animator>()) animator->play(trainState);
        co_await platform::seconds(SceneryTemplates::randomWait(40, 54));
    }
}
