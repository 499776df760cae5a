#pragma once

namespace platform {
class Scene;
}

// "01_Menu": the menu's controller and its canvas.
class MenuScene {
public:
    static void build(platform::Scene& scene);
};
