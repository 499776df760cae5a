/*
 * Takes the facing direction on the first update that finds a body, then sets the body's velocity
 * anew at each update, so later turns or pushes do not bend the course.
 */
#include "shells/StraightDrive.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

void StraightDrive::update() {
    auto* body = getComponent<platform::Rigidbody2D>();
    if (!body) return;
    if (!started_) {
        direction_ = transform().right();
        started_ = true;
    }
    body->setVelocity(direction_ * speed);
}
