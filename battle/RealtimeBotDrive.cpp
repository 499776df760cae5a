/*
 * Drives a bot's tank through a repeating list of moves, one fixed step at a time. Starting loads
 * the lists and resets the state; each step then either drives, waits out the pause or moves on to
 * the next entry. Sides {1, -1} with times {2, 1} give two seconds right, a pause, one second
 * left, a pause, and round again.
 */
#include "battle/RealtimeBotDrive.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace {

// Without the tank's own drive: along the ground at the tank's speed, then fitted to it.
void defaultDrive(TankController& tank, int side, float seconds) {
    tank.transform().translate({static_cast<float>(side) * tank.tankSpeed * seconds, 0});
    tank.fixPosition(false);
}

} // namespace

RealtimeBotDrive::Drive RealtimeBotDrive::drive;

void RealtimeBotDrive::startBotRealtimeMove(std::vector<int> movesSide, std::vector<int> movesTime) {
    // Cuts both lists to the shorter length, so one index fits both; running only with n > 0 also
    // keeps the modulo in fixedUpdate from dividing by zero.
    const size_t n = std::min(movesSide.size(), movesTime.size());
    movesSide.resize(n);
    movesTime.resize(n);
    sides_ = std::move(movesSide);
    times_ = std::move(movesTime);
    counter_ = 0;
    elapsed_ = 0;
    pausing_ = false;
    running_ = n > 0;
}

void RealtimeBotDrive::stopRealtimeMove() { running_ = false; }

void RealtimeBotDrive::fixedUpdate() {
    if (!running_) return;
    auto* tank = getComponent<TankController>();
    const bool over = GameplayManager::instance && GameplayManager::instance->battleEnded;
    if (!tank || tank->health <= 0 || over) {
        running_ = false;
        return;
    }
    const float dt = platform::Time::fixedDeltaTime();
    const size_t i = static_cast<size_t>(counter_) % sides_.size();
    if (pausing_) {
        elapsed_ += dt;
        // The small tolerance lets a sum that rounding left just under the target count as
        // reached.
        if (elapsed_ + 1e-6f < pause) return;
        pausing_ = false;
        elapsed_ = 0;
        ++counter_;
        return;
    }
    if (elapsed_ + 1e-6f >= static_cast<float>(times_[i])) {
        pausing_ = true;
        elapsed_ = 0;
        return;
    }
    if (drive)
        drive(*tank, sides_[i], dt);
    else
        defaultDrive(*tank, sides_[i], dt);
    elapsed_ += dt;
}
