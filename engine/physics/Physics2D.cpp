/*
 * Runs 2D physics in steps and answers overlap and ray queries, all from one shared State that
 * holds the registered colliders and bodies, the layer matrix and the pairs now touching. A step
 * moves bodies, collects the trigger pairs that overlap, compares them with the pairs of the step
 * before, and sends the differences as enter and exit callbacks. Pairs are therefore judged at the
 * positions bodies have just reached. Callbacks may switch colliders off or destroy them, so
 * events hold Refs, pairs are looked up again before each enter, and exits caused during a
 * callback wait in a queue.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

// A collider as one step sees it.
struct Proxy {
    Collider2D* collider;
    uint64_t id;
    const void* owner;  // its body, or its object when it has none: colliders of one owner never meet
    Rect box;
    Vec2 center;
    float radius;
    int layer;
    bool trigger;
    bool circle;
};

// A trigger pair that overlaps, kept from step to step. The ids are the sort key, so the order of
// callbacks does not depend on registration order or addresses. The entered flags ensure that only
// a side that was sent the enter is later sent the exit.
struct Contact {
    uint64_t lo;  // the smaller instance id
    uint64_t hi;
    Collider2D* a;  // the collider with id `lo`
    Collider2D* b;
    bool enteredA = false;  // a's object heard the enter
    bool enteredB = false;
};

// One change found by a step. The colliders are Refs because an earlier callback of the same round
// may destroy them; toA and toB matter only for exits and carry over the entered flags.
struct PairEvent {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    uint64_t lo;
    uint64_t hi;
    bool enter;
    bool toA;
    bool toB;
};

// A pair ended by a collider switching off; heard once no other delivery is under way.
struct PendingExit {
    Ref<Collider2D> self;
    Ref<Collider2D> other;
    bool otherEntered;
    bool selfEntered;
};

struct State {
    // Raw pointers: a collider takes itself out in its destructor. Its registryIndex_ is its slot
    // here, and removal moves the last entry into the gap, so the order changes.
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
    std::array<uint32_t, 32> matrix;
    Vec2 gravity = kDefaultGravity;
    // Starts at 1 because colliders use 0 for a body not looked up yet.
    uint32_t bodyEpoch = 1;
    bool hooked = false;
    bool stepping = false;
    // Reused every step so a running fight allocates nothing.
    std::vector<Proxy> proxies;
    std::vector<uint32_t> order;
    std::vector<Contact> found;
    std::vector<Contact> contacts;  // sorted by (lo, hi)
    std::vector<Contact> next;
    std::vector<PairEvent> events;
    std::vector<PendingExit> pendingExits;
    int delivering = 0;
    bool flushing = false;

    State() { matrix.fill(Physics2D::kAllLayers); }
};

// The state is never deleted, so a collider destroyed while the program exits can still
// unregister.
State& S() {
    static State* s = new State();
    return *s;
}

bool KeyLess(const Contact& x, const Contact& y) {
    return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi;
}

// The frame loop steps physics once anything physical exists or a setting changes.
void EnsureHooked() {
    auto& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Application::AddSystem(Application::Phase::FixedStep, [] { PhysicsWorld::Step(Time::deltaTime()); });
    Application::AddResetHook(&PhysicsWorld::Reset);
}

Proxy MakeProxy(Collider2D* c) {
    Proxy p{};
    p.collider = c;
    p.id = c->InstanceId();
    Rigidbody2D* body = c->attachedRigidbody();
    p.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(&c->gameObject());
    p.box = c->bounds();
    p.circle = c->shape() == Collider2D::Shape::Circle;
    p.center = p.box.Center();
    p.radius = p.circle ? static_cast<CircleCollider2D*>(c)->WorldRadius() : 0.0f;
    p.layer = c->gameObject().layer();
    p.trigger = c->isTrigger();
    return p;
}

// Strict comparisons: boxes that share just an edge do not overlap. Ranges 0 to 2 and 2 to 4 fail
// on 2 < 2.
bool BoxesOverlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Clamping the centre to the box gives the box's nearest point. For a box from 0 to 2 on both axes
// and a circle at (3, 1) with radius 1, that point is (2, 1); the squared distance 1 is not below
// 1, so touching is no overlap.
bool BoxCircleOverlap(const Rect& box, Vec2 center, float radius) {
    float cx = std::clamp(center.x, box.x, box.XMax());
    float cy = std::clamp(center.y, box.y, box.YMax());
    float dx = center.x - cx, dy = center.y - cy;
    return dx * dx + dy * dy < radius * radius;
}

bool ShapesOverlap(const Proxy& a, const Proxy& b) {
    if (!BoxesOverlap(a.box, b.box)) return false;
    if (!a.circle && !b.circle) return true;
    if (a.circle && b.circle) {
        float dx = a.center.x - b.center.x, dy = a.center.y - b.center.y;
        float r = a.radius + b.radius;
        return dx * dx + dy * dy < r * r;
    }
    return a.circle ? BoxCircleOverlap(b.box, a.center, a.radius)
                    : BoxCircleOverlap(a.box, b.center, b.radius);
}

// Sends one trigger callback to every component of `self`'s object. An object being destroyed
// hears nothing; a callback that destroys or disables things ends the round safely.
void Deliver(Collider2D& self, Collider2D& other, bool enter) {
    if (self.gameObject().IsDestroying()) return;
    Ref<GameObject> object(&self.gameObject());
    Ref<Collider2D> otherRef(&other);
    struct Depth {
        Depth() { ++S().delivering; }
        ~Depth() { --S().delivering; }
    } depth;
    // Goes by index and fetches the list again on each pass: a callback may destroy either side or
    // change the component list, which could invalidate an iterator.
    for (size_t i = 0;; ++i) {
        GameObject* o = object.Get();
        Collider2D* oc = otherRef.Get();
        if (!o || !oc || o->IsDestroying()) return;
        const auto& components = o->components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        try {
            if (enter)
                c->OnTriggerEnter2D(*oc);
            else
                c->OnTriggerExit2D(*oc);
        } catch (const std::exception& e) {
            Log::Error(std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " failed on '" +
                       o->name() + "': " + e.what());
        } catch (...) {
            Log::Error(std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " failed on '" +
                       o->name() + "'");
        }
    }
}

// Exits of pairs ended while callbacks ran, in the order they ended: an object first hears the
// whole round it was in the middle of, then the exit.
void FlushPendingExits() {
    auto& s = S();
    // An exit waits while a callback is running. A call made from within a flush returns here too,
    // and the loop already running picks up what was added.
    if (s.flushing || s.delivering > 0) return;
    s.flushing = true;
    for (size_t i = 0; i < s.pendingExits.size(); ++i) {
        // A copy, since a callback may add to the vector and move its storage.
        PendingExit e = s.pendingExits[i];
        if (e.otherEntered && e.self && e.other) Deliver(*e.other, *e.self, false);
        if (e.selfEntered && e.self && e.other) Deliver(*e.self, *e.other, false);
    }
    s.pendingExits.clear();
    s.flushing = false;
}

// Binary search, which relies on contacts staying sorted by KeyLess. Do not keep the pointer
// across a callback, which may erase contacts.
Contact* FindContact(uint64_t lo, uint64_t hi) {
    auto& contacts = S().contacts;
    Contact key{lo, hi, nullptr, nullptr};
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key, KeyLess);
    if (it == contacts.end() || it->lo != lo || it->hi != hi) return nullptr;
    return &*it;
}

void FindOverlappingPairs() {
    auto& s = S();
    s.proxies.clear();
    for (Collider2D* c : s.colliders) {
        if (c->IsSimulated()) s.proxies.push_back(MakeProxy(c));
    }
    // Sort and sweep along x.
    s.order.resize(s.proxies.size());
    for (uint32_t i = 0; i < s.order.size(); ++i) s.order[i] = i;
    std::sort(s.order.begin(), s.order.end(),
              [&](uint32_t x, uint32_t y) { return s.proxies[x].box.x < s.proxies[y].box.x; });
    s.found.clear();
    const size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        const Proxy& a = s.proxies[s.order[i]];
        const float aMaxX = a.box.XMax();
        for (size_t j = i + 1; j < n; ++j) {
            const Proxy& b = s.proxies[s.order[j]];
            // Sorting by left edge lets the inner loop stop early. With x ranges 0 to 2, 1 to 3
            // and 2 to 4, the first box is tested against the second and stops at the third, since
            // 2 >= 2 and later ones start no further left.
            if (b.box.x >= aMaxX) break;
            // Two solid colliders make no pair; solids act through SweepAxis instead.
            if (!a.trigger && !b.trigger) continue;
            if (a.owner == b.owner) continue;
            if (!PhysicsWorld::LayersMeet(a.layer, b.layer)) continue;
            if (!ShapesOverlap(a, b)) continue;
            // The smaller id goes first so the same pair has the same key in every step, whichever
            // box is further left.
            if (a.id < b.id)
                s.found.push_back({a.id, b.id, a.collider, b.collider});
            else
                s.found.push_back({b.id, a.id, b.collider, a.collider});
        }
    }
    // UpdateContacts merges this list with the old contacts and needs both in key order.
    std::sort(s.found.begin(), s.found.end(), KeyLess);
}

// Walks two sorted lists side by side. With old contacts (1,2), (1,5) and found pairs (1,5),
// (3,4), the pair (1,2) is an exit, (1,5) carries on and (3,4) is an enter. The next list fills in
// key order, so it becomes the new contacts without a sort.
void UpdateContacts() {
    auto& s = S();
    s.next.clear();
    s.events.clear();
    size_t i = 0, j = 0;
    while (i < s.contacts.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < s.contacts.size() && KeyLess(s.contacts[i], s.found[j]))) {
            const Contact& gone = s.contacts[i++];
            if (gone.enteredA || gone.enteredB)
                s.events.push_back({gone.a, gone.b, gone.lo, gone.hi, false, gone.enteredA, gone.enteredB});
        } else if (i == s.contacts.size() || KeyLess(s.found[j], s.contacts[i])) {
            const Contact& fresh = s.found[j++];
            s.next.push_back(fresh);
            s.events.push_back({fresh.a, fresh.b, fresh.lo, fresh.hi, true, false, false});
        } else {
            // The old contact is kept, not the found one, because it carries the entered flags.
            s.next.push_back(s.contacts[i]);
            ++i;
            ++j;
        }
    }
    s.contacts.swap(s.next);
}

void DeliverEvents() {
    auto& events = S().events;
    // Exits first, so an object leaving one area and entering another hears them in that order.
    for (auto& e : events) {
        if (e.enter) continue;
        if (e.toA && e.a && e.b) Deliver(*e.a, *e.b, false);
        FlushPendingExits();
        if (e.toB && e.a && e.b) Deliver(*e.b, *e.a, false);
        FlushPendingExits();
    }
    for (auto& e : events) {
        if (!e.enter) continue;
        // A callback may have ended this pair already (a collider switched off): it is dropped.
        Contact* c = FindContact(e.lo, e.hi);
        if (!c || !e.a || !e.b) continue;
        // Set before the call: if this callback switches a collider off, the queued exit must
        // include a. The flag for b is still false, so b hears neither enter nor exit.
        c->enteredA = true;
        Deliver(*e.a, *e.b, true);
        FlushPendingExits();
        // The callback may have erased contacts, so the earlier pointer may be stale.
        c = FindContact(e.lo, e.hi);
        if (!c || !e.a || !e.b) continue;
        c->enteredB = true;
        Deliver(*e.b, *e.a, true);
        FlushPendingExits();
    }
    events.clear();
}

// Query shapes.
struct QueryShape {
    Rect box;
    Vec2 center;
    float radius = 0.0f;
    bool circle = false;
};

bool QueryHits(const QueryShape& q, Collider2D* c) {
    Proxy p = MakeProxy(c);
    Proxy qp{};
    qp.box = q.box;
    qp.center = q.center;
    qp.radius = q.radius;
    qp.circle = q.circle;
    return ShapesOverlap(qp, p);
}

// Tests the live colliders one by one rather than the last step's proxies, so moves made since
// then count. Triggers and solids are both returned. With exclude, all colliders of its owner are
// left out.
std::vector<Collider2D*> Query(const QueryShape& q, uint32_t mask, const Collider2D* exclude) {
    std::vector<Collider2D*> out;
    const void* excludeOwner = nullptr;
    if (exclude) {
        Rigidbody2D* body = exclude->attachedRigidbody();
        excludeOwner =
            body ? static_cast<const void*>(body) : static_cast<const void*>(&exclude->gameObject());
    }
    for (Collider2D* c : S().colliders) {
        if (!(mask & Physics2D::LayerBit(c->gameObject().layer())) || !c->IsSimulated()) continue;
        if (exclude) {
            Rigidbody2D* body = c->attachedRigidbody();
            const void* owner =
                body ? static_cast<const void*>(body) : static_cast<const void*>(&c->gameObject());
            if (c == exclude || owner == excludeOwner) continue;
        }
        if (QueryHits(q, c)) out.push_back(c);
    }
    // Removals shuffle the registry, so sorting by id gives callers a stable order and makes
    // OverlapBox return the lowest id.
    std::sort(out.begin(), out.end(),
              [](Collider2D* x, Collider2D* y) { return x->InstanceId() < y->InstanceId(); });
    return out;
}

QueryShape BoxShape(Vec2 center, Vec2 size) {
    QueryShape q;
    q.box = Rect(center.x - std::fabs(size.x) * 0.5f, center.y - std::fabs(size.y) * 0.5f, std::fabs(size.x),
                 std::fabs(size.y));
    q.center = center;
    return q;
}

// Distance along a unit ray to a box, or a negative value when it misses.
float RayBox(Vec2 o, Vec2 d, const Rect& box, Vec2& normal) {
    if (box.Contains(o)) {
        normal = -d;
        return 0.0f;
    }
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    Vec2 n;
    const float lo[2] = {box.x, box.y}, hi[2] = {box.XMax(), box.YMax()};
    const float origin[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
    // Narrows the stretch of ray that lies within both axis ranges. From (0, 0.5) along (1, 0) to
    // a box with x 2 to 3 and y 0 to 1, the x axis gives 2 to 3 and normal (-1, 0), y only has to
    // contain 0.5, and the result is 2.
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] == 0.0f) {
            if (origin[axis] < lo[axis] || origin[axis] >= hi[axis]) return -1.0f;
            continue;
        }
        float t1 = (lo[axis] - origin[axis]) / dir[axis];
        float t2 = (hi[axis] - origin[axis]) / dir[axis];
        float sign = -1.0f;  // entering through the low face: the normal points down the axis
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            n = axis == 0 ? Vec2{sign, 0.0f} : Vec2{0.0f, sign};
        }
        tmax = std::min(tmax, t2);
        // The lower limit starts at 0 and only grows, so a box wholly behind the origin, with tmax
        // below 0, misses here.
        if (tmin > tmax) return -1.0f;
    }
    normal = n;
    return tmin;
}

// Solves for the nearer crossing of the circle, with d of unit length; a negative result is a
// miss. From (0, 0) along (1, 0) to a circle at (5, 0) with radius 1, cc is 24, b is -5, disc is 1
// and t is 4.
float RayCircle(Vec2 o, Vec2 d, Vec2 c, float r, Vec2& normal) {
    Vec2 m = o - c;
    float cc = m.x * m.x + m.y * m.y - r * r;
    if (cc < 0.0f) {
        normal = -d;
        return 0.0f;
    }
    float b = m.x * d.x + m.y * d.y;
    // Outside the circle and heading away from its centre.
    if (b > 0.0f) return -1.0f;
    float disc = b * b - cc;
    if (disc < 0.0f) return -1.0f;
    float t = -b - std::sqrt(disc);
    Vec2 hit = o + d * t;
    normal = (hit - c) / r;
    return t;
}

}  // namespace

// ---- PhysicsWorld ----

void PhysicsWorld::AddCollider(Collider2D* c) {
    EnsureHooked();
    if (c->registryIndex_ >= 0) return;
    auto& s = S();
    c->registryIndex_ = static_cast<int>(s.colliders.size());
    s.colliders.push_back(c);
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool notify) {
    auto& s = S();
    if (c->registryIndex_ < 0) return;
    const size_t index = static_cast<size_t>(c->registryIndex_);
    if (index < s.colliders.size() && s.colliders[index] == c) {
        s.colliders[index] = s.colliders.back();
        s.colliders[index]->registryIndex_ = static_cast<int>(index);
        s.colliders.pop_back();
    }
    // Must come after the swap: when c is itself the last entry, the swap writes its index back.
    c->registryIndex_ = -1;

    auto involves = [c](const Contact& k) { return k.a == c || k.b == c; };
    if (std::none_of(s.contacts.begin(), s.contacts.end(), involves)) return;
    if (notify) {
        for (const Contact& k : s.contacts) {
            if (!involves(k)) continue;
            const bool selfIsA = k.a == c;
            s.pendingExits.push_back({Ref<Collider2D>(c), Ref<Collider2D>(selfIsA ? k.b : k.a),
                                      selfIsA ? k.enteredB : k.enteredA, selfIsA ? k.enteredA : k.enteredB});
        }
    }
    s.contacts.erase(std::remove_if(s.contacts.begin(), s.contacts.end(), involves), s.contacts.end());
    // Outside a callback round the exits are heard at once, while both sides are still alive.
    if (notify) FlushPendingExits();
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
    EnsureHooked();
    auto& s = S();
    ++s.bodyEpoch;
    if (body->registryIndex_ >= 0) return;
    body->registryIndex_ = static_cast<int>(s.bodies.size());
    s.bodies.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
    auto& s = S();
    ++s.bodyEpoch;
    if (body->registryIndex_ < 0) return;
    const size_t index = static_cast<size_t>(body->registryIndex_);
    if (index < s.bodies.size() && s.bodies[index] == body) {
        s.bodies[index] = s.bodies.back();
        s.bodies[index]->registryIndex_ = static_cast<int>(index);
        s.bodies.pop_back();
    }
    body->registryIndex_ = -1;
}

uint32_t PhysicsWorld::BodyEpoch() {
    return S().bodyEpoch;
}

void PhysicsWorld::TouchBodies() {
    ++S().bodyEpoch;
}

const std::vector<Collider2D*>& PhysicsWorld::Colliders() {
    return S().colliders;
}

bool PhysicsWorld::LayersMeet(int a, int b) {
    // Layers outside 0 to 31 have no bit in the matrix and meet everything.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (S().matrix[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void PhysicsWorld::MoveBodies(float dt) {
    auto& s = S();
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D* body = s.bodies[i];
        if (!body->simulated() || body->bodyType() == RigidbodyType2D::Static) continue;
        Transform& t = body->transform();
        Vec3 pos = t.position();
        // A move target replaces one step of velocity: the body is placed there without a sweep,
        // so solids do not stop it, and its velocity is left alone.
        if (body->hasMoveTarget_) {
            body->hasMoveTarget_ = false;
            t.SetPosition({body->moveTarget_.x, body->moveTarget_.y, pos.z});
            continue;
        }
        Vec2 v = body->velocity();
        if (body->bodyType() == RigidbodyType2D::Dynamic) {
            // Velocity is updated before the position uses it. From rest with default gravity,
            // scale 1 and dt 0.02, v.y becomes -0.1962 and the step asks for -0.003924.
            v += s.gravity * (body->gravityScale() * dt);
        }
        Vec2 delta = v * dt;
        // Only the first collider can block a dynamic body; if that one is a trigger or off, the
        // body moves freely, as a non-dynamic one does.
        Collider2D* shape = nullptr;
        if (body->bodyType() == RigidbodyType2D::Dynamic) {
            Collider2D* first = body->GetComponent<Collider2D>();
            if (first && first->isActiveAndEnabled() && !first->isTrigger()) shape = first;
        }
        if (shape) {
            Rect box = shape->bounds();
            const int layer = body->gameObject().layer();
            auto rx = SweepAxis(box, 0, delta.x, body->gameObject(), body, layer, 0.0f);
            box.x += rx.moved;
            auto ry = SweepAxis(box, 1, delta.y, body->gameObject(), body, layer, 0.0f);
            // Without this a body resting on the ground would gather falling speed each step.
            if (rx.blocked) v.x = 0.0f;
            if (ry.blocked) v.y = 0.0f;
            delta = {rx.moved, ry.moved};
        }
        body->SetVelocity(v);
        if (delta.x != 0.0f || delta.y != 0.0f) t.SetPosition({pos.x + delta.x, pos.y + delta.y, pos.z});
    }
}

void PhysicsWorld::Reset() {
    auto& s = S();
    // Tests' reset: the objects are about to go, and nobody hears exits from a reset.
    for (Collider2D* c : s.colliders) c->registryIndex_ = -1;
    for (Rigidbody2D* b : s.bodies) b->registryIndex_ = -1;
    s.colliders.clear();
    s.bodies.clear();
    s.contacts.clear();
    s.pendingExits.clear();
    s.matrix.fill(Physics2D::kAllLayers);
    s.gravity = kDefaultGravity;
    // Raised, not set back to 1, so that a collider's old cached epoch does not match.
    ++s.bodyEpoch;
}

void PhysicsWorld::Step(float dt) {
    auto& s = S();
    // DeliverEvents may be walking the shared event list right now; a nested step would clear it
    // underneath.
    if (s.stepping) {
        Log::Error("Physics step started from inside a physics callback; ignored");
        return;
    }
    s.stepping = true;
    MoveBodies(dt);
    FindOverlappingPairs();
    UpdateContacts();
    DeliverEvents();  // callbacks are guarded one by one: nothing escapes
    FlushPendingExits();
    s.stepping = false;
}

// Finds how far the box can go along one axis before the nearest solid in its way. With the
// leading edge at 1, a wall at 3 and delta 5, moved is 2 and blocked is set. With delta 2 the box
// arrives exactly and does not count as blocked.
PhysicsWorld::SweepResult PhysicsWorld::SweepAxis(const Rect& mover, int axis, float delta,
                                                  const GameObject& self, const Rigidbody2D* body, int layer,
                                                  float skin) {
    SweepResult result;
    if (delta == 0.0f) return result;
    float allowed = delta;
    const float lead =
        axis == 0 ? (delta > 0 ? mover.XMax() : mover.x) : (delta > 0 ? mover.YMax() : mover.y);
    for (Collider2D* c : S().colliders) {
        if (c->isTrigger() || !c->IsSimulated()) continue;
        const GameObject& other = c->gameObject();
        if (&other == &self || other.transform().IsChildOf(self.transform())) continue;
        if (body && c->attachedRigidbody() == body) continue;
        if (!LayersMeet(layer, other.layer())) continue;
        const Rect b = c->bounds();
        // Only what lies across the path counts; touching within the skin does not.
        const bool across = axis == 0 ? (b.y < mover.YMax() - skin && b.YMax() > mover.y + skin)
                                      : (b.x < mover.XMax() - skin && b.XMax() > mover.x + skin);
        if (!across) continue;
        if (delta > 0.0f) {
            const float near = axis == 0 ? b.x : b.y;
            if (near < lead - skin) continue;  // behind us, or already inside it
            // Within the skin the gap can be negative, and the mover is then set back: edge 1,
            // wall 0.999 and skin 0.002 give -0.001.
            const float gap = near - lead;
            if (gap < allowed) {
                allowed = gap;
                result.blocked = true;
            }
        } else {
            const float near = axis == 0 ? b.XMax() : b.YMax();
            if (near > lead + skin) continue;
            const float gap = near - lead;
            // Delta is negative here, so the nearer obstacle has the greater gap. Standing exactly
            // on the ground gives gap 0, which blocks any downward move.
            if (gap > allowed) {
                allowed = gap;
                result.blocked = true;
            }
        }
    }
    result.moved = allowed;
    return result;
}

// ---- Physics2D ----

uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> layerNames) {
    uint32_t mask = 0;
    for (std::string_view name : layerNames) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer in mask: " + std::string(name));
            continue;
        }
        mask |= LayerBit(layer);
    }
    return mask;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    EnsureHooked();  // so tests' reset restores the matrix even before any collider exists
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Layer out of range in IgnoreLayerCollision: " + std::to_string(a) + ", " +
                   std::to_string(b));
        return;
    }
    auto& m = S().matrix;
    if (ignore) {
        // Both halves are written so that LayersMeet gives one answer whichever layer comes first.
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    } else {
        m[static_cast<size_t>(a)] |= 1u << b;
        m[static_cast<size_t>(b)] |= 1u << a;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return !PhysicsWorld::LayersMeet(a, b);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer >= 32) return 0;
    return S().matrix[static_cast<size_t>(layer)];
}

Vec2 Physics2D::gravity() {
    return S().gravity;
}

void Physics2D::SetGravity(Vec2 gravity) {
    EnsureHooked();
    S().gravity = gravity;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    QueryShape q;
    q.circle = true;
    q.center = point;
    q.radius = std::fabs(radius);
    q.box = Rect(point.x - q.radius, point.y - q.radius, 2 * q.radius, 2 * q.radius);
    return Query(q, layerMask, nullptr);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, uint32_t layerMask) {
    auto all = Query(BoxShape(center, size), layerMask, nullptr);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, uint32_t layerMask) {
    return Query(BoxShape(center, size), layerMask, nullptr);
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider) {
    return OverlapCollider(collider, GetLayerCollisionMask(collider.gameObject().layer()));
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, uint32_t layerMask) {
    QueryShape q;
    q.box = collider.bounds();
    q.center = q.box.Center();
    q.circle = collider.shape() == Collider2D::Shape::Circle;
    if (q.circle) q.radius = static_cast<const CircleCollider2D&>(collider).WorldRadius();
    return Query(q, layerMask, &collider);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D best;
    const float length = direction.Length();
    // A zero direction cannot be normalised. The negated test also turns away NaN, which a plain
    // distance < 0 would let through.
    if (length == 0.0f || !(distance >= 0.0f)) return best;
    const Vec2 d = direction / length;
    float bestT = distance;
    uint64_t bestId = 0;
    for (Collider2D* c : S().colliders) {
        if (!(layerMask & LayerBit(c->gameObject().layer())) || !c->IsSimulated()) continue;
        Vec2 normal;
        float t = c->shape() == Collider2D::Shape::Circle
                      ? RayCircle(origin, d, c->WorldCenter(),
                                  static_cast<CircleCollider2D*>(c)->WorldRadius(), normal)
                      : RayBox(origin, d, c->bounds(), normal);
        if (t < 0.0f || t > bestT) continue;
        // Equal distances go to the lower instance id, so the result does not depend on registry
        // order.
        if (best.collider && t == bestT && c->InstanceId() > bestId) continue;
        bestT = t;
        bestId = c->InstanceId();
        best.collider = c;
        best.distance = t;
        best.point = origin + d * t;
        best.normal = normal;
    }
    // An infinite distance is accepted, but no fraction can be taken of it, so the field keeps its
    // default.
    if (best.collider && std::isfinite(distance) && distance > 0.0f) best.fraction = best.distance / distance;
    return best;
}

void Physics2D::Simulate(float stepSeconds) {
    PhysicsWorld::Step(stepSeconds);
}

}  // namespace engine
