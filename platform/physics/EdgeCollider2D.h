#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

// An open line through the points, in the object's local space; both sides collide.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

protected:
    void createFixtures() override;

private:
    std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace platform
