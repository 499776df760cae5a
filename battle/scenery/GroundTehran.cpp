/*
 * Places the street lamps at the start and the helicopters after a random delay, using the names
 * loadScenery stored beforehand. Explosions are then checked against the list of lamps gathered in
 * initialize.
 */
#include "battle/scenery/GroundTehran.h"

#include "battle/scenery/SceneryTemplates.h"
#include "platform/core/GameObject.h"

void GroundTehran::loadScenery(const nlohmann::json& asset) {
    helicoptersPrefab = SceneryTemplates::templateOf(asset, "helicoptersPrefab");
    streetLamps = SceneryTemplates::templateOf(asset, "streetLamps");
}

void GroundTehran::initialize() {
    GroundHelper::initialize();
    SceneryTemplates::registerBuilders();
    SceneryTemplates::run(helicopterIE());
    createdStreetlamps.clear();
    if (platform::GameObject* lamps = SceneryTemplates::place(streetLamps))
        for (StreetLamp* lamp : lamps->getComponentsInChildren<StreetLamp>()) createdStreetlamps.emplace_back(lamp);
}

platform::Routine GroundTehran::helicopterIE() {
    co_await platform::seconds(SceneryTemplates::randomWait(1, 14));
    // The battle can end during the wait, so the flag is read after it.
    if (!battleIsFinished) SceneryTemplates::place(helicoptersPrefab);
}

void GroundTehran::shellExploded(platform::Vector2 explosionPosition, int radius) {
    // The references are tested because a lamp may be gone by the time of a later explosion.
    for (const auto& lamp : createdStreetlamps)
        if (lamp && SceneryTemplates::inRange(explosionPosition, lamp->transform().position(), radius))
            lamp->destroyLamp();
}
