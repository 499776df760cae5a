#pragma once

#include "battle/GroundHelper.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

// A map with a railway: a train passes now and then.
class GroundWithTrain : public GroundHelper {
public:
    static constexpr const char* trainState = "Train";

    std::string train;
    platform::Ref<platform::GameObject> createdTrain;

    void loadScenery(const nlohmann::json& asset) override;
    void initialize() override;

private:
    platform::Routine trainIE();
};
