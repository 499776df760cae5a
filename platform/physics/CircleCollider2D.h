#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A circle around the object's origin (plus offset); its radius grows with the larger scale axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

protected:
    void createFixtures() override;

private:
    float radius_ = 0.5f;
};

} // namespace platform
