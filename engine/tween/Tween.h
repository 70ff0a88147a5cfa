#pragma once
// Tweens: a value that runs from where it is to where it should be over a time, with an ease.
//
//   auto t = Tween::Move(transform, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f)
//                .SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//   t.Kill();
//
// Tweens follow scaled time unless set unscaled; the frame loop updates them once a frame, after
// Update, routines and delayed calls. A tween starts on its first update after its delay and
// takes its target's value at that moment as its start. It ends when it completes (OnUpdate,
// then OnComplete, then OnKill), when it is killed (OnKill), or silently, with no callback at
// all, once its target or link is destroyed. A handle is a small value: copies control the same
// tween, and a handle to a tween that has ended does nothing and answers inactive.
//
// The ease defaults to OutQuad. Loops repeat the whole tween; the delay comes once, before the
// first loop. A tween placed in a Sequence is driven by it and ignores Kill, Pause and Play.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Colorable;
class GameObject;
class Object;
class Transform;

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween
};

void TweenSetEase(TweenId id, Ease ease);
void TweenSetDelay(TweenId id, float seconds);
void TweenSetLoops(TweenId id, int loops, LoopType type);
void TweenSetUnscaled(TweenId id, bool unscaled);
void TweenSetTimeScale(TweenId id, float scale);
void TweenSetLink(TweenId id, const Object* target);
void TweenOnComplete(TweenId id, std::function<void()> callback);
void TweenOnUpdate(TweenId id, std::function<void()> callback);
void TweenOnKill(TweenId id, std::function<void()> callback);

}  // namespace detail

// What every handle answers and does.
class TweenHandle {
public:
    // Not completed and not killed.
    bool IsActive() const;
    // Active and not paused (also while it waits out its delay).
    bool IsPlaying() const;
    // Seconds played, the delay left out; with `includeLoops` false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop's length, or all loops' (infinite for endless loops).
    float Duration(bool includeLoops = true) const;

    // Ends the tween. With `complete` it first jumps to its end (an endless tween to the end of
    // one forward pass) and calls OnComplete; OnKill runs either way.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    detail::TweenId id() const { return id_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::TweenId id) : id_(id) {}

    detail::TweenId id_;
};

// The chainable settings, shared by tweens and sequences.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    Self& SetEase(Ease ease) {
        detail::TweenSetEase(id_, ease);
        return self();
    }
    // Only before the tween has started.
    Self& SetDelay(float seconds) {
        detail::TweenSetDelay(id_, seconds);
        return self();
    }
    // `loops` -1 repeats until killed; 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        detail::TweenSetLoops(id_, loops, type);
        return self();
    }
    // Runs on real time, whatever the time scale (menus shown during the level-up pause).
    Self& SetUnscaled(bool unscaled = true) {
        detail::TweenSetUnscaled(id_, unscaled);
        return self();
    }
    // This tween's own playback speed (1 = normal).
    Self& SetTimeScale(float scale) {
        detail::TweenSetTimeScale(id_, scale);
        return self();
    }
    // Ties the tween to an object: it dies silently with it, and KillAll(object) finds it.
    // Tweens of a transform or colour are linked to their target already.
    Self& SetLink(const Object* target) {
        detail::TweenSetLink(id_, target);
        return self();
    }
    Self& OnComplete(std::function<void()> callback) {
        detail::TweenOnComplete(id_, std::move(callback));
        return self();
    }
    // After every update that moved the value.
    Self& OnUpdate(std::function<void()> callback) {
        detail::TweenOnUpdate(id_, std::move(callback));
        return self();
    }
    Self& OnKill(std::function<void()> callback) {
        detail::TweenOnKill(id_, std::move(callback));
        return self();
    }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A transform given directly or through its object.
class TransformTarget {
public:
    TransformTarget(Transform& transform) : transform_(transform) {}  // NOLINT: implicit by design
    TransformTarget(GameObject& object);                              // NOLINT: implicit by design
    Transform& transform() const { return transform_; }

private:
    Transform& transform_;
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenId id) : TweenOptions(id) {}

    // World position, and one axis of it.
    static Tween Move(TransformTarget target, Vec3 to, float duration);
    static Tween MoveX(TransformTarget target, float to, float duration);
    static Tween MoveY(TransformTarget target, float to, float duration);
    static Tween LocalMove(TransformTarget target, Vec3 to, float duration);
    static Tween LocalMoveX(TransformTarget target, float to, float duration);
    static Tween LocalMoveY(TransformTarget target, float to, float duration);
    // Local scale.
    static Tween Scale(TransformTarget target, Vec3 to, float duration);
    static Tween Scale(TransformTarget target, float uniform, float duration);
    // Degrees, straight from the current angle to `degrees` (no wrapping).
    static Tween Rotate(TransformTarget target, float degrees, float duration);
    static Tween LocalRotate(TransformTarget target, float degrees, float duration);

    // Colour and alpha of a sprite, image, label or canvas group. A Colorable that is not an
    // engine object cannot be watched: keep it alive while its tweens run.
    static Tween ColorTo(Colorable& target, Color to, float duration);
    static Tween Fade(Colorable& target, float alpha, float duration);

    // A value handed to `setter` on every update, from `from` to `to`. Int values round half to even.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    static Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);
    static Tween Value(int from, int to, float duration, std::function<void(int)> setter);

    // Random jitter of the local position or scale around where it was, `vibrato` shakes a
    // second, up to `strength` per axis; fading out makes the jitter shrink to nothing. The value
    // is back where it was when the tween ends. The jitter comes from the tween's own noise, never
    // from the shared random generator (whose draws are part of the save format).
    static Tween ShakePosition(TransformTarget target, float duration, Vec3 strength, int vibrato = 10,
                               bool fadeOut = true);
    static Tween ShakeScale(TransformTarget target, float duration, Vec3 strength, int vibrato = 10,
                            bool fadeOut = true);
    // A springy push of the local scale by `punch` that swings back and settles: `vibrato` extra
    // swings, the ones against the push scaled by `elasticity` (0..1).
    static Tween PunchScale(TransformTarget target, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Kills every tween targeting or linked to the object (not those inside sequences) and
    // returns how many. Colour tweens belong to their Colorable (the sprite or label component),
    // transform tweens to the transform's object.
    static int KillAll(const Object& target, bool complete = false);
    static int KillAll(const Transform& target, bool complete = false);
    // Live tweens and sequences, those inside sequences included.
    static int ActiveCount();
};

}  // namespace engine
