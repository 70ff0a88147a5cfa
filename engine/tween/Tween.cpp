/*
 * Runs tweens as slots in one shared table; a handle is a slot index plus a generation that goes
 * stale once the tween ends. The factories fill slots, the setters adjust them, and UpdateAll
 * moves those outside sequences once a frame, sampling a value and writing it to the target. A
 * sequence is a slot too, and drives its children by moving a play head over a time-sorted item
 * list. User callbacks may end or create tweens in the middle of this, so the generation is
 * checked again after calling out, and ended slots are cleared only when no callback is running.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Colorable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"

namespace engine {

TransformTarget::TransformTarget(GameObject& object) : transform_(object.transform()) {}

namespace {

using detail::TweenId;

// The length of an endless tween. No position reaches it, so such a tween goes on until it is
// killed or loses its target.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The kind selects what Startup reads, how Sample computes and where Apply writes. A new kind
// needs a case in Startup and Apply; Sample's default already covers plain easing from start to
// end.
enum class Kind : uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    Color,
    Alpha,
    Value,
    ShakePosition,
    ShakeScale,
    PunchScale,
    Sequence,
};

// A tween or callback on a sequence's timeline.
struct Item {
    // Seconds from the start of the sequence; the items are kept sorted by it.
    double time;
    // The tween's whole length with its loops, or 0 for a callback.
    double span;
    TweenId child;      // a tween, or
    int callback = -1;  // an index into the sequence's callbacks
};

struct Slot {
    // Never 0, since Get takes 0 to mean no tween.
    uint32_t generation = 1;
    bool alive = false;
    bool playing = false;
    bool started = false;
    bool unscaled = false;
    bool nested = false;    // driven by a sequence
    // The two flags tell a reference that was never set from one whose object is gone; only the
    // second ends the tween.
    bool hasLink = false;   // `link` is the target's object: the tween dies with it
    bool hasOwner = false;  // `owner` was given with SetLink: the tween dies with it too
    bool atEnd = false;     // a nested tween sitting at its end (so OnComplete runs once per pass)
    bool fadeOut = true;
    Kind kind = Kind::Value;
    uint8_t axes = 0x7;  // which of x, y, z a move writes
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    int vibrato = 10;
    float duration = 0.0f;  // one loop; for a sequence, its timeline
    float delay = 0.0f;
    double delayLeft = 0.0;  // exact (Time::Seconds), so a delay of whole frames ends on its frame
    float timeScale = 1.0f;
    float elasticity = 1.0f;
    double position = 0.0;  // seconds played, loops included, delay excluded
    // The update pass that created it, or 0 if it was made outside one. UpdateAll skips the slot
    // while this equals the current pass.
    uint64_t createdPass = 0;
    uint32_t seed = 0;  // shakes draw their jitter from it
    Ref<Object> link;
    Ref<Object> owner;
    Transform* transform = nullptr;
    Colorable* colorable = nullptr;
    // Four values hold a colour. Positions and scales use three, rotations and alpha only the
    // first.
    float start[4] = {};
    float end[4] = {};  // the goal; the strength or punch of shakes and punches
    std::function<void(const float*)> setter;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
    // Sequences.
    std::vector<Item> items;
    std::vector<std::function<void()>> callbacks;
    // Where Join places the next tween: the start time of the last placed item, its delay
    // included.
    double lastInsert = 0.0;
    double playhead = -1.0;  // -1: before the start, so callbacks at 0 run
    int iteration = 0;
};

struct Engine {
    std::deque<Slot> slots;  // a deque: slots stay put while callbacks create more
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> retired;  // ended, cleared once no callback can still be running
    uint64_t pass = 1;
    bool updating = false;
    int depth = 0;  // user callbacks running
    bool hooked = false;
};

// Created on first use and never freed, so handles used during static destruction still reach a
// live table.
Engine& E() {
    static Engine* e = new Engine();
    return *e;
}

// User code may kill, create or end anything; slots are cleared only outside it.
struct CallbackScope {
    CallbackScope() { ++E().depth; }
    ~CallbackScope() { --E().depth; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

// An exception from user code ends here as a log line, so one failing callback does not stop the
// update of the other tweens. The scope is outside the try, which keeps the depth right on either
// path.
template <class F>
void Guarded(const char* what, F&& call) {
    CallbackScope scope;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween ") + what + " failed");
    }
}

void Flush() {
    auto& e = E();
    // A callback may have ended the very tween whose function is running. Clearing the slot now
    // would destroy that function during its own call, so retired slots wait until the depth is
    // back to 0.
    if (e.depth > 0 || e.retired.empty()) return;
    for (uint32_t index : e.retired) {
        Slot& s = e.slots[index];
        s.link = nullptr;
        s.owner = nullptr;
        s.transform = nullptr;
        s.colorable = nullptr;
        s.setter = nullptr;
        s.onComplete = nullptr;
        s.onUpdate = nullptr;
        s.onKill = nullptr;
        s.items.clear();
        s.callbacks.clear();
        // Only here does an index become reusable, so code still holding a reference to an ended
        // slot cannot find a new tween in it.
        e.freeList.push_back(index);
    }
    e.retired.clear();
}

// Turns a handle into its slot, or null once the tween has ended. A handle {3, 1} finds nothing
// after slot 3 has moved on to generation 2, even if a new tween lives there.
Slot* Get(TweenId id) {
    auto& e = E();
    if (id.generation == 0 || id.index >= e.slots.size()) return nullptr;
    Slot& s = e.slots[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

// Asked after each step that may run user code: is the same tween still alive in this slot? Slot
// references themselves stay valid, as a deque does not move its elements when it grows at the
// end.
bool Same(uint32_t index, uint32_t generation) {
    const Slot& s = E().slots[index];
    return s.alive && s.generation == generation;
}

void UpdateAll();
void ResetAll();

TweenId Create(Kind kind, float duration) {
    auto& e = E();
    // The update and reset hooks are registered with the first tween.
    if (!e.hooked) {
        e.hooked = true;
        Application::AddSystem(Application::Phase::AfterUpdate, UpdateAll);
        Application::AddResetHook(ResetAll);
    }
    // Makes ended slots available for reuse. Inside a callback it does nothing, and slots retired
    // there are not handed out yet.
    Flush();
    uint32_t index;
    if (!e.freeList.empty()) {
        index = e.freeList.back();
        e.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(e.slots.size());
        e.slots.emplace_back();
    }
    Slot& s = e.slots[index];
    const uint32_t generation = s.generation;
    std::vector<Item> items = std::move(s.items);  // keep the storage
    std::vector<std::function<void()>> callbacks = std::move(s.callbacks);
    s = Slot();
    // The generation must survive the reset; starting again at 1 would bring old handles back to
    // life.
    s.generation = generation;
    s.items = std::move(items);
    s.callbacks = std::move(callbacks);
    s.alive = true;
    s.playing = true;
    s.kind = kind;
    // Anything not above zero, NaN included, becomes 0: a tween that reaches its end on its first
    // move.
    s.duration = duration > 0.0f ? duration : 0.0f;
    // Made during the tween pass: first updated on the next frame.
    s.createdPass = e.updating ? e.pass : 0;
    // Depends on slot and generation, so a reused slot gets a new shake pattern.
    s.seed = index * 0x9E3779B1u ^ generation * 0x85EBCA77u;
    return {index, generation};
}

void Retire(uint32_t index) {
    auto& e = E();
    Slot& s = e.slots[index];
    s.alive = false;
    // The change of generation makes every handle stale at once, while the slot's contents stay
    // until Flush. Wrapping round skips 0.
    if (++s.generation == 0) s.generation = 1;
    e.retired.push_back(index);
}

// Ends a slot (and the tweens inside it); `notify` runs OnKill.
void KillSlot(uint32_t index, bool notify) {
    Slot& s = E().slots[index];
    if (!s.alive) return;
    // Moved out first and called last: by then the handle is inactive and the inner tweens have
    // ended, with their own OnKill already run.
    std::function<void()> onKill = notify ? std::move(s.onKill) : nullptr;
    Retire(index);
    for (const Item& item : s.items) {
        if (item.callback >= 0) continue;
        if (Get(item.child)) KillSlot(item.child.index, notify);
    }
    if (onKill) Guarded("OnKill", onKill);
}

// The length over all loops without the delay: 0.5 s three times gives 1.5. A zero duration gives
// 0 even when endless, so that tween still completes.
double Full(const Slot& s) {
    if (s.duration <= 0.0f) return 0.0;
    if (s.loops < 0) return kInfinite;
    return static_cast<double>(s.duration) * std::max(1, s.loops);
}

// A tween's target is gone: it ends without a word.
bool TargetLost(const Slot& s) {
    return (s.hasLink && !s.link) || (s.hasOwner && !s.owner);
}

// Start values are read on the first move, not on creation. A delayed tween, or one later in a
// sequence, thus begins from whatever its target shows at that moment.
void Startup(Slot& s) {
    s.started = true;
    Vec3 v;
    switch (s.kind) {
        case Kind::Position:
            v = s.transform->position();
            break;
        case Kind::LocalPosition:
        case Kind::ShakePosition:
            v = s.transform->localPosition();
            break;
        case Kind::Scale:
        case Kind::ShakeScale:
        case Kind::PunchScale:
            v = s.transform->localScale();
            break;
        case Kind::Rotation:
            v.x = s.transform->rotation();
            break;
        case Kind::LocalRotation:
            v.x = s.transform->localRotation();
            break;
        case Kind::Color: {
            Color c = s.colorable->GetColor();
            s.start[0] = c.r;
            s.start[1] = c.g;
            s.start[2] = c.b;
            s.start[3] = c.a;
            return;
        }
        case Kind::Alpha:
            v.x = s.colorable->GetAlpha();
            break;
        case Kind::Value:
            return;  // starts at its `from`
        case Kind::Sequence:
            s.playhead = -1.0;
            s.iteration = 0;
            return;
    }
    s.start[0] = v.x;
    s.start[1] = v.y;
    s.start[2] = v.z;
}

// Jitter in -1..1, computed from its inputs alone. The same point gives the same value again, so a
// shake can be sampled at any time or played backwards without storing its points.
float Noise(uint32_t seed, int iteration, int k, int axis) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(iteration) * 0x85EBCA77u ^
                 static_cast<uint32_t>(k) * 0xC2B2AE3Du ^ static_cast<uint32_t>(axis) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly: 0 maps to -1 and 0xFFFFFF to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu) * 2.0f - 1.0f;
}

void Apply(Slot& s, const float* v) {
    switch (s.kind) {
        case Kind::Position:
        case Kind::LocalPosition: {
            // Read back first so that axes this tween does not own keep their current value. That
            // lets a MoveX and a MoveY run on one object together.
            Vec3 p = s.kind == Kind::Position ? s.transform->position() : s.transform->localPosition();
            if (s.axes & 1) p.x = v[0];
            if (s.axes & 2) p.y = v[1];
            if (s.axes & 4) p.z = v[2];
            if (s.kind == Kind::Position)
                s.transform->SetPosition(p);
            else
                s.transform->SetLocalPosition(p);
            break;
        }
        case Kind::ShakePosition:
            s.transform->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case Kind::Scale:
        case Kind::ShakeScale:
        case Kind::PunchScale:
            s.transform->SetLocalScale({v[0], v[1], v[2]});
            break;
        case Kind::Rotation:
            s.transform->SetRotation(v[0]);
            break;
        case Kind::LocalRotation:
            s.transform->SetLocalRotation(v[0]);
            break;
        case Kind::Color:
            s.colorable->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case Kind::Alpha:
            s.colorable->SetAlpha(v[0]);
            break;
        case Kind::Value:
            if (s.setter) Guarded("setter", [&] { s.setter(v); });
            break;
        // A sequence has no value of its own; its children write theirs.
        case Kind::Sequence:
            break;
    }
}

// The value at progress `p` (0..1, already turned round for a backward yoyo pass) of loop `iteration`.
void Sample(Slot& s, float p, int iteration, float* out) {
    switch (s.kind) {
        case Kind::ShakePosition:
        case Kind::ShakeScale: {
            // Ends exactly on the start value, so repeated shakes do not drift.
            if (p >= 1.0f) {
                for (int axis = 0; axis < 3; ++axis) out[axis] = s.start[axis];
                return;
            }
            // The shake runs in straight lines between random points, `vibrato` of them per
            // second. With vibrato 10 and 0.25 s, 2.5 rounds up to 3 segments. At least 2 are
            // needed, since the outer points are at rest and one segment would not move.
            const int n =
                std::max(2, static_cast<int>(std::ceil(static_cast<float>(s.vibrato) * s.duration)));
            const float segment = p * static_cast<float>(n);
            // At p = 0.5 with 3 segments this is 1.5: segment 1, half way along. The minimum keeps
            // rounding close to 1 from reaching a segment past the last.
            const int k = std::min(n - 1, static_cast<int>(segment));
            const float f = segment - static_cast<float>(k);
            for (int axis = 0; axis < 3; ++axis) {
                auto offset = [&](int point) {
                    // The first and last points are at rest, so a shake starts and ends there.
                    if (point <= 0 || point >= n) return 0.0f;
                    // Later points reach less far: of 3 segments, point 1 keeps two thirds of the
                    // strength and point 2 one third.
                    float fade = s.fadeOut ? 1.0f - static_cast<float>(point) / static_cast<float>(n) : 1.0f;
                    return s.end[axis] * Noise(s.seed, iteration, point, axis) * fade;
                };
                const float a = offset(k), b = offset(k + 1);
                out[axis] = s.start[axis] + (a + (b - a) * f);
            }
            return;
        }
        case Kind::PunchScale: {
            // A sine of vibrato + 1 half swings under a falling line. With vibrato 1 and
            // elasticity 1, p = 0.25 gives 0.75 of the punch and p = 0.75 gives -0.25. Vibrato 0
            // is a single swing out and back.
            const float halfSwings = static_cast<float>(std::max(0, s.vibrato) + 1);
            float wave = std::sin(p * mathf::kPi * halfSwings);
            // Elasticity scales only the swings to the far side of rest; 0 removes them.
            if (wave < 0.0f) wave *= mathf::Clamp01(s.elasticity);
            const float amount = p >= 1.0f ? 0.0f : (1.0f - p) * wave;
            for (int axis = 0; axis < 3; ++axis) out[axis] = s.start[axis] + s.end[axis] * amount;
            return;
        }
        default: {
            const float e = Evaluate(s.ease, p);
            // At full progress the goal is copied, because start + (end - start) can round to a
            // slightly different number. Progress outside 0..1 is allowed here, as overshooting
            // curves need it.
            for (int i = 0; i < 4; ++i)
                out[i] = e == 1.0f ? s.end[i] : s.start[i] + (s.end[i] - s.start[i]) * e;
            return;
        }
    }
}

// Where `position` falls: which loop, and how far into it (0..1, forward).
void Locate(const Slot& s, double position, int& iteration, double& local) {
    const double full = Full(s);
    if (s.duration <= 0.0f) {
        iteration = std::max(1, s.loops) - 1;
        local = 0.0;
        return;
    }
    // The very end belongs to the last loop, not to the start of another: with three loops of 0.5
    // s, 1.5 is loop 2 at 0.5, while 1.0 is loop 2 at 0.
    if (position >= full) {
        iteration = std::max(1, s.loops) - 1;
        local = s.duration;
        return;
    }
    iteration = static_cast<int>(std::floor(position / s.duration));
    local = position - static_cast<double>(iteration) * s.duration;
}

// Loops count from 0, so a yoyo runs backwards in loops 1, 3 and so on.
bool Backward(const Slot& s, int iteration) {
    return s.loopType == LoopType::Yoyo && (iteration & 1);
}

void GotoTween(Slot& s, double position) {
    s.position = position;
    int iteration;
    double local;
    Locate(s, position, iteration, local);
    // A zero-length tween has no progress to divide, so it counts as finished. The yoyo turn below
    // still applies: with two loops it lands on its start value.
    float p = s.duration > 0.0f ? static_cast<float>(local / s.duration) : 1.0f;
    // Turned before easing, so the way back retraces the same curve in reverse.
    if (Backward(s, iteration)) p = 1.0f - p;
    float value[4];
    Sample(s, p, iteration, value);
    Apply(s, value);
}

void GotoSequence(uint32_t index, double position);

// An endless child counts as one loop, which keeps its span on the timeline finite.
double ChildFull(const Slot& child) {
    double full = Full(child);
    return std::isinf(full) ? static_cast<double>(child.duration) : full;
}

// Moves a tween placed in a sequence to `local` seconds of its own timeline.
void GotoChild(TweenId id, double local) {
    Slot* c = Get(id);
    if (!c) return;
    // The child ends silently and the rest of the sequence plays on.
    if (TargetLost(*c)) {
        KillSlot(id.index, false);
        return;
    }
    const bool first = !c->started;
    if (first) Startup(*c);
    const double full = ChildFull(*c);
    // Sweep passes times before the child's start or past its end; both are held at the nearer
    // edge.
    local = std::clamp(local, 0.0, full);
    // Sweep visits finished children on each step as well. Without this return they would keep
    // writing their end value over a later tween of the same property. The first visit must go
    // through, since position 0 has not been applied yet.
    if (!first && local == c->position) return;
    if (c->kind == Kind::Sequence)
        GotoSequence(id.index, local);
    else
        GotoTween(*c, local);
    if (!Same(id.index, id.generation)) return;
    if (c->onUpdate) Guarded("OnUpdate", c->onUpdate);
    if (!Same(id.index, id.generation)) return;
    if (local >= full) {
        // The child stays alive at its end because a later loop may need it again. OnComplete runs
        // on arrival only, and moving away from the end arms it for the next pass.
        if (!c->atEnd) {
            c->atEnd = true;
            if (c->onComplete) Guarded("OnComplete", c->onComplete);
        }
    } else {
        c->atEnd = false;
    }
}

// Puts every placed tween back at its start, last first (a restarting loop).
void Rewind(uint32_t index) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    // Last first, so where several tweens move the same property the earliest one writes last and
    // its start value remains.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it) {
        if (it->callback >= 0) continue;
        Slot* c = Get(it->child);
        // A child that has not started has written nothing, so there is nothing to undo.
        if (!c || !c->started) continue;
        if (c->kind == Kind::Sequence) {
            Rewind(it->child.index);
            c->position = 0.0;
            c->iteration = 0;
            // Lets callbacks at time 0 of the inner sequence run again in the next loop.
            c->playhead = -1.0;
            c->atEnd = false;
        } else {
            GotoChild(it->child, 0.0);
        }
        if (!Same(index, generation)) return;
    }
}

// Moves the play head of a sequence straight to `to` (within its current loop), running the
// callbacks it passes and placing every tween it has reached.
void Sweep(uint32_t index, double to) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    const double from = s.playhead;
    if (to >= from) {
        for (size_t i = 0; i < s.items.size(); ++i) {
            const Item item = s.items[i];
            if (item.callback >= 0) {
                // The old head position is excluded and the new one included, so a callback where
                // one step stops does not run again in the next.
                if (from < item.time && item.time <= to) {
                    Guarded("callback", s.callbacks[static_cast<size_t>(item.callback)]);
                }
            } else if (to >= item.time) {
                GotoChild(item.child, to - item.time);
            }
            if (!Same(index, generation)) return;
        }
    } else {
        // Backwards, the tweens are put in place first, so a callback sees them where it sits.
        for (size_t i = s.items.size(); i-- > 0;) {
            const Item item = s.items[i];
            if (item.callback >= 0) continue;
            // Goes from the last item to the first, for the same reason as Rewind. A tween
            // starting after `to` gets a negative time, which GotoChild holds at 0.
            if (Slot* c = Get(item.child); c && c->started) GotoChild(item.child, to - item.time);
            if (!Same(index, generation)) return;
        }
        for (size_t i = s.items.size(); i-- > 0;) {
            const Item item = s.items[i];
            // The mirror image of the forward test: `to` is included, the old head position is
            // not.
            if (item.callback < 0 || !(to <= item.time && item.time < from)) continue;
            Guarded("callback", s.callbacks[static_cast<size_t>(item.callback)]);
            if (!Same(index, generation)) return;
        }
    }
    s.playhead = to;
}

// Moves the play head within the current loop, stopping at every start, end and callback on
// the way, so a long frame runs things in the order of the timeline.
void PassTo(uint32_t index, double to) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    // Fixed once for the whole move; the stops below lie between the head and `to` in this
    // direction.
    const bool forward = to >= s.playhead;
    for (int guard = 0; guard < 100000; ++guard) {
        const double cursor = s.playhead;
        double next = to;
        // Keeps the nearest stop strictly beyond the head. From 0.2 to 0.6, with a tween ending at
        // 0.3 and a callback at 0.5, the head stops at 0.3, 0.5 and 0.6.
        auto consider = [&](double t) {
            if (forward ? (t > cursor && t < next) : (t < cursor && t > next)) next = t;
        };
        for (const Item& item : s.items) {
            consider(item.time);
            if (item.callback < 0) consider(item.time + item.span);
        }
        Sweep(index, next);
        if (!Same(index, generation) || next == to) return;
    }
}

void GotoSequence(uint32_t index, double position) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    s.position = position;
    const double length = s.duration;
    if (length <= 0.0) {
        // A zero-length sequence has only its moment 0, which runs once as the head goes from -1
        // to 0.
        if (s.playhead < 0.0) PassTo(index, 0.0);
        return;
    }
    int iteration;
    double local;
    Locate(s, position, iteration, local);
    if (iteration > s.iteration) {
        // A long frame may cross many loops of a short sequence; run the last two fully.
        // (Skipping an even number keeps a yoyo's direction.)
        int skip = iteration - s.iteration - 2;
        // From loop 0 to loop 7 the skip is 5, so loops 5 and 6 are run through before 7. A yoyo
        // skips 4 instead and runs 4, 5 and 6.
        if (skip > 0) {
            if (s.loopType == LoopType::Yoyo && (skip & 1)) --skip;
            s.iteration += skip;
        }
        while (s.iteration < iteration) {
            // Finishes the current loop first, which for a backward loop means going to 0.
            PassTo(index, Backward(s, s.iteration) ? 0.0 : length);
            if (!Same(index, generation)) return;
            ++s.iteration;
            if (s.loopType == LoopType::Restart) {
                Rewind(index);
                if (!Same(index, generation)) return;
                // The next loop starts before time 0 again, so callbacks at 0 run in each loop. A
                // yoyo leaves the head at the turn, and a callback exactly there runs once per
                // turn.
                s.playhead = -1.0;
            }
        }
    } else if (iteration < s.iteration) {
        // Happens when an outer sequence plays backwards into an earlier loop of this one. The
        // head is set to where that loop ended and moves back from there.
        s.iteration = iteration;
        s.playhead = Backward(s, iteration) ? 0.0 : length;
    }
    // In a backward loop the head counts down: 0.3 s into a 1 s loop is 0.7 on the timeline.
    PassTo(index, Backward(s, iteration) ? length - local : local);
}

void Goto(uint32_t index, double position) {
    Slot& s = E().slots[index];
    if (s.kind == Kind::Sequence)
        GotoSequence(index, position);
    else
        GotoTween(s, position);
}

// Jumps to the end and ends the tween, calling OnComplete and OnKill.
void CompleteSlot(uint32_t index) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    if (TargetLost(s)) {
        KillSlot(index, false);
        return;
    }
    // A tween still in its delay also takes its start value first; a shake would otherwise end on
    // zeros instead of its resting value.
    if (!s.started) Startup(s);
    s.delayLeft = 0.0;
    const double full = Full(s);
    if (!std::isinf(full)) {
        Goto(index, full);
    } else if (s.kind == Kind::Sequence) {
        // An endless sequence has no final position, so it runs to the end of the loop it is in,
        // which is time 0 on a yoyo's way back. An endless plain tween, below, is sampled at full
        // progress instead.
        PassTo(index, Backward(s, s.iteration) ? 0.0 : s.duration);
    } else {
        int iteration;
        double local;
        Locate(s, s.position, iteration, local);
        float value[4];
        Sample(s, 1.0f, iteration, value);
        Apply(s, value);
    }
    if (!Same(index, generation)) return;
    if (s.onComplete) Guarded("OnComplete", s.onComplete);
    // OnComplete may already have killed the tween, and then OnKill has run.
    if (Same(index, generation)) KillSlot(index, true);
}

void UpdateRoot(uint32_t index, float frameSeconds) {
    Slot& s = E().slots[index];
    const uint32_t generation = s.generation;
    if (TargetLost(s)) {
        KillSlot(index, false);
        return;
    }
    if (!s.playing) return;
    // The time scale slows the delay as well as the motion; at 0 both stand still.
    double dt = static_cast<double>(frameSeconds) * s.timeScale;
    if (s.delayLeft > 0.0) {
        s.delayLeft -= dt;
        if (s.delayLeft > Time::Slack(s.delay)) return;
        // The part of the frame beyond the delay is not lost: with 0.010 s of delay left, a 0.016
        // s frame moves the tween by 0.006 s. The maximum covers a delay that ended within the
        // slack, with a tiny rest still open.
        dt = std::max(0.0, -s.delayLeft);
        s.delayLeft = 0.0;
    }
    if (!s.started) Startup(s);
    const double full = Full(s);
    double position = s.position + dt;
    // Within rounding of its end it is at its end: a tween of whole frames ends on its frame.
    const bool done = position >= full - Time::Slack(full);
    // Goes exactly to the end and drops any time beyond it.
    if (done) position = full;
    Goto(index, position);
    if (!Same(index, generation)) return;
    if (s.onUpdate) {
        Guarded("OnUpdate", s.onUpdate);
        if (!Same(index, generation)) return;
    }
    if (done) {
        if (s.onComplete) Guarded("OnComplete", s.onComplete);
        if (Same(index, generation)) KillSlot(index, true);
    }
}

void UpdateAll() {
    auto& e = E();
    // Raised before any slot runs, so a tween created in this pass carries this number and is
    // skipped.
    ++e.pass;
    e.updating = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Fixed up front: slots appended during the pass are not reached. New tweens placed in reused
    // slots can still lie ahead, and createdPass catches those.
    const size_t n = e.slots.size();
    {
        CallbackScope scope;  // targets' setters are user code too
        for (size_t i = 0; i < n; ++i) {
            const Slot& s = e.slots[i];
            // Nested tweens get their time from their sequence, so moving them here would advance
            // them twice.
            if (!s.alive || s.nested || s.createdPass == e.pass) continue;
            UpdateRoot(static_cast<uint32_t>(i), s.unscaled ? unscaled : scaled);
        }
    }
    e.updating = false;
    // Must follow the scope, since Flush does nothing while the depth is above 0.
    Flush();
}

void ResetAll() {
    auto& e = E();
    for (size_t i = 0; i < e.slots.size(); ++i) {
        // Ends the tweens without OnComplete or OnKill and without writing to their targets.
        if (e.slots[i].alive) Retire(static_cast<uint32_t>(i));
    }
    // Cleared by force so that the Flush below is not held back.
    e.depth = 0;
    e.updating = false;
    Flush();
}

TweenId MakeTransformTween(Kind kind, Transform& t, Vec3 to, float duration, uint8_t axes = 0x7) {
    TweenId id = Create(kind, duration);
    Slot& s = E().slots[id.index];
    s.transform = &t;
    // The transform is a plain pointer. This link is what shows that its object is gone, and it is
    // checked before the pointer is used.
    s.link = &t.gameObject();
    s.hasLink = true;
    s.axes = axes;
    s.end[0] = to.x;
    s.end[1] = to.y;
    s.end[2] = to.z;
    return id;
}

TweenId MakeColorTween(Kind kind, Colorable& target, const float* to, float duration) {
    TweenId id = Create(kind, duration);
    Slot& s = E().slots[id.index];
    s.colorable = &target;
    // A Colorable need not be an Object. If it is not, the tween has no link and the caller must
    // keep the target alive for as long as the tween runs.
    if (auto* object = dynamic_cast<Object*>(&target)) {
        s.link = object;
        s.hasLink = true;
    }
    for (int i = 0; i < 4; ++i) s.end[i] = to[i];
    return id;
}

// Takes at most 4 values, the size of start and end. There is no target, so KillAll finds such a
// tween only after SetLink has given it an owner.
TweenId MakeValueTween(const float* from, const float* to, int count, float duration,
                       std::function<void(const float*)> setter) {
    TweenId id = Create(Kind::Value, duration);
    Slot& s = E().slots[id.index];
    for (int i = 0; i < count; ++i) {
        s.start[i] = from[i];
        s.end[i] = to[i];
    }
    s.setter = std::move(setter);
    return id;
}

TweenId MakeShake(Kind kind, Transform& t, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    TweenId id = MakeTransformTween(kind, t, strength, duration);
    Slot& s = E().slots[id.index];
    s.vibrato = std::max(1, vibrato);
    s.fadeOut = fadeOut;
    return id;
}

int KillLinked(const Object* target, bool complete) {
    // Null would otherwise match the empty references of tweens without a link.
    if (!target) return 0;
    auto& e = E();
    int killed = 0;
    // Tweens appended by callbacks during the kills are left alone.
    const size_t n = e.slots.size();
    {
        CallbackScope scope;  // the kills may run user code
        for (size_t i = 0; i < n; ++i) {
            Slot& s = e.slots[i];
            // Either the animated object or the owner given with SetLink counts. A tween inside a
            // sequence is passed over, as it ends with its sequence.
            if (!s.alive || s.nested || (s.link.Get() != target && s.owner.Get() != target)) continue;
            ++killed;
            if (complete)
                CompleteSlot(static_cast<uint32_t>(i));
            else
                KillSlot(static_cast<uint32_t>(i), true);
        }
    }
    Flush();
    return killed;
}

// The gate for the building calls: null for an ended handle, for another kind of tween, and for a
// sequence that has started, whose items must no longer shift under the play head.
Slot* Sequence_(TweenId id) {
    Slot* s = Get(id);
    if (!s || s->kind != Kind::Sequence) return nullptr;
    if (s->started) {
        Log::Error("A sequence cannot change once it has started playing");
        return nullptr;
    }
    return s;
}

void InsertItem(Slot& seq, Item item) {
    // Inserts after items of the same time, so two callbacks placed at 0.5 run in the order they
    // were added.
    auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.time,
                               [](double t, const Item& other) { return t < other.time; });
    seq.items.insert(at, item);
    seq.duration = std::max(seq.duration, static_cast<float>(item.time + item.span));
    seq.lastInsert = item.time;
}

void Place(TweenId seqId, TweenId childId, double at) {
    Slot* seq = Sequence_(seqId);
    if (!seq) return;
    Slot* child = Get(childId);
    // A started child has already taken its start value, and one in another sequence would be
    // driven twice. The last test keeps a sequence out of itself.
    if (!child || child->nested || child->started || childId.index == seqId.index) {
        Log::Error("Only a new tween that is in no sequence can be placed in a sequence");
        return;
    }
    if (child->loops < 0) {
        Log::Warning("An endless tween in a sequence plays one loop");
        child->loops = 1;
    }
    child->nested = true;
    // The child's delay becomes part of its place: at 0.5 with a delay of 0.2 it sits at 0.7. It
    // is then zeroed so that it does not count a second time.
    at = std::max(0.0, at) + child->delay;
    child->delay = 0.0f;
    child->delayLeft = 0.0;
    // The span is fixed here, so loops have to be set before the tween is placed.
    InsertItem(*seq, {at, ChildFull(*child), childId, -1});
}

void PlaceCallback(TweenId seqId, double at, std::function<void()> callback) {
    Slot* seq = Sequence_(seqId);
    if (!seq || !callback) return;
    seq->callbacks.push_back(std::move(callback));
    InsertItem(*seq, {std::max(0.0, at), 0.0, {}, static_cast<int>(seq->callbacks.size()) - 1});
}

}  // namespace

// ---- settings ----

namespace detail {

void TweenSetEase(TweenId id, Ease ease) {
    if (Slot* s = Get(id)) s->ease = ease;
}

void TweenSetDelay(TweenId id, float seconds) {
    Slot* s = Get(id);
    // A started tween has used up its delay, so a new one is ignored.
    if (!s || s->started) return;
    s->delay = std::max(0.0f, seconds);
    s->delayLeft = Time::Seconds(s->delay);
}

void TweenSetLoops(TweenId id, int loops, LoopType type) {
    Slot* s = Get(id);
    if (!s) return;
    // Any negative count means endless and 0 means one loop.
    s->loops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
}

void TweenSetUnscaled(TweenId id, bool unscaled) {
    if (Slot* s = Get(id)) s->unscaled = unscaled;
}

void TweenSetTimeScale(TweenId id, float scale) {
    // Used in UpdateRoot only, so it has no effect on a tween inside a sequence. Negative values
    // become 0, which holds the tween where it is.
    if (Slot* s = Get(id)) s->timeScale = std::max(0.0f, scale);
}

void TweenSetLink(TweenId id, const Object* target) {
    Slot* s = Get(id);
    if (!s) return;
    s->owner = const_cast<Object*>(target);
    // Null removes the owner again; the link to the animated object stays.
    s->hasOwner = target != nullptr;
}

void TweenOnComplete(TweenId id, std::function<void()> callback) {
    if (Slot* s = Get(id)) s->onComplete = std::move(callback);
}

void TweenOnUpdate(TweenId id, std::function<void()> callback) {
    if (Slot* s = Get(id)) s->onUpdate = std::move(callback);
}

void TweenOnKill(TweenId id, std::function<void()> callback) {
    if (Slot* s = Get(id)) s->onKill = std::move(callback);
}

}  // namespace detail

// ---- handles ----

bool TweenHandle::IsActive() const {
    return Get(id_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const Slot* s = Get(id_);
    return s && s->playing;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Slot* s = Get(id_);
    if (!s) return 0.0f;
    // The time over all loops. Otherwise it is the time within the current loop, counted forward
    // even on a yoyo's way back: 0.7 s into loops of 0.5 s gives 0.2.
    if (includeLoops) return static_cast<float>(s->position);
    int iteration;
    double local;
    Locate(*s, s->position, iteration, local);
    return static_cast<float>(local);
}

float TweenHandle::Duration(bool includeLoops) const {
    const Slot* s = Get(id_);
    if (!s) return 0.0f;
    // Infinity for an endless tween when loops are included.
    return includeLoops ? static_cast<float>(Full(*s)) : s->duration;
}

void TweenHandle::Kill(bool complete) {
    Slot* s = Get(id_);
    // A nested tween belongs to its sequence, so its own handle can neither end, pause nor resume
    // it.
    if (!s || s->nested) return;
    {
        // Keeps the slot intact while callbacks run; the Flush after it clears the slot unless an
        // outer callback is still running.
        CallbackScope scope;
        if (complete)
            CompleteSlot(id_.index);
        else
            KillSlot(id_.index, true);
    }
    Flush();
}

void TweenHandle::Pause() {
    Slot* s = Get(id_);
    if (s && !s->nested) s->playing = false;
}

void TweenHandle::Play() {
    Slot* s = Get(id_);
    if (s && !s->nested) s->playing = true;
}

// ---- factories ----

Tween Tween::Move(TransformTarget target, Vec3 to, float duration) {
    return Tween(MakeTransformTween(Kind::Position, target.transform(), to, duration));
}

Tween Tween::MoveX(TransformTarget target, float to, float duration) {
    // The zeros are placeholders: the axis mask 0x1 lets only x be written.
    return Tween(MakeTransformTween(Kind::Position, target.transform(), {to, 0, 0}, duration, 0x1));
}

Tween Tween::MoveY(TransformTarget target, float to, float duration) {
    return Tween(MakeTransformTween(Kind::Position, target.transform(), {0, to, 0}, duration, 0x2));
}

Tween Tween::LocalMove(TransformTarget target, Vec3 to, float duration) {
    return Tween(MakeTransformTween(Kind::LocalPosition, target.transform(), to, duration));
}

Tween Tween::LocalMoveX(TransformTarget target, float to, float duration) {
    return Tween(MakeTransformTween(Kind::LocalPosition, target.transform(), {to, 0, 0}, duration, 0x1));
}

Tween Tween::LocalMoveY(TransformTarget target, float to, float duration) {
    return Tween(MakeTransformTween(Kind::LocalPosition, target.transform(), {0, to, 0}, duration, 0x2));
}

Tween Tween::Scale(TransformTarget target, Vec3 to, float duration) {
    return Tween(MakeTransformTween(Kind::Scale, target.transform(), to, duration));
}

Tween Tween::Scale(TransformTarget target, float uniform, float duration) {
    return Scale(target, Vec3{uniform, uniform, uniform}, duration);
}

Tween Tween::Rotate(TransformTarget target, float degrees, float duration) {
    return Tween(MakeTransformTween(Kind::Rotation, target.transform(), {degrees, 0, 0}, duration));
}

Tween Tween::LocalRotate(TransformTarget target, float degrees, float duration) {
    return Tween(MakeTransformTween(Kind::LocalRotation, target.transform(), {degrees, 0, 0}, duration));
}

Tween Tween::ColorTo(Colorable& target, Color to, float duration) {
    const float v[4] = {to.r, to.g, to.b, to.a};
    return Tween(MakeColorTween(Kind::Color, target, v, duration));
}

Tween Tween::Fade(Colorable& target, float alpha, float duration) {
    const float v[4] = {alpha, 0, 0, 0};
    return Tween(MakeColorTween(Kind::Alpha, target, v, duration));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // The wrapper turns the raw float array into the caller's type and accepts an empty setter.
    // The overloads below do the same.
    return Tween(MakeValueTween(&from, &to, 1, duration, [setter = std::move(setter)](const float* v) {
        if (setter) setter(v[0]);
    }));
}

Tween Tween::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    const float a[2] = {from.x, from.y}, b[2] = {to.x, to.y};
    return Tween(MakeValueTween(a, b, 2, duration, [setter = std::move(setter)](const float* v) {
        if (setter) setter({v[0], v[1]});
    }));
}

Tween Tween::Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    return Tween(MakeValueTween(a, b, 3, duration, [setter = std::move(setter)](const float* v) {
        if (setter) setter({v[0], v[1], v[2]});
    }));
}

Tween Tween::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    const float a[4] = {from.r, from.g, from.b, from.a}, b[4] = {to.r, to.g, to.b, to.a};
    return Tween(MakeValueTween(a, b, 4, duration, [setter = std::move(setter)](const float* v) {
        if (setter) setter({v[0], v[1], v[2], v[3]});
    }));
}

Tween Tween::Value(int from, int to, float duration, std::function<void(int)> setter) {
    const float a = static_cast<float>(from), b = static_cast<float>(to);
    return Tween(MakeValueTween(&a, &b, 1, duration, [setter = std::move(setter)](const float* v) {
        // Rounded to the nearest whole number, so the setter may get the same value on several
        // frames.
        if (setter) setter(mathf::RoundToInt(v[0]));
    }));
}

Tween Tween::ShakePosition(TransformTarget target, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    return Tween(MakeShake(Kind::ShakePosition, target.transform(), duration, strength, vibrato, fadeOut));
}

Tween Tween::ShakeScale(TransformTarget target, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    return Tween(MakeShake(Kind::ShakeScale, target.transform(), duration, strength, vibrato, fadeOut));
}

Tween Tween::PunchScale(TransformTarget target, Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenId id = MakeTransformTween(Kind::PunchScale, target.transform(), punch, duration);
    Slot& s = E().slots[id.index];
    // Unlike a shake, a punch may have 0 here, which leaves its single main swing.
    s.vibrato = std::max(0, vibrato);
    s.elasticity = elasticity;
    return Tween(id);
}

int Tween::KillAll(const Object& target, bool complete) {
    return KillLinked(&target, complete);
}

int Tween::KillAll(const Transform& target, bool complete) {
    // Transform tweens are linked to the game object, so the search goes by that.
    return KillLinked(&target.gameObject(), complete);
}

int Tween::ActiveCount() {
    int n = 0;
    // Paused tweens count, and so do a sequence and each living tween inside it.
    for (const Slot& s : E().slots) n += s.alive ? 1 : 0;
    return n;
}

// ---- sequences ----

Sequence Sequence::Create() {
    // Qualified because the plain name would find this member. The length starts at 0 and grows as
    // items are placed.
    return Sequence(engine::Create(Kind::Sequence, 0.0f));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    if (Slot* s = Sequence_(id_)) Place(id_, tween.id(), s->duration);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // In an empty sequence this is 0, so a first Join starts at the beginning.
    if (Slot* s = Sequence_(id_)) Place(id_, tween.id(), s->lastInsert);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    Place(id_, tween.id(), atSeconds);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds length without an item, so an interval at the end also delays completion or the next
    // loop.
    if (Slot* s = Sequence_(id_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback has no length, so a tween appended next starts at the same time.
    if (Slot* s = Sequence_(id_)) PlaceCallback(id_, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    PlaceCallback(id_, atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
