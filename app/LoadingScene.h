#pragma once

namespace platform {
class Scene;
}

// "00_Loading": the long-lived services and the connection driver, and the loading screen they drive.
class LoadingScene {
public:
    static void build(platform::Scene& scene);
};
