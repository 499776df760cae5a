#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// The receive effect of a coin, gem or ticket gain: it flies to its resource's icon in the status bar
// ("coinTarget", "gemTarget", "ticketTarget"), the icon's group gives a short punch, and the effect
// hides. Without a target it hides at once.
class CoinClaimAnim : public platform::Component {
public:
    static constexpr float MoveDuration = 0.5f;
    static constexpr float PunchSize = 0.15f;
    static constexpr float PunchDuration = 0.1f;
    static constexpr int PunchVibrato = 0;
    static constexpr float PunchElasticity = 0.1f;
    static constexpr float PunchWait = 0.15f;

    bool isGem = false;
    bool isTicket = false;
    platform::Ref<platform::GameObject> target;
    platform::Ref<platform::GameObject> holder;

    // The name of the scene object the effect flies to.
    const char* targetName() const { return isTicket ? "ticketTarget" : isGem ? "gemTarget" : "coinTarget"; }

protected:
    void start() override { startRoutine(fly()); }

private:
    platform::Routine fly();
};
