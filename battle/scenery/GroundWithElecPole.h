#pragma once

#include "battle/GroundHelper.h"
#include "battle/scenery/Pole.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A map with power poles (id 101): explosions break poles and shake the others; cut cables hang
// and spark at their free ends now and then. Other ids show only the static scenery.
class GroundWithElecPole : public GroundHelper {
public:
    static constexpr int polesMap = 101;

    std::string cutElecJizzPrefab;
    bool randomWaitAtFirst = false;
    std::string otherEnvThing;
    std::string polesAndCablesPrefab;
    platform::Vector2 polesAndCablesPosition;
    platform::Ref<platform::GameObject> createdPolesAndCables;
    std::vector<platform::Ref<Pole>> createdPoles;
    platform::Ref<platform::GameObject> createdCutElecJizz;

    void loadScenery(const nlohmann::json& asset) override;
    void initialize() override;
    void shellExploded(platform::Vector2 explosionPosition, int radius) override;

private:
    platform::Routine cableIE();
};
