#pragma once
// Sizes that layout groups and size fitters ask of their children. Labels and images answer
// from their content, layout groups from their children, and a LayoutElement overrides them.
// A negative value means "no opinion"; among the components of an object the highest priority
// with an opinion wins.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual bool IsLayoutActive() const = 0;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Layout groups (drive children) and size fitters (drive their own size). The canvas runs them
// each frame, widths first for the whole tree, then heights: children's inputs bottom up, then
// sizes top down.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual bool IsLayoutActive() const = 0;
    virtual bool IsSelfController() const = 0;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class LayoutElement : public Component, public ILayoutElement {
public:
    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    // Layout groups skip an element that ignores layout; it keeps its own rectangle.
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

    void SetMinWidth(float v) { minWidth_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetLayoutPriority(int v) { priority_ = v; }

    void Awake() override { RectTransform::Require(gameObject()); }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, preferredWidth_ = -1.0f, flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f, preferredHeight_ = -1.0f, flexibleHeight_ = -1.0f;
    int priority_ = 1;
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rt, Axis axis);
// At least the minimum size.
float GetPreferredSize(const RectTransform& rt, Axis axis);
float GetFlexibleSize(const RectTransform& rt, Axis axis);
inline float GetMinWidth(const RectTransform& rt) {
    return GetMinSize(rt, Axis::Horizontal);
}
inline float GetMinHeight(const RectTransform& rt) {
    return GetMinSize(rt, Axis::Vertical);
}
inline float GetPreferredWidth(const RectTransform& rt) {
    return GetPreferredSize(rt, Axis::Horizontal);
}
inline float GetPreferredHeight(const RectTransform& rt) {
    return GetPreferredSize(rt, Axis::Vertical);
}
inline float GetFlexibleWidth(const RectTransform& rt) {
    return GetFlexibleSize(rt, Axis::Horizontal);
}
inline float GetFlexibleHeight(const RectTransform& rt) {
    return GetFlexibleSize(rt, Axis::Vertical);
}
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the layout of a branch now (widths, then heights) so its rectangles can be read at once.
void ForceRebuildLayoutImmediate(RectTransform& root);
}  // namespace LayoutRebuilder

}  // namespace engine
