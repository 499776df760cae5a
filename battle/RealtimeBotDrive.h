#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <vector>

class TankController;

// A bot's endless cycle of drives in the realtime mode: direction sides[i] for times[i] seconds,
// then a 0.7 s pause, then the next move. It advances in the fixed physics step, so every client
// drives a bot the same distance whatever its frame rate. It ends when the tank dies or the battle
// ends, or when stopped; nothing is reported and no fuel is used.
class RealtimeBotDrive : public platform::Component {
public:
    static constexpr float pause = 0.7f;

    // One step of driving in a direction (-1 left, +1 right) for `seconds`.
    using Drive = std::function<void(TankController& tank, int side, float seconds)>;
    static Drive drive;

    // Starts the cycle (lists of equal length; empty lists drive nothing), replacing a running one.
    void startBotRealtimeMove(std::vector<int> movesSide, std::vector<int> movesTime);
    void stopRealtimeMove();
    bool isMoving() const { return running_; }

protected:
    void fixedUpdate() override;

private:
    std::vector<int> sides_;
    std::vector<int> times_;
    bool running_ = false;
    bool pausing_ = false;
    int counter_ = 0;
    float elapsed_ = 0;
};
