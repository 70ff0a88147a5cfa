/*
 * Answers how large a rectangle wants to be by weighing the opinions of its components, and runs
 * the layout of a branch on demand. A rebuild first lists the rectangles that have controllers,
 * then makes four passes over that list: width inputs from the leaves up, widths from the root
 * down, and the same again for heights. The order matters because each pass reads what the one
 * before it stored.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Negative answers are skipped before priorities are compared, so a high-priority component
// without an opinion does not hide a lower one. A priority 1 answer of 80 beats a priority 0
// answer of 120; at equal priority the larger wins.
float Property(const RectTransform& rt, float (ILayoutElement::*get)() const, float fallback) {
    float best = fallback;
    int bestPriority = -2147483647;
    for (ILayoutElement* e : rt.parts().layoutElements) {
        if (!e->IsLayoutActive()) continue;
        float v = (e->*get)();
        if (v < 0.0f) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

// Matches the exact type, so a class derived from RectTransform is not found.
RectTransform* RectOf(const GameObject& o) {
    for (auto& c : o.components()) {
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

void Collect(RectTransform& rt, std::vector<RectTransform*>& order) {
    const auto& p = rt.parts();
    if (!p.selfControllers.empty() || !p.childControllers.empty()) order.push_back(&rt);
    for (GameObject* child : rt.transform().children()) {
        // An inactive child, or one without a RectTransform, ends the walk there, so nothing below
        // it is laid out.
        if (!child->activeSelf()) continue;
        if (RectTransform* c = RectOf(*child)) Collect(*c, order);
    }
}

}  // namespace

namespace LayoutUtility {

float GetMinSize(const RectTransform& rt, Axis axis) {
    return axis == Axis::Horizontal ? Property(rt, &ILayoutElement::minWidth, 0.0f)
                                    : Property(rt, &ILayoutElement::minHeight, 0.0f);
}

float GetPreferredSize(const RectTransform& rt, Axis axis) {
    float pref = axis == Axis::Horizontal ? Property(rt, &ILayoutElement::preferredWidth, 0.0f)
                                          : Property(rt, &ILayoutElement::preferredHeight, 0.0f);
    return std::max(pref, GetMinSize(rt, axis));
}

float GetFlexibleSize(const RectTransform& rt, Axis axis) {
    return axis == Axis::Horizontal ? Property(rt, &ILayoutElement::flexibleWidth, 0.0f)
                                    : Property(rt, &ILayoutElement::flexibleHeight, 0.0f);
}

}  // namespace LayoutUtility

namespace LayoutRebuilder {

void ForceRebuildLayoutImmediate(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    std::vector<RectTransform*> order;  // pre-order: parents before children
    Collect(root, order);
    if (order.empty()) return;
    auto active = [](ILayoutController* c) { return c->IsLayoutActive(); };
    // Walking the pre-order list backwards reaches children before their parents, whose totals
    // build on them.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto* c : (*it)->parts().childControllers)
            if (active(c)) c->CalculateLayoutInputHorizontal();
        for (auto* c : (*it)->parts().selfControllers)
            if (active(c)) c->CalculateLayoutInputHorizontal();
    }
    // Self controllers go first so that a fitter has set the width before a group on the same
    // object divides it among its children.
    for (RectTransform* rt : order) {
        for (auto* c : rt->parts().selfControllers)
            if (active(c)) c->SetLayoutHorizontal();
        for (auto* c : rt->parts().childControllers)
            if (active(c)) c->SetLayoutHorizontal();
    }
    // Starts only when all widths are final, since a wrapped label's height depends on its width.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (auto* c : (*it)->parts().childControllers)
            if (active(c)) c->CalculateLayoutInputVertical();
        for (auto* c : (*it)->parts().selfControllers)
            if (active(c)) c->CalculateLayoutInputVertical();
    }
    for (RectTransform* rt : order) {
        for (auto* c : rt->parts().selfControllers)
            if (active(c)) c->SetLayoutVertical();
        for (auto* c : rt->parts().childControllers)
            if (active(c)) c->SetLayoutVertical();
    }
}

}  // namespace LayoutRebuilder

}  // namespace engine
