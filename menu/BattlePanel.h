#pragma once

#include "data/GameDetailsRecords.h"
#include "protocol/game/PlayerRecords.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace platform {
class GameObject;
}

// The battle tab's carousel: pages through the tanks the player owns and makes the shown one current.
// When the player lacks some of the configuration's tanks, a garage slot stands after the last owned
// tank and before the first (index n and -1), showing the way to the garage in place of a model.
class BattlePanel : public platform::Component {
public:
    static constexpr float showTweenTime = 0.5f;

    std::vector<Tank> allTanks;
    std::vector<common::duneforge::PlayerTankData> playerTanks;
    int currentTankIndex = 0;
    platform::Ref<platform::GameObject> tanksParent;
    platform::Ref<platform::GameObject> createdTank;
    platform::Ref<platform::GameObject> garagrBtn;

    void ShowTank(int index);
    void NextTank();
    void PrevTank();

protected:
    void awake() override;
    void onEnable() override;

private:
    void showGarageSlot(int index);
    bool hasGarageSlot() const { return playerTanks.size() < allTanks.size(); }
};
