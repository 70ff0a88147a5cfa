/*
 * Turns a list of effect descriptions into running tweens on one target and keeps their handles,
 * so they can be ended or sped up together. Both Play forms end in Start, which stops the earlier
 * run first, then builds the tweens and gives them the effect's delay, the player's speed and a
 * link to the player's object. Named lists sit in one map shared by the players: UseBundle copies
 * a list into the player, while playing by name leaves the player's own list as it is.
 */
#include "engine/tween/FeedbackPlayer.h"

#include <unordered_map>

#include "engine/core/Colorable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Created on first use and never freed, so the map is usable during static start-up and shutdown.
std::unordered_map<std::string, std::vector<FeedbackEffect>>& Bundles() {
    static auto* bundles = new std::unordered_map<std::string, std::vector<FeedbackEffect>>();
    return *bundles;
}

// The object's own Colorable wins over one further down. Null means neither was found, which Start
// logs before going on to the next effect.
Colorable* FindColorable(GameObject& object) {
    if (auto* c = object.GetComponent<Colorable>()) return c;
    return object.GetComponentInChildren<Colorable>();
}

}  // namespace

FeedbackEffect FeedbackEffect::ScaleShake(float duration, Vec3 strength, int vibrato) {
    FeedbackEffect e;
    e.kind = Kind::ScaleShake;
    e.duration = duration;
    e.strength = strength;
    e.vibrato = vibrato;
    return e;
}

FeedbackEffect FeedbackEffect::PunchScale(Vec3 punch, float duration, int vibrato, float elasticity) {
    FeedbackEffect e;
    e.kind = Kind::PunchScale;
    e.duration = duration;
    e.strength = punch;
    e.vibrato = vibrato;
    e.elasticity = elasticity;
    return e;
}

FeedbackEffect FeedbackEffect::PositionShake(float duration, Vec3 strength, int vibrato) {
    FeedbackEffect e;
    e.kind = Kind::PositionShake;
    e.duration = duration;
    e.strength = strength;
    e.vibrato = vibrato;
    return e;
}

FeedbackEffect FeedbackEffect::ColorFlash(Color color, float duration) {
    FeedbackEffect e;
    e.kind = Kind::ColorFlash;
    e.duration = duration;
    e.color = color;
    return e;
}

FeedbackEffect FeedbackEffect::Custom(std::function<Tween(FeedbackPlayer&)> factory) {
    FeedbackEffect e;
    e.kind = Kind::Custom;
    e.factory = std::move(factory);
    return e;
}

void FeedbackPlayer::RegisterBundle(const std::string& name, std::vector<FeedbackEffect> effects) {
    Bundles()[name] = std::move(effects);
}

bool FeedbackPlayer::HasBundle(const std::string& name) {
    return Bundles().count(name) > 0;
}

bool FeedbackPlayer::UseBundle(const std::string& name) {
    auto it = Bundles().find(name);
    if (it == Bundles().end()) {
        Log::Warning("Unknown feedback bundle: " + name);
        return false;
    }
    // A copy, so registering the name again later does not change this player.
    effects_ = it->second;
    return true;
}

void FeedbackPlayer::SetTarget(Transform* target) {
    target_ = target ? &target->gameObject() : nullptr;
}

Transform& FeedbackPlayer::target() const {
    GameObject* t = target_.Get();
    return t ? t->transform() : transform();
}

void FeedbackPlayer::Play(float intensity) {
    Start(effects_, intensity);
}

bool FeedbackPlayer::Play(const std::string& bundleName, float intensity) {
    auto it = Bundles().find(bundleName);
    if (it == Bundles().end()) {
        Log::Warning("Unknown feedback bundle: " + bundleName);
        return false;
    }
    const std::vector<FeedbackEffect> effects = it->second;  // a factory may register bundles
    Start(effects, intensity);
    return true;
}

void FeedbackPlayer::Start(const std::vector<FeedbackEffect>& effects, float intensity) {
    // Old tweens must be back at rest before new ones start. A replay in mid-shake would otherwise
    // take the displaced scale or position as its resting value.
    Stop();
    // Set before the loop because a custom factory may read intensity() while it builds its tween.
    intensity_ = intensity;
    for (size_t i = 0; i < effects.size(); ++i) {
        const FeedbackEffect& fx = effects[i];
        Transform& t = target();
        Tween tween;
        switch (fx.kind) {
            case FeedbackEffect::Kind::ScaleShake:
            case FeedbackEffect::Kind::PositionShake: {
                const Vec3 strength = fx.strength * intensity;
                tween = fx.kind == FeedbackEffect::Kind::ScaleShake
                            ? Tween::ShakeScale(t, fx.duration, strength, fx.vibrato, !fx.untilStopped)
                            : Tween::ShakePosition(t, fx.duration, strength, fx.vibrato, !fx.untilStopped);
                // The shake is at rest at both ends of a loop, so the repeats join without a jump;
                // `duration` is then the length of one repeat.
                if (fx.untilStopped) tween.SetLoops(-1);
                break;
            }
            case FeedbackEffect::Kind::PunchScale:
                tween = Tween::PunchScale(t, fx.strength * intensity, fx.duration, fx.vibrato, fx.elasticity);
                break;
            case FeedbackEffect::Kind::ColorFlash: {
                Colorable* c = FindColorable(t.gameObject());
                if (!c) {
                    Log::Warning("Colour flash without anything coloured on '" + t.gameObject().name() + "'");
                    continue;
                }
                // Half the time goes out and half comes back: a 0.2 s flash takes 0.1 s each way.
                // The second yoyo loop ends on the old colour, so completing it early restores
                // that colour as well.
                tween = Tween::ColorTo(*c, fx.color, fx.duration * 0.5f).SetLoops(2, LoopType::Yoyo);
                break;
            }
            case FeedbackEffect::Kind::Custom:
                if (!fx.factory) continue;
                tween = fx.factory(*this);
                break;
        }
        if (!tween.IsActive()) continue;
        // Also applied to custom tweens, replacing a delay or speed the factory set. The link adds
        // a second owner: the tween ends when the player's object goes, even if the target lives
        // on.
        tween.SetDelay(fx.delay).SetTimeScale(speed_).SetLink(&gameObject());
        running_.push_back(tween);
    }
}

void FeedbackPlayer::Stop() {
    // Taken first: completing may run a custom effect's callbacks, which may play again.
    std::vector<Tween> running;
    running.swap(running_);
    for (Tween& t : running) t.Kill(true);
    // If a callback played again, running_ already holds the new tweens and must be left alone.
    if (running_.empty()) {
        running.clear();
        running_.swap(running);  // keep the storage
    }
}

bool FeedbackPlayer::IsPlaying() const {
    for (const Tween& t : running_) {
        // Handles of finished tweens stay in the list until the next Stop, so a filled list alone
        // does not mean something is playing.
        if (t.IsActive()) return true;
    }
    return false;
}

void FeedbackPlayer::SetSpeed(float speed) {
    speed_ = speed < 0.0f ? 0.0f : speed;
    for (Tween& t : running_) t.SetTimeScale(speed_);
}

void FeedbackPlayer::OnDestroy() {
    // Unlike Stop, this writes no final value to the target and runs no OnComplete; OnKill still
    // runs.
    for (Tween& t : running_) t.Kill();
    running_.clear();
}

}  // namespace engine
