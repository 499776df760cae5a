#pragma once

// What the battle scene "02_Gameplay" builds: the battle camera, the picture behind the map, the fog
// layer (hidden until a map brings one), the match record when the scene opens without one, and the
// battle manager, which sets up ground and tanks when it starts.
class BattleScene {
public:
    static constexpr float cameraSize = 5;
    // Returns the battle manager's object.
    static class GameplayManager* build();
};
