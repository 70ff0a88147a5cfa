/*
 * Keeps the flat lists of objects and components and drives their life from creation to deletion.
 * A registered component wakes, is enabled, joins the sorted hook lists and queues for Start;
 * RunStarts then marks it started, and from then on the hook passes call it. Destruction runs
 * OnDisable before OnDestroy and leaves null slots or gaps behind, which Compact and CompactHook
 * squeeze out later so that indices and cursors in use stay valid. Flags are set before the game
 * code they describe runs, because a hook may create, disable or destroy anything, including its
 * own component.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

void LogHookFailure(const char* hook, const Component& c, const char* what) {
    Log::Error(std::string(hook) + " failed on '" + c.gameObject().name() + "': " + what);
}

// Runs one hook; a throwing behaviour is logged and the frame goes on.
template <class F>
void Guarded(const char* hook, Component& c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogHookFailure(hook, c, e.what());
    } catch (...) {
        LogHookFailure(hook, c, "unknown exception");
    }
}

}  // namespace

World& World::Get() {
    static World* world = new World();  // never destroyed: objects may outlive static teardown
    return *world;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    // The index is the object's own slot in the list, so destruction can null it without a search.
    // Compact renumbers it whenever slots move.
    object->worldIndex_ = objects_.size();
    objects_.push_back(object);
    if (parent) {
        object->transform_.parent_ = parent;
        parent->transform_.children_.push_back(object);
        // A child takes over its parent's state before it has components, so one added under an
        // inactive parent is not woken on registration.
        object->persistent_ = parent->persistent_;
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

size_t World::LiveObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](GameObject* o) { return o; }));
}

void World::RegisterComponent(Component* c) {
    c->worldIndex_ = components_.size();
    // Serials only rise and are not reused, so they order the hook lists by registration even
    // after slots in the component list have moved.
    c->serial_ = nextSerial_++;
    components_.push_back(c);
    if (constructionDepth_ > 0) {
        // The flag makes OnActivated pass over this component, so activating its object inside the
        // scope cannot wake it before the builder is done.
        c->awakeQueued_ = true;
        pendingAwake_.emplace_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy()) {
        c->CallAwake();
        // Tested after Awake, which may have disabled the component or already caused its
        // OnEnable.
        if (c->enabled_ && !c->enabledCalled_) c->CallOnEnable();
    }
}

void World::EndConstruction() {
    // Only the outermost scope drains the queue: with two nested scopes the inner end takes the
    // depth from 2 to 1 and returns.
    if (--constructionDepth_ > 0) return;
    // Awake and OnEnable may create more objects; those join the queue.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i].Get();
        if (!c) continue;
        // Cleared even when the component stays asleep below, since OnActivated ignores it for as
        // long as the flag is set.
        c->awakeQueued_ = false;
        if (c->destroying_ || !c->gameObject().activeInHierarchy()) continue;  // wakes when activated
        // A scope opened and closed inside this Awake walks the same queue from the start and
        // clears it. The awoken and enabled flags keep that walk from repeating calls, and this
        // loop then ends because the size is zero.
        if (!c->awoken_) c->CallAwake();
        if (c->enabled_ && !c->enabledCalled_ && c->gameObject().activeInHierarchy()) c->CallOnEnable();
    }
    pendingAwake_.clear();
}

void World::OnActivated(GameObject& object) {
    // Walked by index because a hook may add components to the object and reallocate the list.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->awakeQueued_ || c->destroying_) continue;
        if (!c->awoken_) c->CallAwake();
        // The object's state is read again because Awake may have deactivated it.
        if (c->enabled_ && !c->enabledCalled_ && object.activeInHierarchy_) c->CallOnEnable();
    }
}

void World::OnDeactivated(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->enabledCalled_) c->CallOnDisable();
        // A routine ends with its object's deactivation and does not come back.
        if (c->runningCoroutines_ > 0) Coroutines::StopAll(c);
    }
}

void World::ScheduleDestroy(GameObject* object, double atTime) {
    // Exactly one of the two references is set in each entry, and ProcessDestroys acts on
    // whichever is there.
    if (object) destroys_.push_back({Ref<GameObject>(object), Ref<Component>(), atTime});
}

void World::ScheduleDestroy(Component* component, double atTime) {
    if (component) destroys_.push_back({Ref<GameObject>(), Ref<Component>(component), atTime});
}

// Runs passes until nothing is due, at most 16 per call; what is still due after that stays queued
// for the next call.
void World::ProcessDestroys() {
    // Destroying may schedule more destroys (OnDestroy of one object destroying another).
    for (int pass = 0; pass < 16 && !destroys_.empty(); ++pass) {
        const double now = Time::time();
        // Most frames only have delayed destroys waiting: nothing is moved or allocated for them.
        if (std::none_of(destroys_.begin(), destroys_.end(),
                         [now](const PendingDestroy& d) { return d.atTime <= now; }))
            break;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        // With the clock at 2.0, an entry for 1.0 goes to the due list and one for 2.5 is kept.
        // The split finishes before any hook runs, so an OnDestroy that schedules more appends to
        // the new queue and not to a list being walked.
        for (auto& d : destroys_) {
            if (d.atTime <= now) due.push_back(std::move(d));
            else later.push_back(std::move(d));
        }
        destroys_ = std::move(later);
        for (auto& d : due) {
            if (Component* c = d.component.Get()) DestroyComponentNow(c);
            if (GameObject* o = d.object.Get()) DestroyTree(o);
        }
    }
    Compact();
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyTree(object);
}

void World::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    // Set first, so that a hook which destroys this same component again returns at the top.
    c->destroying_ = true;
    if (c->enabledCalled_) c->CallOnDisable();
    if (c->awoken_) Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
    if (c->runningCoroutines_ > 0) Coroutines::StopAll(c);
    Forget(c);
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Ownership moves to a local before the erase, so the destructor runs once the
            // object's list no longer holds the component.
            std::unique_ptr<Component> dying = std::move(*it);
            list.erase(it);
            break;  // `dying` deletes the component here
        }
    }
}

void World::DestroyTree(GameObject* root) {
    if (root->destroying_) return;
    // Collect the subtree, parents before children.
    std::vector<GameObject*> tree{root};
    // The list grows while it is walked, level by level: a root with children A and B, where A has
    // child C, gives root, A, B, C.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (GameObject* child : tree[i]->transform_.children_) tree.push_back(child);
    }
    // The whole subtree is marked before any hook runs, so a hook that destroys a member of it
    // does nothing and the Find functions skip them all.
    for (GameObject* o : tree) o->destroying_ = true;
    // Every OnDisable in the subtree comes before the first OnDestroy, while all its objects still
    // exist.
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledCalled_) c->CallOnDisable();
        }
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (c->awoken_) Guarded("OnDestroy", *c, [&] { c->OnDestroy(); });
            if (c->runningCoroutines_ > 0) Coroutines::StopAll(c);
        }
    }
    // Detach the root from its parent.
    if (GameObject* parent = root->transform_.parent_) {
        auto& siblings = parent->transform_.children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), root), siblings.end());
        root->transform_.parent_ = nullptr;
    }
    // Backwards means children before parents, because the collection placed each child after its
    // parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) Forget(c.get());
        // The slot is nulled, not erased, so the indices stored in other objects stay right until
        // Compact.
        if (o->worldIndex_ < objects_.size() && objects_[o->worldIndex_] == o) objects_[o->worldIndex_] = nullptr;
        o->transform_.children_.clear();
        delete o;
    }
    needsCompact_ = true;
}

void World::DestroyAllExceptPersistent() {
    // An OnDestroy may create new root objects, so the roots are gathered afresh, up to 16 times.
    for (int pass = 0; pass < 16; ++pass) {
        // References rather than raw pointers, as destroying one root may destroy another on this
        // list.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* o : objects_) {
            if (o && !o->transform_.parent_ && !o->persistent_) roots.emplace_back(o);
        }
        if (roots.empty()) break;
        for (auto& r : roots) {
            if (GameObject* o = r.Get()) DestroyTree(o);
        }
    }
    // Delayed destroys aimed at surviving objects stay; entries with no target left are dropped.
    destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                   [](const PendingDestroy& d) { return !d.object && !d.component; }),
                    destroys_.end());
    Compact();
}

void World::DestroyAll() {
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* o : objects_) {
            if (o && !o->transform_.parent_) roots.emplace_back(o);
        }
        if (roots.empty()) break;
        for (auto& r : roots) {
            if (GameObject* o = r.Get()) DestroyTree(o);
        }
    }
    destroys_.clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    constructionDepth_ = 0;
    Compact();
}

// Takes a component about to be deleted out of the lists the frame loop walks.
void World::Forget(Component* c) {
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) components_[c->worldIndex_] = nullptr;
    LeaveHooks(c);
    needsCompact_ = true;
}

namespace {

// Binary search for the first entry whose serial is not below the given one. It relies on the
// entries being sorted and on gaps keeping their serials.
template <class Entries>
auto FindSerial(Entries& entries, uint64_t serial) {
    return std::lower_bound(entries.begin(), entries.end(), serial,
                            [](const auto& e, uint64_t s) { return e.serial < s; });
}

}  // namespace

void World::JoinHooks(Component* c) {
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        // A set bit means an earlier call found this hook missing, so the component no longer
        // takes a place in that list.
        if (c->noFrameHooks_ & (1u << h)) continue;
        HookList& list = hooks_[h];
        auto it = FindSerial(list.entries, c->serial_);
        if (it != list.entries.end() && it->serial == c->serial_) {
            it->component = c;  // back in its gap
            continue;
        }
        // Taken before the insert, which invalidates the iterator. With serials 3, 5, 7 and the
        // cursor at 2, serial 4 goes in at 1 and pushes 7 to index 3, so the cursor must become 3
        // or 7 would be called twice.
        const size_t at = static_cast<size_t>(it - list.entries.begin());
        list.entries.insert(it, HookEntry{c->serial_, c});
        // Joining before the entry being called: the pass goes on from where it was.
        if (list.inPass && at <= list.cursor) ++list.cursor;
    }
}

void World::LeaveHooks(Component* c) {
    for (int h = 0; h < Component::kFrameHooks; ++h) {
        HookList& list = hooks_[h];
        auto it = FindSerial(list.entries, c->serial_);
        // Also true for an existing gap, so leaving twice, as disabling and then Forget do,
        // changes nothing.
        if (it == list.entries.end() || it->component != c) continue;
        it->component = nullptr;
        list.hasGaps = true;
    }
}

void World::CompactHook(int hook) {
    HookList& list = hooks_[hook];
    // During a pass the gaps flag stays set, and RunHook compacts when the pass ends.
    if (list.inPass || !list.hasGaps) return;
    list.hasGaps = false;
    std::erase_if(list.entries, [](const HookEntry& e) { return e.component == nullptr; });
}

void World::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    for (int h = 0; h < Component::kFrameHooks; ++h) CompactHook(h);
    // The write index never overtakes the read index, so the lists close up in place and keep
    // creation order: A, null, B becomes A, B, with B renumbered from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (GameObject* o = objects_[r]) {
            o->worldIndex_ = w;
            objects_[w++] = o;
        }
    }
    objects_.resize(w);
    w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        if (Component* c = components_[r]) {
            c->worldIndex_ = w;
            components_[w++] = c;
        }
    }
    components_.resize(w);
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Swapped out first, so components enabled by a Start wait for the next RunStarts instead of
    // growing the list being walked.
    startBatch_.swap(pendingStart_);
    for (auto& ref : startBatch_) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroying_ || !c->enabledCalled_) continue;  // queued again at its next OnEnable
        // Set before the call, so a Start that disables and re-enables its component does not
        // queue it again; one that throws still counts as started.
        c->started_ = true;
        Guarded("Start", *c, [&] { c->Start(); });
    }
    startBatch_.clear();
}

template <class Call>
void World::RunHook(int hook, const char* name, Call call) {
    HookList& list = hooks_[hook];
    if (list.inPass) return;  // a pass never runs inside itself
    // Components made during the pass wait for the next frame.
    const uint64_t madeBefore = nextSerial_;
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    list.inPass = true;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        // A copy, because the call may insert entries and reallocate the list.
        const HookEntry entry = list.entries[list.cursor];
        // Entries are sorted by serial, so the first one made during the pass ends it.
        if (entry.serial >= madeBefore) break;
        Component* c = entry.component;
        if (!c || !c->started_) continue;
        Guarded(name, *c, [&] { call(*c); });
        // Only the first call finds out the hook is not there: then the component leaves.
        HookEntry& now = list.entries[list.cursor];
        // The pointer comparison must come first: if the call destroyed the component, its entry
        // is now null and the component must not be read.
        if (now.component == c && (c->noFrameHooks_ & bit)) {
            now.component = nullptr;
            list.hasGaps = true;
        }
    }
    // Must precede the compaction, which refuses to run while a pass is marked.
    list.inPass = false;
    CompactHook(hook);
}

void World::RunUpdates() {
    RunHook(Component::kUpdateHook, "Update", [](Component& c) { c.Update(); });
}

void World::RunFixedUpdates() {
    RunHook(Component::kFixedUpdateHook, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunLateUpdates() {
    RunHook(Component::kLateUpdateHook, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void World::SendApplicationPause(bool paused) {
    std::vector<Ref<Component>> targets;
    for (Component* c : components_) {
        // Enabled state is not asked for, so a disabled component that has woken is told too if
        // its object is active.
        if (c && c->awoken_ && c->gameObject().activeInHierarchy()) targets.emplace_back(c);
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) Guarded("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
    }
}

// ---- Component lifecycle ----

void Component::CallAwake() {
    // Set before Awake, so activating the object from inside it cannot wake the component a second
    // time.
    awoken_ = true;
    Guarded("Awake", *this, [&] { Awake(); });
}

void Component::CallOnEnable() {
    enabledCalled_ = true;
    World::Get().JoinHooks(this);
    Guarded("OnEnable", *this, [&] { OnEnable(); });
    // OnEnable may have disabled the component again, hence the last test. The queued flag
    // prevents a second entry when it is disabled and re-enabled before RunStarts.
    if (!started_ && !startQueued_ && enabledCalled_) {
        startQueued_ = true;
        World::Get().pendingStart_.emplace_back(this);
    }
}

void Component::CallOnDisable() {
    enabledCalled_ = false;
    // Leaves before OnDisable runs, so a pass in progress finds a gap and does not call the
    // component.
    World::Get().LeaveHooks(this);
    Guarded("OnDisable", *this, [&] { OnDisable(); });
}

}  // namespace engine
