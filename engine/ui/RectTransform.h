#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// Local space is y up with the origin at the pivot, as the layout numbers of the game are
// written (a positive anchored y moves up). Anchors are fractions of the parent's rectangle
// ((0,0) bottom left, (1,1) top right); the pivot is a fraction of the object's own rectangle.
// The anchored position is the pivot's offset from the anchor reference point; sizeDelta is the
// size beyond the distance between the anchors.
//
// The object's Transform stays the truth for position, scale and rotation: the rectangle writes
// its local position (reference point + anchored position) and picks up moves made through the
// Transform (tweens), so both stay in step. The rectangle is recomputed only when its own values
// or its parent's rectangle change. Reparenting keeps anchors and anchored position, unless the
// local position changed with it (a reparent that keeps the world position, or a local position
// set right after), which then gives the anchored position.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiMath.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class ILayoutElement;
class ILayoutController;
class LayoutElement;
class Mask;
class RectMask2D;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform : public Component {
public:
    // The layer every interface object is put on ("UI", as the engine's layer table names it).
    static constexpr int kUILayer = 5;

    // A new object with a rectangle, under `parent` (which should be a UI object or a canvas).
    static RectTransform* Create(std::string name, GameObject* parent = nullptr);
    static RectTransform* Create(std::string name, RectTransform* parent);
    // The object's rectangle, added when it has none.
    static RectTransform& Require(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 offsetMin() const;  // bottom-left corner relative to the bottom-left anchor
    Vec2 offsetMax() const;  // top-right corner relative to the top-right anchor

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Keeps the anchors; changes sizeDelta so the rectangle has this size along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Shorthands: fill the parent with edge insets; a fixed size at the centre of the parent.
    void StretchToParent(Vec2 offsetMin = {}, Vec2 offsetMax = {});
    void SetCentered(Vec2 size, Vec2 anchoredPosition = {});

    // The rectangle in local space (y up, origin at the pivot).
    Rect rect() const;
    Vec2 size() const { return rect().Size(); }

    // Maps between local space and the canvas (canvas units, origin bottom left, y up).
    Affine2 LocalToCanvas() const;
    // Bounding box in canvas units, origin at the canvas's top left, y down (equal to the screen
    // rectangle on a canvas with scale 1).
    Rect CanvasRect() const;
    // Bounding box on screen in logical pixels, origin top left, y down.
    Rect ScreenRect() const;
    Vec2 LocalToScreen(Vec2 local) const;
    // False when the object is not under a canvas or the map is degenerate (a zero scale).
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // The nearest canvas at or above this object (null when there is none).
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // ---- used by the canvas, layout and widgets ----
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        RectMask2D* rectMask = nullptr;
        LayoutElement* layoutElement = nullptr;
        std::vector<Graphic*> graphics;
        std::vector<ILayoutElement*> layoutElements;
        std::vector<ILayoutController*> selfControllers;   // content size fitters
        std::vector<ILayoutController*> childControllers;  // layout groups
    };
    // The UI components of this object, found again whenever its component list changes.
    const Parts& parts() const;
    // Brings the rectangle up to date given the parent's current rectangle (canvas walk).
    void RefreshWithParent(const Rect& parentRect, bool parentIsUi) const;
    // The rectangle as of the last refresh, without refreshing (canvas walk).
    const Rect& cachedRect() const { return rect_; }
    // The local map from this object's space to its parent's (after Refresh).
    Affine2 LocalMatrix() const;
    bool IsCanvasRoot() const;
    // Counts rectangle recomputations (tests check caching).
    uint64_t recomputeCount() const { return recomputes_; }

    void Awake() override;

private:
    void Refresh() const;
    void MarkDirty() { dirty_ = true; }
    Vec2 AnchorReference(const Rect& parentRect) const;
    void SyncFromTransform() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0.0f, 0.0f};
    Vec2 sizeDelta_{100.0f, 100.0f};

    mutable bool dirty_ = true;
    mutable Rect rect_;
    mutable Rect parentRectCache_;
    mutable bool parentWasUi_ = false;
    mutable Vec2 lastRef_;
    mutable bool refValid_ = false;
    mutable Vec2 written_;
    mutable const GameObject* lastParent_ = nullptr;
    mutable uint64_t recomputes_ = 0;

    mutable Parts parts_;
    mutable uint64_t partsSignature_ = 0;
    mutable bool partsValid_ = false;
};

}  // namespace engine
