#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

// Tells a long-lived object when a scene has loaded: it leaves an empty marker object in the open
// scene, which every scene load destroys. Poll it once a frame.
class SceneLoadWatcher {
public:
    static constexpr const char* markerName = "SceneLoadMarker";

    // The name of the scene loaded since the last poll (the open one at the first poll), or nothing.
    std::optional<std::string> poll();

private:
    platform::Ref<platform::GameObject> marker_;
};
