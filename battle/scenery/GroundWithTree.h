#pragma once

#include "battle/GroundHelper.h"
#include "battle/scenery/Tree.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A map with trees. On the map with id 103 the trees break in explosions, and a flock of birds
// takes off from each of two trees at the shots of the first two turns.
class GroundWithTree : public GroundHelper {
public:
    static constexpr int livingTreesMap = 103;
    static constexpr float birdsDelay = 0.3f;

    std::string leftTreeBirdsPrefab;
    std::string rightTreeBirdsPrefab;
    std::string destroyVfx;
    std::string trees;
    std::vector<platform::Ref<Tree>> createdTrees;
    platform::Ref<platform::GameObject> createdLeftTreeBirds;
    platform::Ref<platform::GameObject> createdRightTreeBirds;

    void loadScenery(const nlohmann::json& asset) override;
    void initialize() override;
    void tankShot() override;
    void shellExploded(platform::Vector2 explosionPosition, int radius) override;

private:
    platform::Routine birdsIE();
};
