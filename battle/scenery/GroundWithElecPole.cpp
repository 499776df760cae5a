/*
 * Runs the power poles of one map and the sparks at their cut cables. initialize places the
 * scenery and sorts the poles, then cableIE keeps visiting the cables until the battle ends. The
 * two sides meet in the cables: a cable without an end point counts as cut, and cableIE looks for
 * those.
 */
#include "battle/scenery/GroundWithElecPole.h"

#include "battle/GameplayManager.h"
#include "battle/scenery/Cable.h"
#include "battle/scenery/SceneryRandom.h"
#include "battle/scenery/SceneryTemplates.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

void GroundWithElecPole::loadScenery(const nlohmann::json& asset) {
    cutElecJizzPrefab = SceneryTemplates::templateOf(asset, "cutElecJizzPrefab");
    randomWaitAtFirst = asset.value("randomWaitAtFirst", false);
    otherEnvThing = SceneryTemplates::templateOf(asset, "otherEnvThing");
    polesAndCablesPrefab = SceneryTemplates::templateOf(asset, "polesAndCablesPrefab");
    // Anything but an array starting with two numbers leaves the position as it was.
    if (auto it = asset.find("polesAndCablesPosition"); it != asset.end() && it->is_array() && it->size() >= 2 &&
                                                        (*it)[0].is_number() && (*it)[1].is_number())
        polesAndCablesPosition = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void GroundWithElecPole::initialize() {
    GroundHelper::initialize();
    SceneryTemplates::registerBuilders();
    createdPoles.clear();
    if (id != polesMap) {
        SceneryTemplates::place(otherEnvThing);
        return;
    }
    createdCutElecJizz = SceneryTemplates::place(cutElecJizzPrefab);
    createdPolesAndCables = SceneryTemplates::place(polesAndCablesPrefab, polesAndCablesPosition);
    if (createdPolesAndCables) {
        std::vector<Pole*> poles = createdPolesAndCables->getComponentsInChildren<Pole>();
        // shellExploded uses poleIndex + 1 as a place in this list, so the order must follow the
        // indices, which have to run from 0 without gaps.
        std::stable_sort(poles.begin(), poles.end(), [](Pole* a, Pole* b) { return a->poleIndex < b->poleIndex; });
        for (Pole* p : poles) createdPoles.emplace_back(p);
    }
    SceneryTemplates::run(cableIE());
}

platform::Routine GroundWithElecPole::cableIE() {
    if (randomWaitAtFirst) co_await platform::seconds(SceneryTemplates::randomWait(8, 19));
    SceneryTemplates::place(otherEnvThing);
    while (!battleIsFinished) {
        for (size_t k = 0; k < createdPoles.size(); ++k) {
            for (int side = 0; side < 2; ++side) {
                // Fetched anew for each side, since the pole can be destroyed during the wait
                // after the first one.
                Pole* pole = createdPoles[k].get();
                if (!pole) break;
                Cable* cable = side == 0 ? pole->rightCable.get() : pole->leftCable.get();
                // A cable that still has its end point is attached and gives no sparks.
                if (!cable || cable->endPoint) continue;
                // A draw of 3 skips this cable for the round.
                if (SceneryRandom::source().rangeInclusive(1, 3) == 3) continue;
                const platform::Vector2 end = cable->getEndPointPosition();
                if (createdCutElecJizz) {
                    createdCutElecJizz->transform().setPosition(end);
                    const float halfWidth = GameplayManager::instance ? GameplayManager::instance->halfOfScreenSize.x : 0;
                    // Ends beyond the screen's half width get no effect, though the wait below
                    // still follows.
                    if (std::fabs(end.x) <= halfWidth) SceneryTemplates::playEffect(createdCutElecJizz.get());
                }
                co_await platform::seconds(SceneryTemplates::randomWait(3, 4));
            }
        }
        // This wait also keeps the loop from spinning without a pause when no cable is cut.
        co_await platform::seconds(SceneryTemplates::randomWait(2, 3));
    }
}

void GroundWithElecPole::shellExploded(platform::Vector2 explosionPosition, int radius) {
    if (id != polesMap) return;
    for (const auto& pole : createdPoles) {
        if (!pole) continue;
        if (SceneryTemplates::inRange(explosionPosition, pole->transform().position(), radius)) {
            const size_t next = static_cast<size_t>(pole->poleIndex) + 1;
            // The last pole has no successor and passes null.
            Pole* nextPole = next < createdPoles.size() ? createdPoles[next].get() : nullptr;
            pole->destroyPole(nextPole ? &nextPole->gameObject() : nullptr);
        } else {
            pole->shakePole();
        }
    }
}
