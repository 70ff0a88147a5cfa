/*
 * Turns anchors, pivot, size delta and anchored position into a local rectangle, worked out when
 * it is read. The basic setters only store a value and set dirty_; a later rect() climbs to the
 * topmost UI ancestor and refreshes downwards, so a parent is current before its child uses it.
 * SyncFromTransform runs ahead of both steps to absorb moves made through the Transform. The
 * mapping methods compose local matrices up to the root and flip y for top-left coordinates. Const
 * readers refresh this state, which is why most of it is mutable.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

// The object's rectangle without a dynamic cast per component: the canvas walk asks for it on
// every object every frame.
RectTransform* FindRect(const GameObject& object) {
    for (auto& c : object.components()) {
        // The typeid test matches the exact type only, so a class derived from RectTransform would
        // not be found here.
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return &Require(*go);
}

RectTransform* RectTransform::Create(std::string name, RectTransform* parent) {
    return Create(std::move(name), parent ? &parent->gameObject() : nullptr);
}

// Repeated calls return the same rectangle. An object already on a layer other than 0 keeps that
// layer.
RectTransform& RectTransform::Require(GameObject& object) {
    if (RectTransform* rt = FindRect(object)) return *rt;
    // Interface objects live on the "UI" layer, which world taps test to stay out of the UI.
    if (object.layer() == 0) object.SetLayer(kUILayer);
    return *object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // written_ starts at zero, so an object already placed elsewhere turns that local position
    // into its anchored position here.
    SyncFromTransform();
}

// ---- values ----

Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return ap - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return ap + Vec2::Scale(sizeDelta_, Vec2(1.0f, 1.0f) - pivot_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    // Absorbs a pending Transform move before the anchor changes: while refValid_ is false, the
    // reference point is worked out from the current anchors.
    SyncFromTransform();
    anchorMin_ = v;
    MarkDirty();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    SyncFromTransform();
    anchorMax_ = v;
    MarkDirty();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    SyncFromTransform();
    pivot_ = v;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Must come before the comparison and the store. A Transform move still pending would
    // otherwise be picked up at the next sync and overwrite the value set here.
    SyncFromTransform();
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    SyncFromTransform();
    sizeDelta_ = v;
    MarkDirty();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner and leaves offsetMax where it is. With pivot 0.5, size delta 100
    // and anchored position 0, offsetMin is -50; setting -30 gives a change of 20, size delta 80
    // and anchored position 10, so offsetMax stays 50. The offsetMin() call also syncs, so
    // anchoredPosition_ can be read directly below.
    Vec2 change = v - offsetMin();
    SetSizeDelta(sizeDelta_ - change);
    SetAnchoredPosition(anchoredPosition_ + Vec2::Scale(change, Vec2(1.0f, 1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    // The mirror case: the size grows by the change and the pivot moves by its own fraction of it,
    // which keeps offsetMin fixed.
    Vec2 change = v - offsetMax();
    SetSizeDelta(sizeDelta_ + change);
    SetAnchoredPosition(anchoredPosition_ + Vec2::Scale(change, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Brings parentRectCache_ up to date first. With a parent 400 wide and anchors from 0 to 1, a
    // size of 300 needs a size delta of -100; with both anchors at one point the size delta is the
    // size itself.
    Refresh();
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentRectCache_.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentRectCache_.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::StretchToParent(Vec2 offsetMin, Vec2 offsetMax) {
    // Each offset setter preserves the other corner, so after both calls both insets hold. Insets
    // of 10 and -10 leave a size delta of -20.
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

void RectTransform::SetCentered(Vec2 size, Vec2 anchoredPosition) {
    SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    SetSizeDelta(size);
    SetAnchoredPosition(anchoredPosition);
}

// ---- computing the rectangle ----

Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The reference lies between the anchors at the pivot's fraction. Anchors 0 and 1 with pivot
    // 0.5 give 0.5, which in a parent rectangle with x -200 and width 400 is x 0.
    Vec2 anchor{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y};
}

void RectTransform::SyncFromTransform() const {
    const GameObject* parent = transform().parentObject();
    Vec3 lp = transform().localPosition();
    // written_ holds the local position last written or absorbed here, so any difference means
    // other code moved the object. Depth is not compared.
    bool moved = lp.x != written_.x || lp.y != written_.y;
    if (parent != lastParent_) {
        // Reparented: the anchored position holds unless the local position was changed too
        // (kept in the world, or set right after), which then decides.
        lastParent_ = parent;
        refValid_ = false;
        dirty_ = true;
    }
    if (!moved) return;
    // Moved through the Transform (a tween, a placement): the anchored position follows.
    Vec2 ref = lastRef_;
    // After a reparent lastRef_ belongs to the former parent, so the reference is taken from the
    // new parent's rectangle, or is zero when it has none. With a reference of 50, a local x of 80
    // becomes an anchored x of 30.
    if (!refValid_) {
        RectTransform* p = parent ? FindRect(*parent) : nullptr;
        ref = p ? AnchorReference(p->rect()) : Vec2{};
    }
    anchoredPosition_ = Vec2(lp.x, lp.y) - ref;
    written_ = {lp.x, lp.y};
    dirty_ = true;
}

bool RectTransform::IsCanvasRoot() const {
    const Parts& p = parts();
    return p.canvas && p.canvas->isRootCanvas();
}

void RectTransform::Refresh() const {
    const GameObject* parentObject = transform().parentObject();
    RectTransform* parent = parentObject ? FindRect(*parentObject) : nullptr;
    if (parent) {
        // Recursive: the parent's rect() refreshes its own ancestors first.
        Rect pr = parent->rect();
        RefreshWithParent(pr, true);
    } else {
        RefreshWithParent({}, false);
    }
}

void RectTransform::RefreshWithParent(const Rect& parentRect, bool parentIsUi) const {
    SyncFromTransform();
    const Parts& p = parts();
    if (p.canvas && !parentIsUi && p.canvas->renderMode() == RenderMode::ScreenSpaceOverlay &&
        p.canvas->isRootCanvas()) {
        // An overlay root covers the screen whatever its own values say.
        Vec2 s = p.canvas->size();
        Rect r{-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
        if (!(r == rect_)) {
            rect_ = r;
            ++recomputes_;
        }
        dirty_ = false;
        // Makes a later refresh under a UI parent count as a parent change, since parentRectCache_
        // is not updated on this path.
        parentWasUi_ = false;
        return;
    }
    bool parentChanged = !(parentRect == parentRectCache_) || parentIsUi != parentWasUi_;
    if (dirty_ || parentChanged) {
        // Without a UI parent the anchors span nothing, so the size is sizeDelta_ alone and the
        // Transform's position is left untouched.
        Vec2 ps = parentIsUi ? parentRect.Size() : Vec2{};
        Vec2 s{ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
               ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        rect_ = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
        parentRectCache_ = parentRect;
        parentWasUi_ = parentIsUi;
        ++recomputes_;
        if (parentIsUi) {
            Vec2 ref = AnchorReference(parentRect);
            Vec2 want = ref + anchoredPosition_;
            Vec3 lp = transform().localPosition();
            if (want.x != lp.x || want.y != lp.y) transform().SetLocalPosition({want.x, want.y, lp.z});
            // Recording the position just written keeps the next sync from taking it for an
            // outside move.
            written_ = want;
            lastRef_ = ref;
            refValid_ = true;
        }
        dirty_ = false;
    }
}

Rect RectTransform::rect() const {
    Refresh();
    return rect_;
}

Affine2 RectTransform::LocalMatrix() const {
    const Transform& t = transform();
    // Reads the Transform as it stands, so a rectangle not yet refreshed would give an outdated
    // position.
    Vec3 lp = t.localPosition();
    Vec3 ls = t.localScale();
    return Affine2::TRS({lp.x, lp.y}, t.localRotation(), {ls.x, ls.y});
}

RectTransform* RectTransform::parentRect() const {
    const GameObject* p = transform().parentObject();
    return p ? FindRect(*p) : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) {
        if (Canvas* c = rt->parts().canvas) return c;
    }
    return nullptr;
}

Affine2 RectTransform::LocalToCanvas() const {
    // This also refreshes every UI ancestor, so the loop can use rect_ and LocalMatrix directly at
    // each level.
    Refresh();
    // Walk up to the root canvas composing local maps; the root's own map is its pivot offset.
    Affine2 m;
    const RectTransform* rt = this;
    for (;;) {
        RectTransform* parent = rt->parentRect();
        const Parts& p = rt->parts();
        bool root = !parent || (p.canvas && p.canvas->isRootCanvas());
        if (root) {
            Rect r = rt->rect_;
            // The root's own position, rotation and scale are left out. A root rectangle starting
            // at (-400, -300) shifts by (400, 300), putting the origin at its bottom left. Without
            // a canvas, the topmost rectangle serves as root.
            return Affine2::Translation({-r.x, -r.y}) * m;
        }
        m = rt->LocalMatrix() * m;
        rt = parent;
    }
}

Rect RectTransform::CanvasRect() const {
    Rect b = BoundsOf(LocalToCanvas(), rect());
    Canvas* c = canvas();
    float h = c ? c->rootCanvas()->size().y : 0.0f;
    // The box's top edge becomes its y: in a canvas 600 high, a box from 500 to 540 gets y 60.
    return {b.x, h - b.YMax(), b.width, b.height};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    Canvas* c = canvas();
    if (!c) return local;
    Canvas* root = c->rootCanvas();
    Vec2 up = (root->CanvasToScreenUp() * LocalToCanvas()).Apply(local);
    return root->ScreenUpToScreen(up);
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = canvas();
    if (!c) return rect();
    Canvas* root = c->rootCanvas();
    Rect b = BoundsOf(root->CanvasToScreenUp() * LocalToCanvas(), rect());
    return {b.x, root->screenHeight() - b.YMax(), b.width, b.height};
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    Canvas* c = canvas();
    if (!c) return false;
    Canvas* root = c->rootCanvas();
    Affine2 inv;
    // On failure `local` is left unwritten.
    if (!(root->CanvasToScreenUp() * LocalToCanvas()).Inverse(inv)) return false;
    local = inv.Apply({screen.x, root->screenHeight() - screen.y});
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // Testing in local space follows the object's rotation, where ScreenRect would also take in
    // the corners of its bounding box.
    return ScreenToLocal(screen, local) && ContainsInclusive(rect(), local);
}

// ---- the UI components of the object ----

const RectTransform::Parts& RectTransform::parts() const {
    uint64_t sig = 1469598103934665603ull;
    // Hashes the instance ids in order, so adding, removing or replacing a component changes the
    // signature, and an unchanged list skips the dynamic casts below.
    for (auto& c : gameObject().components()) sig = (sig ^ c->InstanceId()) * 1099511628211ull;
    if (partsValid_ && sig == partsSignature_) return parts_;
    partsSignature_ = sig;
    partsValid_ = true;
    parts_ = Parts{};
    for (auto& comp : gameObject().components()) {
        // The tests are independent because one component can fill several slots: a layout group
        // is both a layout element and a controller. If two components match a single pointer the
        // last one wins, while the vectors keep component order.
        Component* c = comp.get();
        if (auto* x = dynamic_cast<Canvas*>(c)) parts_.canvas = x;
        if (auto* x = dynamic_cast<CanvasGroup*>(c)) parts_.group = x;
        if (auto* x = dynamic_cast<RectMask2D*>(c)) parts_.rectMask = x;
        if (auto* x = dynamic_cast<Mask*>(c)) parts_.mask = x;
        if (auto* x = dynamic_cast<LayoutElement*>(c)) parts_.layoutElement = x;
        if (auto* x = dynamic_cast<Graphic*>(c)) parts_.graphics.push_back(x);
        if (auto* x = dynamic_cast<ILayoutElement*>(c)) parts_.layoutElements.push_back(x);
        if (auto* x = dynamic_cast<ILayoutController*>(c)) {
            if (x->IsSelfController())
                parts_.selfControllers.push_back(x);
            else
                parts_.childControllers.push_back(x);
        }
    }
    return parts_;
}

}  // namespace engine
