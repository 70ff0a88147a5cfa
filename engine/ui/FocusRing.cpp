/*
 * Lets the keyboard walk and press the widgets of one screen at a time, the active FocusScope
 * drawn highest, and draws a ring around the focused one. Scopes add themselves to a shared list
 * when constructed; Process works out the top scope, drops the focus if that changed, and turns
 * keys into Move, PressFocused or a scope's hooks. The focus is a Ref tested again before it is
 * used, since a widget may be hidden, disabled, covered by another scope or destroyed in between.
 */
#include "engine/ui/FocusRing.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct State {
    bool installed = false;
    int drawer = 0;
    std::vector<Ref<FocusScope>> scopes;  // every living one, in the order they were made
    Ref<FocusScope> top;
    Ref<Selectable> focused;
    Color color{1.0f, 0.86f, 0.25f, 1.0f};
    Color outline{0.0f, 0.0f, 0.0f, 0.85f};
    float width = 3.0f;
};

State& S() {
    static State* s = new State();
    return *s;
}

// The active scopes; destroyed ones are forgotten on the way.
std::vector<FocusScope*> ActiveScopes() {
    auto& scopes = S().scopes;
    std::erase_if(scopes, [](const Ref<FocusScope>& s) { return !s; });
    std::vector<FocusScope*> active;
    for (const auto& ref : scopes) {
        if (ref->isActiveAndEnabled() && !ref->gameObject().IsDestroying()) active.push_back(ref.Get());
    }
    return active;
}

// Where a scope draws: the index of its canvas among the canvases top first (lower is higher on
// screen; INT_MAX without a canvas) and the path of sibling indices from that canvas down to it.
struct DrawPlace {
    int canvas = INT_MAX;
    std::vector<int> path;
};

DrawPlace PlaceOf(const GameObject& object, const std::vector<Canvas*>& canvases) {
    DrawPlace place;
    const Transform* canvasTransform = nullptr;
    // The deepest canvas that draws on its own and holds the object.
    size_t bestDepth = 0;
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Transform& t = canvases[i]->transform();
        if (!object.transform().IsChildOf(t)) continue;
        size_t depth = 0;
        for (const Transform* p = &t; p; p = p->parent()) ++depth;
        // Nested canvases make several match, for example a popup canvas at depth 4 inside a
        // screen canvas at depth 1; the deeper one wins because it decides where its contents
        // draw. Without a canvas the path starts at the root of the tree.
        if (!canvasTransform || depth > bestDepth) {
            canvasTransform = &t;
            bestDepth = depth;
            place.canvas = static_cast<int>(i);
        }
    }
    for (const Transform* t = &object.transform(); t && t != canvasTransform; t = t->parent()) {
        place.path.push_back(t->GetSiblingIndex());
    }
    std::reverse(place.path.begin(), place.path.end());
    return place;
}

// Whether `a` draws above `b`.
bool Above(const DrawPlace& a, const DrawPlace& b) {
    // The smaller canvas index wins outright. Within one canvas {1, 0} is above {0, 5} because the
    // first index decides, and {2, 1} is above {2} because a prefix sorts first.
    if (a.canvas != b.canvas) return a.canvas < b.canvas;
    // Later in the canvas tree's walk draws on top; a child draws after its parent.
    return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
}

FocusScope* ComputeTop() {
    const std::vector<FocusScope*> scopes = ActiveScopes();
    if (scopes.empty()) return nullptr;
    if (scopes.size() == 1) return scopes.front();
    const std::vector<Canvas*> canvases = Canvas::CanvasesTopFirst();
    FocusScope* best = nullptr;
    DrawPlace bestPlace;
    for (FocusScope* scope : scopes) {
        DrawPlace place = PlaceOf(scope->gameObject(), canvases);
        // On a tie Above is false, so the scope made earlier stays on top.
        if (!best || Above(place, bestPlace)) {
            best = scope;
            bestPlace = std::move(place);
        }
    }
    return best;
}

// The scope a widget belongs to: the nearest active scope at or above it, an extra root counting
// for the scope that added it.
FocusScope* OwnerOf(const GameObject& item, const std::map<const GameObject*, FocusScope*>& extraRoots) {
    for (const Transform* t = &item.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        for (FocusScope* scope : object.GetComponents<FocusScope>()) {
            if (scope->isActiveAndEnabled()) return scope;
        }
        if (auto it = extraRoots.find(&object); it != extraRoots.end()) return it->second;
    }
    return nullptr;
}

std::map<const GameObject*, FocusScope*> ExtraRoots() {
    std::map<const GameObject*, FocusScope*> roots;
    for (FocusScope* scope : ActiveScopes()) {
        for (const auto& root : scope->extraRoots()) {
            if (const GameObject* object = root.Get()) roots.emplace(object, scope);
        }
    }
    return roots;
}

// The canvas-group alpha over an object (1 without groups).
float GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // still counts itself before the walk ends.
        alpha *= group->alpha();
        if (group->ignoreParentGroups()) break;
    }
    return alpha;
}

// A widget faded to nothing is refused even while active. The rectangle is required so that
// callers can use a usable widget's RectTransform without a null test.
bool Usable(const Selectable& item) {
    if (!item.isActiveAndEnabled() || !item.IsInteractable()) return false;
    if (GroupAlpha(item.gameObject()) <= 0.0f) return false;
    const RectTransform* rect = item.gameObject().GetComponent<RectTransform>();
    return rect != nullptr;
}

bool BelongsToTop(const Selectable& item, FocusScope* top) {
    return top != nullptr && OwnerOf(item.gameObject(), ExtraRoots()) == top;
}

struct Placed {
    Selectable* item;
    Rect rect;
};

// Puts widgets into reading order: sorted by centre y, cut into rows, and each row sorted by
// centre x. Both sorts are stable, so widgets at the same spot keep the order they came in.
std::vector<Selectable*> Ordered(std::vector<Placed> placed) {
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.Center().y < b.rect.Center().y; });
    std::vector<Selectable*> out;
    out.reserve(placed.size());
    for (size_t begin = 0; begin < placed.size();) {
        const Placed& anchor = placed[begin];
        size_t end = begin + 1;
        while (end < placed.size()) {
            // Half the smaller height, but at least 1. For heights 40 and 30 it is 15: an anchor
            // at y 100 takes in a centre at 112, while one at 124 starts a new row. Measuring from
            // the anchor, not from the previous widget, keeps a staircase of widgets from merging
            // into one row.
            const float tolerance =
                std::max(1.0f, 0.5f * std::min(anchor.rect.height, placed[end].rect.height));
            if (placed[end].rect.Center().y - anchor.rect.Center().y > tolerance) break;
            ++end;
        }
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(begin),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.rect.Center().x < b.rect.Center().x; });
        for (size_t i = begin; i < end; ++i) out.push_back(placed[i].item);
        begin = end;
    }
    return out;
}

bool EditingText() {
    GameObject* selected = EventSystem::currentSelectedGameObject();
    if (!selected) return false;
    const InputField* field = selected->GetComponent<InputField>();
    return field && field->isFocused();
}

void DrawHighlight(Renderer& renderer) {
    State& s = S();
    Selectable* item = s.focused.Get();
    if (!item || !Usable(*item)) return;
    const RectTransform* rt = item->gameObject().GetComponent<RectTransform>();
    Rect r = rt->ScreenRect();
    const float w = s.width;
    const float gap = 2.0f;
    // With width 3 the rectangle grows by 5 on each side: a widget at (50, 50) sized 100 by 40
    // gives (45, 45) sized 110 by 50.
    r = {r.x - gap - w, r.y - gap - w, r.width + 2 * (gap + w), r.height + 2 * (gap + w)};
    // A dark edge around the bright one keeps the ring readable on light and dark screens alike.
    const auto frame = [&renderer](Rect b, float t, const Color& c) {
        renderer.FillRect({b.x, b.y, b.width, t}, c);
        renderer.FillRect({b.x, b.y + b.height - t, b.width, t}, c);
        renderer.FillRect({b.x, b.y + t, t, b.height - 2 * t}, c);
        renderer.FillRect({b.x + b.width - t, b.y + t, t, b.height - 2 * t}, c);
    };
    // One pixel larger and two thicker than the bright frame, so once that is drawn over it a dark
    // line one pixel wide remains both inside and outside.
    frame({r.x - 1, r.y - 1, r.width + 2, r.height + 2}, w + 2, s.outline);
    frame(r, w, s.color);
}

void EnsureDrawer() {
    State& s = S();
    // 0 means no drawer yet, so repeated calls from Process and Focus add just one until Reset
    // puts it back to 0.
    if (s.drawer) return;
    s.drawer = RenderSystem::AddDrawer(
        RenderSystem::Pass::Overlay, [] { return SortKey{0, INT_MAX}; }, DrawHighlight);
}

}  // namespace

// ---- FocusScope ----

void FocusScope::AddRoot(GameObject& root) {
    extraRoots_.emplace_back(&root);
}

FocusScope::FocusScope() {
    S().scopes.emplace_back(this);
}

// ---- FocusRing ----

void FocusRing::Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    EventSystem::Install();  // the pointer is handled first in the same phase
    Application::AddSystem(Application::Phase::Input, [] { FocusRing::Process(); });
    Application::AddResetHook([] { FocusRing::Reset(); });
}

FocusScope* FocusRing::TopScope() {
    return ComputeTop();
}

std::vector<Selectable*> FocusRing::Items() {
    FocusScope* top = ComputeTop();
    if (!top) return {};
    // Rectangles are measured below, so the layout must be current, or a screen built this frame
    // would be ordered by old positions.
    Canvas::ForceUpdateCanvases();
    const auto extraRoots = ExtraRoots();
    std::vector<GameObject*> roots{&top->gameObject()};
    for (const auto& root : top->extraRoots()) {
        if (GameObject* object = root.Get()) roots.push_back(object);
    }
    std::vector<Placed> placed;
    for (GameObject* root : roots) {
        if (!root->activeInHierarchy()) continue;
        for (Selectable* item : root->GetComponentsInChildren<Selectable>()) {
            // Drops the widgets of another scope nested under this one. The check after it covers
            // a root lying inside another, whose widgets would be found twice.
            if (!Usable(*item) || OwnerOf(item->gameObject(), extraRoots) != top) continue;
            if (std::any_of(placed.begin(), placed.end(), [item](const Placed& p) { return p.item == item; }))
                continue;
            placed.push_back({item, item->gameObject().GetComponent<RectTransform>()->ScreenRect()});
        }
    }
    return Ordered(std::move(placed));
}

Selectable* FocusRing::Focused() {
    State& s = S();
    Selectable* item = s.focused.Get();
    if (item && (!Usable(*item) || !BelongsToTop(*item, ComputeTop()))) {
        s.focused = nullptr;
        return nullptr;
    }
    return item;
}

bool FocusRing::Focus(Selectable* item) {
    if (!item || !Usable(*item) || !BelongsToTop(*item, ComputeTop())) return false;
    S().focused = item;
    // Recorded now, because otherwise a focus set while a screen opens would be wiped by the next
    // Process, which would see the top scope as changed.
    S().top = ComputeTop();
    EnsureDrawer();
    return true;
}

void FocusRing::Hide() {
    S().focused = nullptr;
}

void FocusRing::Move(int step) {
    State& s = S();
    const std::vector<Selectable*> items = Items();
    if (items.empty()) {
        s.focused = nullptr;
        return;
    }
    const int count = static_cast<int>(items.size());
    // Focused() may give null, which is not in the list; a forward step then starts at the first
    // widget and a backward one at the last.
    const auto at = std::find(items.begin(), items.end(), Focused());
    int index;
    if (at == items.end()) {
        index = step >= 0 ? 0 : count - 1;
    } else {
        index = static_cast<int>(at - items.begin()) + step;
        // The C++ remainder keeps the sign, hence the added count. With 5 widgets, stepping back
        // from 0 gives -1, then 4; stepping forward from 4 gives 5, then 0.
        index = ((index % count) + count) % count;
    }
    Focus(items[static_cast<size_t>(index)]);
}

bool FocusRing::PressFocused() {
    Selectable* item = Focused();
    if (!item) return false;
    // A separate event, so the pointer's own press state stays untouched. It brings a click at the
    // widget's centre without down or up events, and the answer is true even if no handler took
    // it.
    PointerEventData e;
    e.position = item->gameObject().GetComponent<RectTransform>()->ScreenRect().Center();
    e.pressPosition = e.position;
    e.clickCount = 1;
    e.eligibleForClick = true;
    e.pointerPress = &item->gameObject();
    e.rawPointerPress = &item->gameObject();
    e.pointerEnter = &item->gameObject();
    EventSystem::Execute<IPointerClickHandler>(&item->gameObject(),
                                               [&e](IPointerClickHandler& h) { h.OnPointerClick(e); });
    return true;
}

void FocusRing::SetHighlight(Color color, float width) {
    S().color = color;
    S().width = std::max(1.0f, width);
}

void FocusRing::Process() {
    State& s = S();
    EnsureDrawer();
    FocusScope* top = ComputeTop();
    if (top != s.top.Get()) {
        s.top = top;
        s.focused = nullptr;
    }
    if (Input::GetMouseButtonDown(0)) s.focused = nullptr;
    // While text is being edited, Tab, Return and the arrows are left to the field.
    if (!top || EditingText()) return;
    Focused();  // forgets a widget that went away

    if (Input::GetKeyDown(Key::Tab)) {
        Input::UseKey(Key::Tab);
        const bool back = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
        Move(back ? -1 : 1);
    }
    for (Key key : {Key::Return, Key::Space}) {
        if (!Input::GetKeyDown(key) || !Focused()) continue;
        Input::UseKey(key);
        PressFocused();
        return;  // the press may have opened or closed a screen
    }
    const std::pair<Key, bool (FocusScope::*)()> hooks[] = {
        {Key::Escape, &FocusScope::OnFocusEscape},
        {Key::Left, &FocusScope::OnFocusLeft},
        {Key::Right, &FocusScope::OnFocusRight},
    };
    for (const auto& [key, hook] : hooks) {
        if (!Input::GetKeyDown(key)) continue;
        // Looked up again for each key, since a hook that returned false may still have changed
        // the screens. A false result leaves the key unused.
        FocusScope* scope = ComputeTop();
        if (scope && (scope->*hook)()) {
            Input::UseKey(key);
            return;
        }
    }
}

void FocusRing::Reset() {
    State& s = S();
    // The scope list stays as it is: living scopes register only in their constructor and would be
    // lost if it were cleared.
    s.top = nullptr;
    s.focused = nullptr;
    s.drawer = 0;  // the render system forgets its drawers with the test; drawn again on demand
}

}  // namespace engine
