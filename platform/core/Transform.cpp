/*
 * Converts poses between an object's local space and the world, and edits the object tree. Only
 * local values are stored: world position, rotation and scale are worked out on each call by
 * recursing through parent_, so moving a parent moves its children with no update step. A link
 * exists twice, as parent_ and as an entry in the parent's children_, and detach and setParent
 * change both together.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <numbers>

namespace platform {

namespace {

Vector2 rotate(Vector2 v, float degrees) {
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
}

} // namespace

// Applies scale, rotation and offset in that order. With position (10, 0), rotation 90 and scale
// 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vector2 Transform::transformPoint(Vector2 local) const {
    const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    const Vector2 inParent = localPosition_ + rotate(scaled, localRotation_);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes transformPoint in reverse, outermost parent first. An axis scaled to zero cannot be
// inverted and gives 0 rather than a division by zero.
Vector2 Transform::inverseTransformPoint(Vector2 world) const {
    const Vector2 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vector2 unrotated = rotate(inParent - localPosition_, -localRotation_);
    return {localScale_.x != 0 ? unrotated.x / localScale_.x : 0.0f,
            localScale_.y != 0 ? unrotated.y / localScale_.y : 0.0f};
}

Vector2 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector2 world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

void Transform::setRotation(float worldDegrees) {
    localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vector2 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    const Vector2 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vector2 Transform::right() const { return rotate({1, 0}, rotation()); }
Vector2 Transform::up() const { return rotate({0, 1}, rotation()); }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // isChildOf counts the object itself, so this refuses self-parenting too.
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    if (parent && !parent->gameObject().isAlive()) return;
    // World position and rotation depend on the old parent, so they are read before detach.
    const Vector2 worldPos = position();
    const float worldRot = rotation();
    const bool wasActive = owner_->activeInHierarchy();
    Scene* scene = &owner_->scene();
    detach();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        owner_->scene_ = scene; // becomes a root of the scene it was in
    }
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    // Comes last so that whatever reacts to the activity change finds the final parent and pose,
    // which Resources::build relies on.
    owner_->hierarchyActivityChanged(wasActive);
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The index counts places after removal: in [A, B, C], moving A to 1 gives [B, A, C]. Clamping
    // makes a too large index mean last.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(s.size())));
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Transform* Transform::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Descends only into the first living child that matches; a later sibling of the same name is
    // not tried.
    for (Transform* child : children_) {
        if (child->owner_->isAlive() && child->owner_->name == head)
            return slash == std::string_view::npos ? child : child->find(path.substr(slash + 1));
    }
    return nullptr;
}

} // namespace platform
