#pragma once

#include "battle/GroundHelper.h"
#include "battle/scenery/Tree.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A desert map: gusts of wind and dust now and then, and trees that explosions break.
class GroundDesert : public GroundHelper {
public:
    std::string windAndDust;
    std::string destroyVfx;
    std::string trees;
    std::vector<platform::Ref<Tree>> createdTrees;
    platform::Ref<platform::GameObject> createdWindAndDust;

    void loadScenery(const nlohmann::json& asset) override;
    void initialize() override;
    void shellExploded(platform::Vector2 explosionPosition, int radius) override;

private:
    platform::Routine windIE();
};
