#pragma once

#include "platform/core/Vector2.h"

#include <string>

// The presentation of one tank (bars, timer ring, flip, death look), a component on the tank that
// the battle screens provide. The tank controller finds it on its object; without one the tank
// keeps its values and shows nothing.
class TankView {
public:
    virtual ~TankView() = default;

    virtual void setHealthImage(float /*health*/, const std::string& /*tag*/) {}
    virtual void setArmorImage(float /*armor*/, const std::string& /*tag*/) {}
    virtual void setFuelthImage(float /*fuel*/, const std::string& /*tag*/, float /*animationTime*/) {}
    virtual void setTankSpriteAndParticle(float /*health*/) {}
    virtual void setDegreeAndPowerNumbers(int /*powerPercent*/, float /*angle*/, int /*side*/) {}
    virtual void setTurnTimer(float /*seconds*/) {}
    virtual void fillTurnTimer() {}
    virtual void SetWatchAnimator(int /*value*/) {}
    virtual void onChatRecieved(int /*playerId*/, int /*chatItemId*/) {}
    virtual void FlipTank() {}
    virtual bool isFlipped() const { return false; }
    virtual void afterTankDeath() {}
    // A shell's hit that a damage doubler made stronger, once per bullet id.
    virtual void createDamageDoubler(const std::string& /*bulletId*/, platform::Vector2 /*position*/,
                                     float /*damageFactorOfDamageDoubler*/, float /*damage*/) {}
};
