#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <vector>

namespace platform {
class LineRenderer;
}

// A hanging power cable as a Verlet rope between two poles. Segment 0 is pinned to the start pole's
// attachment point, the last simulated segment to the end pole's; without an end pole the cable's
// far end hangs free. Only the first `segmentLength` segments are simulated and drawn.
class Cable : public platform::Component {
public:
    struct RopeSegment {
        platform::Vector2 posNow;
        platform::Vector2 posOld;
    };
    static constexpr float gravity = -1.5f;
    static constexpr int constraintPasses = 10;
    // What getEndPointPosition answers when there is no end to show.
    static constexpr platform::Vector2 noEndPoint{1000, 1000};

    bool useLeftStartPosInsteadOfRight = false;
    int segmentLength = 35;
    float lineWidth = 0.1f;
    float ropeSegLen = 0.25f;
    platform::Ref<platform::GameObject> startPoint;
    platform::Ref<platform::GameObject> endPoint;
    platform::Ref<platform::LineRenderer> lineRenderer;
    std::vector<RopeSegment> ropeSegments;

    // The free end: the last simulated segment.
    platform::Vector2 getEndPointPosition() const;
    // Lays the segments out in a column downwards from `top`.
    void layOut(platform::Vector2 top);
    // One physics step of `dt` seconds: move, then the constraint passes.
    void simulate(float dt);

protected:
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    void applyConstraint();
    int simulatedCount() const;
};
