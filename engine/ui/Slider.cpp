/*
 * Holds a value within two limits, shows it through the anchors of the fill and handle, and turns
 * a pointer position back into a value. Value changes go through Set, which clamps, compares,
 * redraws and then notifies. Pointer input becomes a local point, then a fraction of the area,
 * then a value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    // Set skips the redraw when the value survives the new limit, yet its fraction can move: 5 in
    // 0..10 sits at 0.5, but at 0.25 once the maximum is 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, while std::clamp requires the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float c = std::clamp(v, lo, hi);
    if (wholeNumbers_) c = mathf::RoundHalfEven(c);  // halves to even, as the original platform rounded
    return c;
}

float Slider::normalizedValue() const {
    if (mathf::Approximately(min_, max_)) return 0.0f;
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) {
    SetValue(mathf::Lerp(min_, max_, v));
}

void Slider::Set(float v, bool notify) {
    float c = ClampValue(v);
    // Compared after clamping, so dragging beyond an end that is already reached raises no further
    // events.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fill_.Get()) {
        Image* image = fill->GetComponent<Image>();
        Vec2 amin{0.0f, 0.0f}, amax{1.0f, 1.0f};
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reversed()) {
            (a == 0 ? amin.x : amin.y) = 1.0f - n;
        } else {
            (a == 0 ? amax.x : amax.y) = n;
        }
        // A filled image keeps the full 0..1 anchors, since its fill amount alone shows the value.
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handle_.Get()) {
        Vec2 amin = handle->anchorMin(), amax = handle->anchorMax();
        float at = reversed() ? 1.0f - n : n;
        if (a == 0)
            amin.x = amax.x = at;
        else
            amin.y = amax.y = at;
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateFromPointer(Vec2 screen) {
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so measuring the pointer there puts the handle's anchor
    // under it.
    if (RectTransform* h = handle_.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fill_.Get()) area = f->parentRect();
    if (!area) area = &RectTransform::Require(gameObject());
    Vec2 local;
    if (!area->ScreenToLocal(screen, local)) return;
    Rect r = area->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    float t = axis() == 0 ? (local.x - r.x) / size : (local.y - r.y) / size;
    t = mathf::Clamp01(t);
    // With r.x = -100, width 200 and local.x = 50, t is 0.75; right to left makes it 0.25, which
    // UpdateVisuals flips back to an anchor at 0.75.
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base handler's own check only ends that handler, so without this one a disabled slider
    // would still move.
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace engine
