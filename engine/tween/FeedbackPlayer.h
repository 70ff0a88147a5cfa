#pragma once
// A bundle of short effects played together on an object: the squash of a hit, the wiggle of a
// stop, the shake of a chest pouring gold, the bounce of a pickup.
//
//   auto* feedback = being->AddComponent<FeedbackPlayer>();
//   feedback->SetTarget(&root->transform());
//   feedback->AddEffect(FeedbackEffect::PunchScale({0.015f, 0.015f, 0}, 0.18f, 1));
//   feedback->Play();
//
// Bundles can also be registered by name and played by name on any player. Effects animate the
// player's target (its own object unless set); a colour flash tints the first Colorable on the
// target or its children. Everything a player starts dies with its object.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class FeedbackPlayer;

struct FeedbackEffect {
    enum class Kind { ScaleShake, PunchScale, PositionShake, ColorFlash, Custom };

    Kind kind = Kind::ScaleShake;
    float delay = 0.0f;
    float duration = 0.2f;
    Vec3 strength{0.1f, 0.1f, 0.0f};  // the shake's reach per axis, or the punch
    int vibrato = 10;                 // shakes per second, or a punch's extra swings
    float elasticity = 1.0f;          // punch only
    bool untilStopped = false;        // shakes only: repeat (without fading) until Stop
    Color color = Color::White();     // the flash colour
    // Custom: makes the effect's tween when the bundle plays.
    std::function<Tween(FeedbackPlayer&)> factory;

    static FeedbackEffect ScaleShake(float duration, Vec3 strength, int vibrato = 10);
    static FeedbackEffect PunchScale(Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static FeedbackEffect PositionShake(float duration, Vec3 strength, int vibrato = 10);
    // Tints to `color` and back within `duration`.
    static FeedbackEffect ColorFlash(Color color, float duration);
    static FeedbackEffect Custom(std::function<Tween(FeedbackPlayer&)> factory);

    FeedbackEffect& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    FeedbackEffect& UntilStopped() {
        untilStopped = true;
        return *this;
    }
};

class FeedbackPlayer : public Component {
public:
    // Named bundles shared by every player; registering a name again replaces it.
    static void RegisterBundle(const std::string& name, std::vector<FeedbackEffect> effects);
    static bool HasBundle(const std::string& name);

    void AddEffect(FeedbackEffect effect) { effects_.push_back(std::move(effect)); }
    void SetEffects(std::vector<FeedbackEffect> effects) { effects_ = std::move(effects); }
    // Copies a registered bundle in as this player's effects; false (and a log line) when unknown.
    bool UseBundle(const std::string& name);
    // Open for tuning while playing effects run (a shaker speeding up uses SetSpeed instead).
    std::vector<FeedbackEffect>& effects() { return effects_; }

    // The transform the effects animate; null goes back to the player's own.
    void SetTarget(Transform* target);
    Transform& target() const;

    // Stops what runs and plays every effect anew; `intensity` scales strengths and punches.
    void Play(float intensity = 1.0f);
    // Plays a registered bundle on this player's target; false (and a log line) when unknown.
    bool Play(const std::string& bundleName, float intensity = 1.0f);
    // Ends every running effect at its resting state (scale, position and colour as they were).
    void Stop();
    bool IsPlaying() const;

    // Playback speed of running and later effects.
    void SetSpeed(float speed);
    float speed() const { return speed_; }
    // The intensity of the current play, for custom factories.
    float intensity() const { return intensity_; }

    void OnDestroy() override;

private:
    void Start(const std::vector<FeedbackEffect>& effects, float intensity);

    std::vector<FeedbackEffect> effects_;
    std::vector<Tween> running_;
    Ref<GameObject> target_;
    float speed_ = 1.0f;
    float intensity_ = 1.0f;
};

}  // namespace engine
