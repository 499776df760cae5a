#pragma once

// Registers the muzzle-volley, straight-flyer, called-strike and sky-effect shell kinds and the
// template builder of their effects and vehicles. Safe to call more than once.
class FlyerStrikeSkyKinds {
public:
    static void registerAll();
};
