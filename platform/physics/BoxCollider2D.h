#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// An axis-aligned box in the object's local space, turned and scaled with the object.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void setSize(Vector2 size);

protected:
    void createFixtures() override;

private:
    Vector2 size_{1, 1};
};

} // namespace platform
