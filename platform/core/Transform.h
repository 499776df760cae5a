#pragma once

#include "platform/core/Vector2.h"

#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of an object, relative to its parent,
// with the ordered list of its children.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector2 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vector2 localScale() const { return localScale_; }
    void setLocalScale(Vector2 s) { localScale_ = s; }

    Vector2 position() const;
    void setPosition(Vector2 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vector2 lossyScale() const;
    void translate(Vector2 delta) { setPosition(position() + delta); }

    // The object's right and up directions in the world.
    Vector2 right() const;
    Vector2 up() const;

    Vector2 transformPoint(Vector2 local) const;
    Vector2 inverseTransformPoint(Vector2 world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world position and rotation by default, as the editor does.
    void setParent(Transform* parent, bool worldPositionStays = true);
    bool isChildOf(const Transform& other) const;

    int childCount() const { return static_cast<int>(children_.size()); }
    // Null for an index out of range.
    Transform* getChild(int index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    // A direct child by name; "a/b" walks down the path. Null when missing.
    Transform* find(std::string_view path) const;
    const std::vector<Transform*>& children() const { return children_; }

private:
    friend class GameObject;
    friend class Engine;
    void detach();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector2 localPosition_;
    float localRotation_ = 0;
    Vector2 localScale_{1, 1};
};

} // namespace platform
