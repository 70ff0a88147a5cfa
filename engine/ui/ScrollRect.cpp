/*
 * Moves a content rectangle behind a viewport in response to dragging, the wheel, leftover speed
 * or a requested normalized position. ComputeBounds puts both rectangles in the viewport's space,
 * CalculateOffset tells how far the content must go back to cover the view, and
 * SetContentAnchoredPosition is the common exit that writes the position and notifies listeners. A
 * drag needs the start points saved by OnBeginDrag. LateUpdate measures speed while the drag lasts
 * and uses it afterwards to coast or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Picks x for axis 0 and y otherwise, so one loop can serve both directions.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// How far an edge pulled out by `overStretching` shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would mean a division by zero below.
    if (viewSize <= 0.0f) return 0.0f;
    float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // Grows ever more slowly and stays below the view's size: in a view of 100, pulling 100 too
    // far shows about 35.5. The sign follows the pull.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards the target (the elastic return).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero. `velocity` is both input and output, and the caller
    // must keep it between frames.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for long frames, so a large dt does not make
    // the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step has reached or passed the target from either side; it then lands exactly
    // there with no speed, so the return does not swing.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

void ScrollRect::Awake() {
    RectTransform::Require(gameObject());
}

RectTransform* ScrollRect::viewport() const {
    // Without an assigned viewport the object's own rectangle is the view, so callers do not test
    // for null.
    if (RectTransform* v = viewport_.Get()) return v;
    return &RectTransform::Require(gameObject());
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    b.view = view->rect();
    RectTransform* content = content_.Get();
    // Without content both rectangles are equal, so nothing is hidden and no correction results.
    if (!content) {
        b.content = b.view;
        return b;
    }
    Affine2 inv;
    view->LocalToCanvas().Inverse(inv);
    // Goes from the content's space to the canvas and from there into the view's, so the edges can
    // be compared directly.
    Rect c = BoundsOf(inv * content->LocalToCanvas(), content->rect());
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Size(b.view, axis) - Size(c, axis);
        // In a view of 100, content of 40 with pivot 0.5 is widened by 60, 30 of it on the left.
        // After this the content is at least as large as the view, which CalculateOffset relies on
        // to have at most one edge to correct per axis.
        if (excess > 0.0f) {
            if (axis == 0) {
                c.x -= excess * pivot.x;
                c.width = b.view.width;
            } else {
                c.y -= excess * pivot.y;
                c.height = b.view.height;
            }
        }
    }
    b.content = c;
    return b;
}

// Answers how much to add after a move by `delta` so that no gap shows. With a view from 0 to 100
// and content from 0 to 300, a delta of 20 leaves a gap on the left and gives -20. Unrestricted
// movement and disabled axes give 0.
Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    Rect c = b.content;
    c.x += delta.x;
    c.y += delta.y;
    if (horizontal_) {
        if (c.x > b.view.x)
            offset.x = b.view.x - c.x;
        else if (c.XMax() < b.view.XMax())
            offset.x = b.view.XMax() - c.XMax();
    }
    if (vertical_) {
        if (c.YMax() < b.view.YMax())
            offset.y = b.view.YMax() - c.YMax();
        else if (c.y > b.view.y)
            offset.y = b.view.y - c.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vec2 current = content->anchoredPosition();
    // A disabled axis keeps its present coordinate, whatever the caller worked out.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    // Listeners hear only of real changes, not of each frame at rest.
    if (position == current) return;
    content->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
    return viewport()->ScreenToLocal(screen, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on coasting content stops it, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    // From where the finger went down, so the content keeps up with it past the drag threshold.
    if (!LocalPointer(e.pressPosition, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!LocalPointer(e.position, local)) return;
    // Measured from the start of the drag and not added up event by event, so corrections at the
    // edge do not accumulate and the content meets the pointer again on the way back.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Bounds b = ComputeBounds();
    // The bounds belong to the content's current position, so the delta is taken from there and
    // not from the drag's start.
    Vec2 offset = CalculateOffset(b, position - content_->anchoredPosition());
    position += offset;
    if (movement_ == MovementType::Elastic) {
        // The offset has just put the content at the edge; this lets part of the pull show again.
        // With an offset of -100 in a view of 100, the content ends about 35.5 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The speed is left as it is, so LateUpdate can let the content coast.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vec2 delta = e.scrollDelta;
    // One wheel: a vertical view scrolls vertically, a horizontal one sideways.
    if (vertical_ && !horizontal_) {
        // The stronger direction counts, so a sideways wheel also scrolls a vertical view.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Wheel away from the user shows what is above: the content moves down.
    Vec2 position = content_->anchoredPosition() + Vec2(delta.x, -delta.y) * scrollSensitivity_;
    // Only clamped movement is corrected at once; elastic content may pass the edge and is pulled
    // back by LateUpdate.
    if (movement_ == MovementType::Clamped)
        position += CalculateOffset(ComputeBounds(), position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Unscaled time keeps scrolling alive while the game's time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    Bounds b = ComputeBounds();
    Vec2 offset = CalculateOffset(b, {});
    Vec2 position = content->anchoredPosition();
    if (!dragging_ && dt > 0.0f && (offset != Vec2{} || velocity_ != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            // Decided per axis: one beyond its edge springs back while the other may still coast.
            if (movement_ == MovementType::Elastic && At(offset, axis) != 0.0f) {
                float speed = At(velocity_, axis);
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, elasticity_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                At(velocity_, axis) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // with 0.25, a step of half a second keeps 0.5, and two of them keep 0.25.
                At(velocity_, axis) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, axis)) < 1.0f) At(velocity_, axis) = 0.0f;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        // The new position is not written yet, so the bounds from the start of the frame still
        // match the content and the delta is correct.
        if (movement_ == MovementType::Clamped)
            position += CalculateOffset(b, position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Speed comes from how far the content really moved since the last frame, blended in at dt *
    // 10: a frame of 0.02 seconds takes a fifth of the new value. Holding still before release
    // lets the speed fade.
    if (dragging_ && inertia_ && dt > 0.0f && hasPrev_) {
        Vec2 now = content->anchoredPosition();
        Vec2 newVelocity = (now - prevPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    if (!horizontal_) velocity_.x = 0.0f;
    if (!vertical_) velocity_.y = 0.0f;
    // Stored outside drags too, so the first sample of a drag covers one frame and not the time
    // since the last drag.
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // The content may be moved while this is disabled; without the reset the first speed
    // afterwards would include that jump.
    hasPrev_ = false;
}

// Gives 0 when the lower or left edges meet and 1 when the upper or right ones do. A view from 0
// to 100 over content from -50 to 250 gives 50 / 200 = 0.25. Content pulled past an edge gives
// values outside 0 to 1.
float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds b = ComputeBounds();
    float contentSize = Size(b.content, axis), viewSize = Size(b.view, axis);
    // Nothing is hidden here, so the division would be by zero or close to it; the answer is one
    // end or the other.
    if (contentSize <= viewSize || mathf::Approximately(contentSize, viewSize))
        return Min(b.view, axis) > Min(b.content, axis) ? 1.0f : 0.0f;
    return (Min(b.view, axis) - Min(b.content, axis)) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOnAxis(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPositionOnAxis(v.x, 0);
    SetNormalizedPositionOnAxis(v.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Bounds b = ComputeBounds();
    float hidden = Size(b.content, axis) - Size(b.view, axis);
    // The reverse of NormalizedOnAxis: with 200 hidden, a value of 0.25 puts the content's lower
    // edge 50 below the view's.
    float wantMin = Min(b.view, axis) - value * hidden;
    float change = wantMin - Min(b.content, axis);
    // A change this small returns early, which also leaves any coasting speed alone.
    if (std::fabs(change) <= 0.01f) return;
    Vec2 position = content->anchoredPosition();
    At(position, axis) += change;
    // Saved and put back because SetContentAnchoredPosition would otherwise restore the old
    // coordinate of a disabled axis.
    bool h = horizontal_, v = vertical_;
    horizontal_ = vertical_ = true;  // setting a position works on either axis
    SetContentAnchoredPosition(position);
    horizontal_ = h;
    vertical_ = v;
    // Left-over speed would carry the content away from the requested place in the next
    // LateUpdate.
    velocity_ = {};
}

}  // namespace engine
