#pragma once

class TankController;

// The death of a tank whose presentation shows none of its own: the tank moves to the dead-tank
// layer (it then touches only the ground), its explosion sounds, a pit opens under it, and after a
// moment it settles level as a wreck (the parts hidden, the wreck shown) and every tank re-settles.
// Runs once per tank.
class TankWreck {
public:
    static constexpr float pitWidth = 1.8f;
    static constexpr float pitHeight = 3;
    static constexpr float pitRise = 0.75f;
    static constexpr float settleDelay = 0.08f;
    static constexpr int partsShown = 5; // children 0 to 4: cannon, body, wheels, smokes
    static constexpr const char* wreckChild = "Wreck";

    static void play(TankController& tank);
};
