/*
 * Implements the object tree: transforms hold local values and work out world values by walking up
 * the parents on each request, so moving a parent needs no update below it. Parent pointers and
 * child lists describe the same links from both ends, and SetParent changes them together. The
 * active state works the other way: it is cached per object and pushed down the tree when a flag
 * or a parent changes. Creation, delayed destruction, component registration and activation events
 * are handed to the World singleton. Layer names are a separate table shared by the whole process.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// ---- Transform ----

namespace {
// Turns x and y about the z axis and leaves z alone. The early return keeps unrotated points exact
// and skips the trigonometry.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Order matters: scale, then rotate, then move, then repeat in the parent. With scale 2, rotation
// 90 and position (10, 0), local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->transform_.TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, starting from the outermost parent: (10, 2) in the example
// there goes back to (0, 2), (2, 0) and (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->transform_.InverseTransformPoint(world) : world;
    Vec3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    // A zero scale flattens its axis, so the original coordinate can't be recovered; 0 is returned
    // instead of an infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

// The local position is already in the parent's space, so this object's own scale and rotation
// play no part.
Vec3 Transform::position() const {
    return parent_ ? parent_->transform_.TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->transform_.InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return parent_ ? parent_->transform_.rotation() + localRotation_ : localRotation_;
}

// Angles add up along the chain and are not wrapped to 0..360. Asking for 90 under a parent at 30
// stores 60.
void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->transform_.rotation() : degrees;
}

// Multiplies scales axis by axis and ignores rotation, so it is not an exact world scale when a
// rotated object sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->transform_.lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform_ : nullptr; }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = &t->parent_->transform_;
    return t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->owner_ : nullptr;
    if (target == parent_) return;
    // The walk starts at the target itself, so parenting an object to itself is refused too. A
    // cycle would make the loops and recursions over parents endless.
    for (GameObject* p = target; p; p = p->transform_.parent_) {
        if (p == &owner_) {
            Log::Error("Cannot parent '" + owner_.name() + "' under its own child");
            return;
        }
    }
    // World values must be read before parent_ changes, since they are computed through it.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    }
    parent_ = target;
    if (target) {
        target->transform_.children_.push_back(&owner_);
        owner_.persistent_ = target->persistent_;
    }
    // The setters convert through the new parent, so they run after the link is switched. Without
    // this block the local values stay and the object moves with its new parent's space.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = target ? target->transform_.lossyScale() : Vec3::One();
        // World scale 2 under a parent of scale 4 gives local 0.5. Under a zero parent scale the
        // world value is stored undivided.
        auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Comes last so that activation hooks see the finished hierarchy and transform.
    owner_.RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform_;
}

// Takes the first child with a matching name at each level and never backtracks to a later
// namesake. An empty path returns this transform, and so "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* child : current->children_) {
            if (child->name() == part) {
                next = &child->transform_;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->transform_.children_;
    auto it = std::find(siblings.begin(), siblings.end(), &owner_);
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->transform_.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &owner_), siblings.end());
    // Clamped after removal, when the list is one shorter, so the index is the final position
    // among the siblings. SetAsLastSibling relies on this: with 3 siblings it passes 3, which
    // becomes 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, &owner_);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->transform_.children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == &other) return true;
    }
    return false;
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    World::Get().ScheduleDestroy(object, Time::Due(Time::time(), std::max(0.0f, delaySeconds)));
}

void GameObject::Destroy(Component* component, float delaySeconds) {
    World::Get().ScheduleDestroy(component, Time::Due(Time::time(), std::max(0.0f, delaySeconds)));
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform_.root()->gameObject();
    // A worklist that grows while it is read, hence the index loop: push_back may invalidate
    // iterators. Starting at the root marks the whole tree even when a child was passed.
    std::vector<GameObject*> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->persistent_ = true;
        for (GameObject* child : tree[i]->transform_.children_) tree.push_back(child);
    }
}

bool GameObject::IsPersistent() const { return persistent_; }

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set and the component stored before registration, so the world receives an
    // attached one. The raw pointer survives later growth of the vector, which only moves the
    // unique_ptr.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().RegisterComponent(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

// An object is active when its own flag and its parent's cached state are both true. If the result
// is unchanged the descendants are unaffected, so the walk stops there.
void GameObject::RefreshActiveInHierarchy() {
    bool parentActive = transform_.parent_ ? transform_.parent_->activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Stored before the hooks and the recursion, because children read this value from their
    // parent.
    activeInHierarchy_ = now;
    auto& world = World::Get();
    if (now) world.OnActivated(*this);
    else world.OnDeactivated(*this);
    // Hooks may reparent or destroy children; walk a copy.
    std::vector<Ref<GameObject>> children(transform_.children_.begin(), transform_.children_.end());
    for (auto& child : children) {
        if (GameObject* c = child.Get()) {
            // A child that a hook moved elsewhere was already refreshed by SetParent against its
            // new parent.
            if (c->transform_.parent_ == this) c->RefreshActiveInHierarchy();
        }
    }
}

// ---- Layers ----

namespace {
// Built on first use with 32 slots; an empty string marks an undefined layer.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names = [] {
        std::vector<std::string> n(32);
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = LayerNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Skipping empty slots makes a lookup of "" return -1 rather than the first undefined
        // layer. If two layers share a name, the lower index wins.
        if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return LayerNames()[static_cast<size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Log::Error("Layer index out of range: " + std::to_string(layer));
        return;
    }
    LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
