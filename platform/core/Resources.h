#pragma once

#include "platform/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class GameObject;
class Transform;

// Assets loaded by path from the assets folder: JSON data assets ("Shells/Shell_Big" reads
// assets/Shells/Shell_Big.json) and object templates, which are JSON assets naming a registered
// builder in their "builder" field. Paths are relative; "..", empty parts and absolute paths are refused.
class Resources {
public:
    using Builder = std::function<void(GameObject& object, const nlohmann::json& data)>;

    static void setRoot(std::string folder);
    static const std::string& root();
    static bool isSafePath(std::string_view path);

    // The parsed JSON asset, or nothing (with an error line) when it is missing or malformed.
    static std::optional<nlohmann::json> loadJson(std::string_view path);
    // Every JSON asset directly in the folder, ordered by file name, as (name without ".json", data).
    static std::vector<std::pair<std::string, nlohmann::json>> loadAllJson(std::string_view folder);
    // The file's full path when it exists (sprites, sounds, fonts), else nothing.
    static std::optional<std::string> filePath(std::string_view path);

    static void registerBuilder(std::string kind, Builder builder);
    static bool hasBuilder(std::string_view kind);
    // A new object built from the template: named after the path's last part, under `parent` when
    // given. Its components wake after the builder has set them up (as the object joins `parent`, or the
    // scene). Null (with an error line) when the template or its builder is missing.
    static GameObject* instantiate(std::string_view path, Transform* parent = nullptr);
    // The same, placed at the world `position` before it wakes, so whatever plays on awake (a burst of
    // particles, a sound) starts where the object belongs, not at the origin.
    static GameObject* instantiate(std::string_view path, Vector2 position, Transform* parent = nullptr);

private:
    static GameObject* build(std::string_view path, const Vector2* position, Transform* parent);
};

} // namespace platform
