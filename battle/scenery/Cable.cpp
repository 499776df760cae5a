/*
 * Simulates a hanging rope and hands its points to a line renderer. layOut creates the segments,
 * fixedUpdate moves them and restores their spacing, and update draws the result. Velocity isn't
 * stored: it is the difference between posNow and posOld, so whatever shifts posNow alone also
 * changes the speed in the next step.
 */
#include "battle/scenery/Cable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

platform::Transform* attachment(const platform::Ref<platform::GameObject>& pole, int child) {
    return pole ? pole->transform().getChild(child) : nullptr;
}

} // namespace

void Cable::start() {
    platform::Vector2 top;
    if (const platform::Camera* cam = platform::Camera::main())
        top = cam->screenToWorldPoint(platform::Input::mousePosition());
    layOut(top);
}

void Cable::layOut(platform::Vector2 top) {
    ropeSegments.clear();
    for (int i = 0; i < std::max(segmentLength, 0); ++i) {
        const platform::Vector2 p = top - platform::Vector2{0, ropeSegLen * static_cast<float>(i)};
        // Equal positions mean the rope starts at rest.
        ropeSegments.push_back({p, p});
    }
}

// Keeps the loops inside ropeSegments when segmentLength changes after the layout: 40 with 35 laid
// out gives 35.
int Cable::simulatedCount() const {
    return std::clamp(segmentLength, 0, static_cast<int>(ropeSegments.size()));
}

void Cable::fixedUpdate() { simulate(platform::Time::fixedDeltaTime()); }

void Cable::simulate(float dt) {
    const int n = simulatedCount();
    // Segment 0 is left out because its place comes from the start pole.
    for (int i = 1; i < n; ++i) {
        RopeSegment& s = ropeSegments[static_cast<size_t>(i)];
        const platform::Vector2 velocity = s.posNow - s.posOld;
        s.posOld = s.posNow;
        // Gravity goes straight into the displacement: at a dt of 0.02 a free segment drops 0.03
        // units more in each step than in the one before.
        s.posNow += velocity + platform::Vector2{0, gravity} * dt;
    }
    // Correcting one link disturbs its neighbour, so the passes repeat to bring all lengths closer
    // to ropeSegLen.
    for (int pass = 0; pass < constraintPasses; ++pass) applyConstraint();
}

void Cable::applyConstraint() {
    const int n = simulatedCount();
    if (n == 0) return;
    if (platform::Transform* s = attachment(startPoint, useLeftStartPosInsteadOfRight ? 0 : 1))
        ropeSegments[0].posNow = s->position();
    if (platform::Transform* e = attachment(endPoint, 0)) ropeSegments[static_cast<size_t>(n - 1)].posNow = e->position();
    for (int i = 0; i + 1 < n; ++i) {
        RopeSegment& a = ropeSegments[static_cast<size_t>(i)];
        RopeSegment& b = ropeSegments[static_cast<size_t>(i + 1)];
        const float d = platform::Vector2::distance(a.posNow, b.posNow);
        const float error = std::fabs(d - ropeSegLen);
        platform::Vector2 direction;
        if (d > ropeSegLen)
            direction = (a.posNow - b.posNow).normalized();
        else if (d < ropeSegLen)
            direction = (b.posNow - a.posNow).normalized();
        const platform::Vector2 change = direction * error;
        // The pinned first segment must not move, so its neighbour takes the whole correction.
        // Elsewhere the two share it: a link of 0.35 against 0.25 moves both ends 0.05 closer.
        if (i == 0) {
            b.posNow += change;
        } else {
            a.posNow -= change * 0.5f;
            b.posNow += change * 0.5f;
        }
    }
}

void Cable::update() {
    if (!lineRenderer) return;
    const int n = simulatedCount();
    lineRenderer->setPositionCount(n);
    for (int i = 0; i < n; ++i) lineRenderer->setPosition(i, ropeSegments[static_cast<size_t>(i)].posNow);
    lineRenderer->setWidth(lineWidth);
}

platform::Vector2 Cable::getEndPointPosition() const {
    if (segmentLength <= 0 || static_cast<int>(ropeSegments.size()) < segmentLength) return noEndPoint;
    return ropeSegments[static_cast<size_t>(segmentLength - 1)].posNow;
}
