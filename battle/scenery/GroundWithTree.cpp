/*
 * Places a map's trees and, on map 103 alone, ties shots to bird effects and explosions to
 * breaking trees. The paths read by loadScenery are what initialize places, so loading has to come
 * first. A shot starts a delayed routine that plays at most one of the two bird effects.
 */
#include "battle/scenery/GroundWithTree.h"

#include "battle/GameplayManager.h"
#include "battle/scenery/SceneryTemplates.h"
#include "data/GameResourcesHolder.h"
#include "platform/core/GameObject.h"

void GroundWithTree::loadScenery(const nlohmann::json& asset) {
    leftTreeBirdsPrefab = SceneryTemplates::templateOf(asset, "leftTreeBirdsPrefab");
    rightTreeBirdsPrefab = SceneryTemplates::templateOf(asset, "rightTreeBirdsPrefab");
    destroyVfx = SceneryTemplates::templateOf(asset, "destroyVfx");
    trees = SceneryTemplates::templateOf(asset, "trees");
}

void GroundWithTree::initialize() {
    GroundHelper::initialize();
    SceneryTemplates::registerBuilders();
    platform::GameObject* placed = SceneryTemplates::place(trees);
    createdTrees.clear();
    // Other maps still get their trees, but no birds and an empty createdTrees.
    if (id != livingTreesMap) return;
    createdLeftTreeBirds = SceneryTemplates::place(leftTreeBirdsPrefab);
    createdRightTreeBirds = SceneryTemplates::place(rightTreeBirdsPrefab);
    createdTrees = Tree::treesOf(placed);
}

void GroundWithTree::tankShot() {
    if (id == livingTreesMap) SceneryTemplates::run(birdsIE());
}

platform::Routine GroundWithTree::birdsIE() {
    co_await platform::seconds(birdsDelay);
    // The battle may have ended during the wait, so the manager is checked only now.
    if (!GameplayManager::instance) co_return;
    const int turns = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.turnsInRound
                                                    : GameDetails{}.turnsInRound;
    const int remaining = GameplayManager::instance->getRemainingTurnsCount();
    // With 10 turns in a round, 10 remaining plays the left birds, 9 the right ones, and 8 none.
    if (remaining == turns) SceneryTemplates::playEffect(createdLeftTreeBirds.get());
    if (remaining == turns - 1) SceneryTemplates::playEffect(createdRightTreeBirds.get());
}

void GroundWithTree::shellExploded(platform::Vector2 explosionPosition, int radius) {
    if (id == livingTreesMap) Tree::breakInRange(createdTrees, explosionPosition, radius, destroyVfx);
}
