/*
 * Reports a scene when the marker reference is empty, then plants a new marker, so later polls
 * stay quiet.
 */
#include "services/SceneLoadWatcher.h"

#include "platform/core/SceneManager.h"

std::optional<std::string> SceneLoadWatcher::poll() {
    if (marker_) return std::nullopt;
    marker_ = platform::GameObject::create(markerName);
    return platform::SceneManager::activeSceneName();
}
