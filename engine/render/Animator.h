#pragma once
// Named animation states on layers, with lengths, loop flags and playback speed. The animator
// moves time through the current state of every layer; game code reads the state (name, hash,
// length, normalised time) and waits for states to finish. The only thing it draws by itself is
// an optional sprite sequence per state, shown on the object's SpriteRenderer.
//
// Changes are deterministic: Play and CrossFade make the named state current at once, so a later
// Play in the same frame simply wins, and the state info answers the new state at once. Play
// jumps; CrossFade blends: for its time the state faded from keeps playing beside the new one
// and the new state's weight grows from 0 to 1 (GetBlendWeight, GetPreviousAnimatorStateInfo),
// and a state's sprite sequence takes over from the old one half-way through. Layer 0 is
// "Base Layer"; states are named by short name ("Idle") or full path ("Base Layer.Idle"), hashed
// with StringToHash.
//
// Completion callbacks always end: one fires when its state has played through once, or, as a
// safety limit, when its time-out passes (the state's length at the current speed plus a
// margin, unless given), even if another state took over meanwhile. A time-out is logged.
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;      // short name, empty when the layer has no state
    std::string fullPath;  // "Layer.State"
    int shortNameHash = 0;
    int fullPathHash = 0;
    float length = 0.0f;          // seconds at speed 1
    float normalizedTime = 0.0f;  // time in the state / length; keeps growing past 1
    bool loop = false;
    bool IsName(std::string_view nameOrPath) const { return nameOrPath == name || nameOrPath == fullPath; }
};

class Animator : public Component {
public:
    // Play's default: keep the time of a state that is already playing (a finished one-shot
    // state starts again).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    static constexpr float kDefaultTimeout = -1.0f;
    static constexpr float kTimeoutMargin = 0.5f;

    static int StringToHash(std::string_view text);

    Animator();

    // ---- set-up ----
    int AddLayer(const std::string& name);  // answers the layer index
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 when unknown
    const std::string& GetLayerName(int layer) const;
    // The first state added to a layer becomes its current state.
    void AddState(const std::string& name, float length, bool loop = false, int layer = 0);
    // Sprites shown through the state; spread evenly over its length unless a rate is given.
    void SetStateSprites(std::string_view state, std::vector<std::string> spriteNames, float framesPerSecond = 0.0f);
    bool HasState(std::string_view nameOrPath, int layer = -1) const;

    // ---- playing ----
    // layer -1: the first layer with the state (or the one a full path names). An unknown state
    // is logged once and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    // Blends from the state playing now into `state` (from its start) over `seconds` of
    // animation time; 0 seconds or less is a Play from the start.
    void CrossFade(std::string_view state, float seconds, int layer = -1);
    // Play, then `done` once the state has played through (or on the time-out).
    void PlayThen(std::string_view state, std::function<void()> done, float timeoutSeconds = kDefaultTimeout,
                  int layer = -1);
    // `done` once the state (already playing or about to be) has played through, or on the
    // time-out. Answers an id for CancelCompletion.
    int OnComplete(std::string_view state, std::function<void()> done, float timeoutSeconds = kDefaultTimeout,
                   int layer = -1);
    void CancelCompletion(int id);
    void CancelAllCompletions();
    size_t pendingCompletions() const { return waits_.size(); }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    std::string_view currentStateName(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    std::string_view previousStateName(int layer = 0) const;  // the state faded from
    // The state faded from, still playing during the blend; empty outside one.
    AnimatorStateInfo GetPreviousAnimatorStateInfo(int layer = 0) const;
    // The current state's share of the pose: rises from 0 to 1 over a cross-fade, 1 otherwise.
    float GetBlendWeight(int layer = 0) const;

    float speed = 1.0f;
    void SetSpeed(float s) { speed = s; }
    bool useUnscaledTime = false;

    void Update() override;
    // Moves every layer on by `seconds` (Update does this with the frame time).
    void Advance(float seconds);

private:
    struct State {
        std::string name;
        std::string fullPath;
        int shortHash = 0;
        int fullHash = 0;
        float length = 0.0f;
        bool loop = false;
        std::vector<std::string> sprites;
        float framesPerSecond = 0.0f;
    };
    struct Layer {
        std::string name;
        std::vector<State> states;
        int current = -1;
        float time = 0.0f;  // seconds into the current state
        int previous = -1;
        float previousTime = 0.0f;  // seconds into the state faded from
        float fade = 0.0f, fadeElapsed = 0.0f;
        int shownFrame = -1;
    };
    struct Wait {
        int id;
        int layer;
        int state;
        std::function<void()> done;
        float timeout;
        float elapsed = 0.0f;
    };

    bool Resolve(std::string_view nameOrPath, int layerHint, int& layer, int& state) const;
    void Enter(int layer, int state, float normalizedTime);
    void ShowFrame(Layer& layer);
    static AnimatorStateInfo InfoOf(const Layer& layer, int state, float time);
    void LogUnknown(std::string_view state);

    std::vector<Layer> layers_;
    std::vector<Wait> waits_;
    int nextWait_ = 1;
    std::vector<std::string> unknownLogged_;
};

}  // namespace engine
