#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Scene;

// Scene loading by name or build index, from the table of scene builders the application registers.
// A load takes effect at the end of the frame: every object of the open scene is destroyed (objects
// kept across loads are not), then the new scene's builder creates its objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Appends to the table; the build index is the order of registration.
    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);
    static void loadScene(std::string_view name);
    static void loadScene(int buildIndex);
    static Scene& activeScene();
    static const std::string& activeSceneName();
    static Scene& persistentScene();
};

} // namespace platform
