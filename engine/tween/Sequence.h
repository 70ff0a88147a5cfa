#pragma once
// Tweens and callbacks placed on one timeline and played as one tween.
//
//   Sequence::Create()
//       .Append(Tween::MoveY(coin, 1.0f, 0.3f))     // 0 .. 0.3
//       .Join(Tween::Fade(sprite, 0.0f, 0.3f))      // alongside it
//       .AppendInterval(0.2f)                       // nothing until 0.5
//       .AppendCallback([] { ... })                 // at 0.5
//       .Insert(0.1f, Tween::Scale(coin, 2.0f, 0.1f))
//       .SetLoops(2, LoopType::Yoyo);
//
// A placed tween starts when the timeline reaches it (taking its start value then, so moves
// chain), counts its own delay and loops as part of its length (an endless one plays once) and
// cannot be controlled on its own any more. Build a sequence before its first update; it plays
// like any tween. Callbacks run when the play head passes them, in either direction.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the same time as the tween or callback placed last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    // Lengthens the timeline by `seconds`.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    operator Tween() const { return Tween(id_); }  // NOLINT: a sequence is a tween

private:
    explicit Sequence(detail::TweenId id) : TweenOptions(id) {}
};

}  // namespace engine
