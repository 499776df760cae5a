#pragma once

#include <string>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene: a name and the root objects that belong to it.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent)
        : name_(std::move(name)), buildIndex_(buildIndex), persistent_(persistent) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // The scene of objects that survive scene loads.
    bool isPersistent() const { return persistent_; }
    std::vector<GameObject*> rootObjects() const;

private:
    std::string name_;
    int buildIndex_;
    bool persistent_;
};

} // namespace platform
