/*
 * Keeps a registry of enabled canvases and turns each canvas that draws on its own into one
 * depth-first walk over its UI objects, used for both drawing and hit testing. Enabling a canvas
 * registers a sort key and two drawers with RenderSystem, which reach it by number through the
 * registry. A draw or raycast first rebuilds the root's layout, then builds a starting state and
 * hands it to Walk with a visitor. Walk carries matrix, alpha, raycast blocking and clip
 * downwards, so the two visitors agree on where things are. Matrices map to screen pixels with y
 * up, while clips and pointer positions have y down.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"

namespace engine {
namespace {

// The refs can go empty when a canvas dies, so every reader checks them. The counter only grows,
// and its first number handed out is 1.
struct Registry {
    std::vector<Ref<Canvas>> canvases;
    uint64_t counter = 0;
};

Registry& R() {
    // Allocated once and never freed, so it still exists when other static objects are torn down
    // at exit.
    static Registry* r = new Registry();
    return *r;
}

RectTransform* RectOf(const GameObject& o) {
    for (auto& c : o.components()) {
        // Compares the exact type, so a class derived from RectTransform would not match.
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

// Copied for each object, so a change made for one child never reaches its siblings. The clip
// means something only while clipped is true.
struct WalkState {
    Affine2 toScreenUp;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, y down
};

Rect ToScreenDown(const Rect& up, float screenHeight) {
    // The upper edge becomes the top: on a screen 1080 high, a box with YMax 150 gets y 930.
    return {up.x, screenHeight - up.YMax(), up.width, up.height};
}

// Visits the UI objects of a canvas in draw order. The visitor's Node sees each object with its
// state; Descend answers whether to walk the children; Push/PopClip bracket masked children.
template <class Visitor>
void Walk(const RectTransform& rt, const WalkState& parent, bool isStart, float screenHeight,
          Visitor& visitor) {
    const RectTransform::Parts& p = rt.parts();
    // A nested canvas with its own sorting is drawn by its own drawer, so its whole subtree is
    // left out here. The start is exempt, or such a canvas could never walk itself.
    if (!isStart && p.canvas && p.canvas->isActiveAndEnabled() && p.canvas->overrideSorting()) return;
    WalkState s = parent;
    // The start's matrix already includes its own place, and applying LocalMatrix again would
    // count it twice.
    if (!isStart) s.toScreenUp = parent.toScreenUp * rt.LocalMatrix();
    if (p.group && p.group->isActiveAndEnabled()) {
        if (p.group->ignoreParentGroups()) {
            s.alpha = p.group->alpha();
            s.blocksRaycasts = p.group->blocksRaycasts();
        } else {
            // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 shows at 0.25.
            s.alpha *= p.group->alpha();
            s.blocksRaycasts = s.blocksRaycasts && p.group->blocksRaycasts();
        }
    }
    // Visited before its own clip is added, so a mask's own graphics are cut only by the masks
    // above it.
    visitor.Node(rt, s);
    // Leaves before PushClip, which keeps pushes and pops paired.
    if (!visitor.Descend(s)) return;
    bool clips = (p.rectMask && p.rectMask->enabled()) || (p.mask && p.mask->enabled());
    if (clips) {
        // Both kinds of mask clip to an upright box around the object, even when it is rotated.
        Rect box = ToScreenDown(BoundsOf(s.toScreenUp, rt.cachedRect()), screenHeight);
        // Intersecting means an inner mask can only narrow what an outer one lets through.
        s.clip = s.clipped ? Intersect(s.clip, box) : box;
        s.clipped = true;
        visitor.PushClip(s.clip);
    }
    const Rect& own = rt.cachedRect();
    for (GameObject* child : rt.transform().children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        RectTransform* crt = RectOf(*child);
        if (!crt) continue;
        // Must come before the recursion, which reads the child's cachedRect for its masks and its
        // own children.
        crt->RefreshWithParent(own, true);
        Walk(*crt, s, false, screenHeight, visitor);
    }
    if (clips) visitor.PopClip();
}

struct DrawVisitor {
    Renderer& renderer;
    float screenHeight;

    void Node(const RectTransform& rt, const WalkState& s) {
        if (s.alpha <= 0.0f) return;
        if (s.clipped && (s.clip.width <= 0.0f || s.clip.height <= 0.0f)) return;
        const auto& p = rt.parts();
        if (p.graphics.empty()) return;
        // A mask that hides its graphic suppresses every graphic on its object, but its children
        // are still drawn and clipped.
        bool hideOwn = p.mask && p.mask->enabled() && !p.mask->showMaskGraphic();
        if (hideOwn) return;
        UiDrawContext ctx{renderer, s.toScreenUp, screenHeight, s.alpha};
        for (Graphic* g : p.graphics) {
            if (g->isActiveAndEnabled()) g->Draw(ctx);
        }
    }
    bool Descend(const WalkState& s) const {
        return s.alpha > 0.0f && !(s.clipped && (s.clip.width <= 0.0f || s.clip.height <= 0.0f));
    }
    void PushClip(const Rect& r) { renderer.PushClip(r); }
    void PopClip() { renderer.PopClip(); }
};

struct RaycastVisitor {
    Vec2 screen;  // y down
    float screenHeight;
    GameObject* hit = nullptr;
    std::vector<GameObject*>* all = nullptr;  // every hit in draw order, when asked for

    void Node(const RectTransform& rt, const WalkState& s) {
        if (!s.blocksRaycasts) return;
        // Both are y down here; the point is flipped only below, for the y-up matrix.
        if (s.clipped && !ContainsInclusive(s.clip, screen)) return;
        const auto& p = rt.parts();
        if (p.graphics.empty()) return;
        Affine2 inv;
        // An object scaled to zero has no inverse and cannot be hit.
        if (!s.toScreenUp.Inverse(inv)) return;
        Vec2 local = inv.Apply({screen.x, screenHeight - screen.y});
        for (Graphic* g : p.graphics) {
            if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
            if (g->HitTest(local)) {
                hit = &rt.gameObject();  // later in draw order lies on top
                if (all) all->push_back(hit);
                // One hit per object is enough, so an object with several graphics is listed once.
                break;
            }
        }
    }
    // Goes on below a group that does not block, because a deeper group that ignores its parents
    // can turn blocking back on.
    bool Descend(const WalkState&) const { return true; }
    void PushClip(const Rect&) {}
    void PopClip() {}
};

// Finds the 2D part of a transform by mapping the origin and one unit along each axis, dropping z.
// For a move by (3, 4) with scale 2 the points are (3, 4), (5, 4) and (3, 6), giving a = 2, d = 2
// and b = c = 0.
Affine2 RootWorldMatrix(const Transform& t) {
    Vec3 o = t.TransformPoint({0.0f, 0.0f, 0.0f});
    Vec3 x = t.TransformPoint({1.0f, 0.0f, 0.0f});
    Vec3 y = t.TransformPoint({0.0f, 1.0f, 0.0f});
    Affine2 m;
    m.a = x.x - o.x;
    m.b = x.y - o.y;
    m.c = y.x - o.x;
    m.d = y.y - o.y;
    m.tx = o.x;
    m.ty = o.y;
    return m;
}

}  // namespace

Canvas* Canvas::Create(std::string name, RenderMode mode, int sortingOrder) {
    GameObject* go = GameObject::Create(std::move(name));
    RectTransform::Require(*go);
    Canvas* c = go->AddComponent<Canvas>();
    // Can follow registration, since the sort key and drawers read mode and order when they are
    // called.
    c->SetRenderMode(mode);
    c->SetSortingOrder(sortingOrder);
    return c;
}

void Canvas::Awake() {
    RectTransform::Require(gameObject());
    RenderSystem::Install();
    EventSystem::Install();
}

void Canvas::OnEnable() {
    Register();
}
void Canvas::OnDisable() {
    Unregister();
}

namespace {

// The drawers find their canvas by its registration, so they hold no handle of their own.
Canvas* FindRegistered(uint64_t registration) {
    // Finds nothing once the canvas is gone or has been registered anew under another number, so a
    // stale drawer draws nothing.
    for (auto& ref : R().canvases) {
        Canvas* c = ref.Get();
        if (c && c->registration() == registration) return c;
    }
    return nullptr;
}

}  // namespace

void Canvas::Register() {
    // Drops any earlier registration first, so registering twice leaves no second pair of drawers.
    Unregister();
    auto& r = R();
    // A fresh number each time puts a re-enabled canvas above others of equal order.
    registration_ = ++r.counter;
    r.canvases.erase(
        std::remove_if(r.canvases.begin(), r.canvases.end(), [](const Ref<Canvas>& c) { return !c; }),
        r.canvases.end());
    r.canvases.emplace_back(this);
    const uint64_t reg = registration_;
    auto key = [reg]() -> SortKey {
        Canvas* c = FindRegistered(reg);
        if (!c) return {};
        if (c->renderMode_ == RenderMode::WorldSpace)
            return {SortingLayers::IndexOf(c->sortingLayerName_), c->sortingOrder_};
        // Overlay canvases have no sorting layer of their own, so they share index 0 and differ by
        // order alone.
        return {0, c->sortingOrder_};
    };
    // Both passes are registered and each draws only canvases of its mode, so a canvas switched
    // between modes draws in the right one.
    drawerId_ = RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, key, [reg](Renderer& renderer) {
        if (Canvas* c = FindRegistered(reg); c && c->renderMode_ == RenderMode::ScreenSpaceOverlay)
            c->Draw(renderer);
    });
    worldDrawerId_ = RenderSystem::AddDrawer(RenderSystem::Pass::World, key, [reg](Renderer& renderer) {
        if (Canvas* c = FindRegistered(reg); c && c->renderMode_ == RenderMode::WorldSpace) c->Draw(renderer);
    });
}

void Canvas::Unregister() {
    if (drawerId_) RenderSystem::RemoveDrawer(drawerId_);
    if (worldDrawerId_) RenderSystem::RemoveDrawer(worldDrawerId_);
    // Zero means no drawer, so a second call removes nothing.
    drawerId_ = worldDrawerId_ = 0;
    auto& cs = R().canvases;
    cs.erase(
        std::remove_if(cs.begin(), cs.end(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; }),
        cs.end());
}

Vec2 Canvas::screenSize() const {
    if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) return screenSize_;
    return {Renderer::kLogicalWidth, Renderer::kLogicalHeight};
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) return 1.0f;
    Vec2 screen = screenSize();
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    // Blends the ratios as logarithms, so that doubling and halving cancel out. A 1600x450 screen
    // against an 800x900 reference gives 1 and -1; with match 0.5 the blend is 0 and the factor 1,
    // where a plain average would give 1.25.
    float lw = std::log2(screen.x / referenceResolution_.x);
    float lh = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(mathf::LerpUnclamped(lw, lh, match_));
}

Vec2 Canvas::size() const {
    // In canvas units, not pixels: a 1920x1080 screen at factor 2 is 960x540.
    if (renderMode_ == RenderMode::ScreenSpaceOverlay && isRootCanvas()) return screenSize() / scaleFactor();
    return RectTransform::Require(gameObject()).rect().Size();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = transform().parentObject(); o; o = o->transform().parentObject()) {
        // A disabled canvas above does not count, so switching it off makes this one a root.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

// The counterpart of the early return in Walk: a nested canvas without its own sorting is drawn as
// part of the canvas above it.
bool Canvas::drawsOnItsOwn() const {
    return isRootCanvas() || overrideSorting_;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (GameObject* o = transform().parentObject(); o; o = o->transform().parentObject()) {
        // Keeps climbing after a match, so the outermost enabled canvas wins.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return const_cast<Canvas*>(root);
}

float Canvas::screenHeight() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return root->screenSize().y;
    return Renderer::kLogicalHeight;
}

Affine2 Canvas::CanvasToScreenUp() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->CanvasToScreenUp();
    if (renderMode_ == RenderMode::ScreenSpaceOverlay)
        return Affine2::Scaling({scaleFactor(), scaleFactor()});
    Rect r = RectTransform::Require(gameObject()).rect();
    // Read right to left: shift from the rect's corner to the transform's origin, then to the
    // world, then to the screen. With a rect starting at (-100, -50), canvas point (0, 0) lands
    // there in the transform's space.
    return UiCamera::WorldToScreenUp() * RootWorldMatrix(transform()) * Affine2::Translation({r.x, r.y});
}

void Canvas::UpdateLayout() {
    // Layout runs from the root even for a nested canvas, whose rect can depend on its ancestors.
    Canvas* root = rootCanvas();
    if (!root->gameObject().activeInHierarchy()) return;
    LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Require(root->gameObject()));
}

namespace {

// The starting map of a canvas that draws on its own: its local space to the screen.
WalkState StartState(const Canvas& canvas, const RectTransform& rt) {
    WalkState s;
    Canvas* root = canvas.rootCanvas();
    s.toScreenUp = root->CanvasToScreenUp() * rt.LocalToCanvas();
    if (root != &canvas) {
        // A nested canvas still fades and blocks with the groups above it.
        for (const RectTransform* p = rt.parentRect(); p; p = p->parentRect()) {
            // Starts at the parent because Walk applies the canvas's own group itself.
            const auto* g = p->parts().group;
            if (!g || !g->isActiveAndEnabled()) continue;
            s.alpha *= g->alpha();
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
            // Checked after its values are applied: this group still counts, but those above it do
            // not.
            if (g->ignoreParentGroups()) break;
        }
    }
    return s;
}

}  // namespace

void Canvas::Draw(Renderer& renderer) {
    if (!isActiveAndEnabled() || !drawsOnItsOwn()) return;
    UpdateLayout();
    const RectTransform& rt = RectTransform::Require(gameObject());
    // The result is dropped; the call is there for the cached rect that Walk reads.
    rt.rect();
    WalkState s = StartState(*this, rt);
    float h = screenHeight();
    DrawVisitor v{renderer, h};
    Walk(rt, s, true, h, v);
}

GameObject* Canvas::Raycast(Vec2 screenPoint) {
    if (!isActiveAndEnabled() || !drawsOnItsOwn()) return nullptr;
    UpdateLayout();
    const RectTransform& rt = RectTransform::Require(gameObject());
    rt.rect();
    WalkState s = StartState(*this, rt);
    float h = screenHeight();
    RaycastVisitor v{screenPoint, h, nullptr};
    Walk(rt, s, true, h, v);
    // The last hit in draw order, so the topmost object, or null if nothing was hit.
    return v.hit;
}

void Canvas::RaycastAll(Vec2 screenPoint, std::vector<GameObject*>& hits) {
    if (!isActiveAndEnabled() || !drawsOnItsOwn()) return;
    UpdateLayout();
    const RectTransform& rt = RectTransform::Require(gameObject());
    rt.rect();
    WalkState s = StartState(*this, rt);
    float h = screenHeight();
    std::vector<GameObject*> inDrawOrder;
    RaycastVisitor v{screenPoint, h, nullptr, &inDrawOrder};
    Walk(rt, s, true, h, v);
    // Reversed so the topmost comes first, and appended, so hits already collected from other
    // canvases stay in front.
    hits.insert(hits.end(), inDrawOrder.rbegin(), inDrawOrder.rend());
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : CanvasesTopFirst()) c->UpdateLayout();
}

std::vector<Canvas*> Canvas::CanvasesTopFirst() {
    std::vector<Canvas*> out;
    CanvasesTopFirst(out);
    return out;
}

void Canvas::CanvasesTopFirst(std::vector<Canvas*>& out) {
    // Replaces the contents, so a caller can reuse one vector between calls.
    out.clear();
    for (auto& ref : R().canvases) {
        Canvas* c = ref.Get();
        if (c && c->isActiveAndEnabled() && !c->gameObject().IsDestroying() && c->drawsOnItsOwn())
            out.push_back(c);
    }
    // Registrations are unique, so the order is total and a plain sort (which needs no buffer)
    // gives the same answer as a stable one.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->renderMode_ == RenderMode::ScreenSpaceOverlay,
             bo = b->renderMode_ == RenderMode::ScreenSpaceOverlay;
        if (ao != bo) return ao;  // overlays above the world
        if (!ao) {
            int la = SortingLayers::IndexOf(a->sortingLayerName_),
                lb = SortingLayers::IndexOf(b->sortingLayerName_);
            // A higher layer comes first; sorting order is compared only within the same layer.
            if (la != lb) return la > lb;
        }
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ > b->sortingOrder_;
        return a->registration_ > b->registration_;  // drawn later, so on top
    });
}

}  // namespace engine
