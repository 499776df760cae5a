/*
 * Computes a rectangle's size and pivot place from its parent's, and answers geometry questions
 * from the result. layoutIn stores the size and writes the local position; the hit test and
 * corners read both, so they reflect the last pass and not later changes to anchors or sizeDelta.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"

namespace platform {

void RectTransform::stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

bool RectTransform::contains(Vector2 world) const {
    // A rect scaled to nothing on an axis (a closed drop-down, say) covers no point.
    const Vector2 scale = transform().lossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    const Vector2 local = transform().inverseTransformPoint(world);
    const Vector2 lo = rectMin(), hi = rectMax();
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

void RectTransform::worldCorners(Vector2 out[4]) const {
    const Vector2 lo = rectMin(), hi = rectMax();
    out[0] = transform().transformPoint(lo);
    out[1] = transform().transformPoint({lo.x, hi.y});
    out[2] = transform().transformPoint(hi);
    out[3] = transform().transformPoint({hi.x, lo.y});
}

std::vector<RectTransform*> RectTransform::activeChildRects() const {
    std::vector<RectTransform*> out;
    // Looks at direct children only, and skips those without a RectTransform.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().getComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void RectTransform::layoutIn(Vector2 parentSize, Vector2 parentPivot) {
    Transform& t = transform();
    // Must come before the new place is computed, or the move would be overwritten. If the last
    // pass wrote x = 100 and a tween set 120, anchoredPosition.x grows by 20. On the first pass
    // there is nothing to compare with, so the existing local position is ignored.
    if (hasWritten_ && !(t.localPosition() == written_)) anchoredPosition += t.localPosition() - written_;
    const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vector2 aMin{parentMin.x + anchorMin.x * parentSize.x, parentMin.y + anchorMin.y * parentSize.y};
    const Vector2 aMax{parentMin.x + anchorMax.x * parentSize.x, parentMin.y + anchorMax.y * parentSize.y};
    // With a parent 200 wide, anchors 0 and 1 and sizeDelta.x -30 give 170; with equal anchors the
    // size is sizeDelta itself.
    size_ = {aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vector2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    written_ = reference + anchoredPosition;
    hasWritten_ = true;
    t.setLocalPosition(written_);
}

} // namespace platform
