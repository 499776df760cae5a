#pragma once

#include "battle/GroundHelper.h"
#include "battle/scenery/StreetLamp.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A city map: a helicopter crosses the sky once, and street lamps fall in explosions.
class GroundTehran : public GroundHelper {
public:
    std::string helicoptersPrefab;
    std::string streetLamps;
    std::vector<platform::Ref<StreetLamp>> createdStreetlamps;

    void loadScenery(const nlohmann::json& asset) override;
    void initialize() override;
    void shellExploded(platform::Vector2 explosionPosition, int radius) override;

private:
    platform::Routine helicopterIE();
};
