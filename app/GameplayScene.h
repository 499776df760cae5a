#pragma once

namespace platform {
class Scene;
}

// "02_Gameplay": the battle (camera, ground, tanks, manager), the battle screen's controller and its canvas.
class GameplayScene {
public:
    static void build(platform::Scene& scene);
};
