/*
 * Moves time through one current state per layer, changes sprites to match, and runs callbacks
 * once states have played through. Resolve turns a name into a layer and a state index, and Play
 * and CrossFade make that state current through Enter. Update calls Advance, which steps the
 * layers first and checks the waits afterwards, so waits are judged by the new times. Layers and
 * waits refer to states by index, so states may be appended but not removed or reordered.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

int Animator::StringToHash(std::string_view text) { return StableHash(text); }

Animator::Animator() { AddLayer("Base Layer"); }

int Animator::AddLayer(const std::string& name) {
    layers_.push_back(Layer{name, {}});
    return static_cast<int>(layers_.size()) - 1;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::GetLayerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].name : none;
}

void Animator::AddState(const std::string& name, float length, bool loop, int layer) {
    if (layer < 0 || layer >= layerCount()) {
        Log::Error("Animator: no layer " + std::to_string(layer) + " for state '" + name + "'");
        return;
    }
    Layer& l = layers_[static_cast<size_t>(layer)];
    State s;
    s.name = name;
    s.fullPath = l.name + "." + name;
    s.shortHash = StringToHash(s.name);
    s.fullHash = StringToHash(s.fullPath);
    s.length = std::max(0.0f, length);
    s.loop = loop;
    l.states.push_back(std::move(s));
    // Only a layer's first state meets this, since current never drops below 0 again; its sprites
    // appear with the next Advance, not here.
    if (l.current < 0) {
        l.current = 0;
        l.time = 0.0f;
    }
}

void Animator::SetStateSprites(std::string_view state, std::vector<std::string> spriteNames, float framesPerSecond) {
    int layer = -1, index = -1;
    if (!Resolve(state, -1, layer, index)) {
        LogUnknown(state);
        return;
    }
    State& s = layers_[static_cast<size_t>(layer)].states[static_cast<size_t>(index)];
    s.sprites = std::move(spriteNames);
    s.framesPerSecond = framesPerSecond;
    // Forgets the frame on show, so the next ShowFrame sets a sprite from the new list even if the
    // frame number is the same.
    layers_[static_cast<size_t>(layer)].shownFrame = -1;
}

// Tries full paths on all layers first, whatever the hint, then the short name on the hinted layer
// or, with a negative hint, on the layers in index order. layer and state are written only on
// success.
bool Animator::Resolve(std::string_view name, int hint, int& layer, int& state) const {
    auto find = [&](int li, std::string_view shortName) {
        const auto& states = layers_[static_cast<size_t>(li)].states;
        for (size_t si = 0; si < states.size(); ++si) {
            if (states[si].name == shortName) {
                layer = li;
                state = static_cast<int>(si);
                return true;
            }
        }
        return false;
    };
    for (int li = 0; li < layerCount(); ++li) {
        const std::string& ln = layers_[static_cast<size_t>(li)].name;
        // In "Base Layer.Idle" the dot must stand at index 10, and "Idle" starts at 11. The size
        // test keeps that index in range and turns away an empty state name.
        if (name.size() > ln.size() + 1 && name.starts_with(ln) && name[ln.size()] == '.' &&
            find(li, name.substr(ln.size() + 1)))
            return true;
    }
    if (hint >= 0) return hint < layerCount() && find(hint, name);
    for (int li = 0; li < layerCount(); ++li)
        if (find(li, name)) return true;
    return false;
}

bool Animator::HasState(std::string_view name, int layer) const {
    int l = -1, s = -1;
    return Resolve(name, layer, l, s);
}

void Animator::LogUnknown(std::string_view state) {
    if (std::find(unknownLogged_.begin(), unknownLogged_.end(), state) != unknownLogged_.end()) return;
    unknownLogged_.emplace_back(state);
    Log::Warning("Animator on '" + gameObject().name() + "' has no state '" + std::string(state) + "'");
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& l = layers_[static_cast<size_t>(layer)];
    const State& s = l.states[static_cast<size_t>(state)];
    l.current = state;
    // kKeepTime is minus infinity and so starts the state at 0; a normalizedTime of 0.5 in a 2
    // second state gives 1 second.
    l.time = std::isfinite(normalizedTime) ? normalizedTime * s.length : 0.0f;
    l.shownFrame = -1;
    ShowFrame(l);
}

void Animator::Play(std::string_view name, int layer, float normalizedTime) {
    int li = -1, si = -1;
    if (!Resolve(name, layer, li, si)) {
        LogUnknown(name);
        return;
    }
    Layer& l = layers_[static_cast<size_t>(li)];
    // A loop, or a one-shot still short of its end, plays on untouched. A blend into it carries on
    // as well, because the fade is cleared only below.
    if (normalizedTime == kKeepTime && l.current == si) {
        const State& s = l.states[static_cast<size_t>(si)];
        if (s.loop || l.time < s.length) return;
    }
    l.previous = -1;
    l.fade = l.fadeElapsed = 0.0f;
    Enter(li, si, normalizedTime);
}

void Animator::CrossFade(std::string_view name, float seconds, int layer) {
    int li = -1, si = -1;
    if (!Resolve(name, layer, li, si)) {
        LogUnknown(name);
        return;
    }
    Layer& l = layers_[static_cast<size_t>(li)];
    if (l.current == si) {
        const State& s = l.states[static_cast<size_t>(si)];
        if (s.loop || l.time < s.length) return;
    }
    if (!(seconds > 0.0f)) {
        Play(name, li, 0.0f);
        return;
    }
    // Must come before Enter, which overwrites current and time. A fade started during another
    // drops the older state: the one being faded in becomes the one faded out.
    l.previous = l.current;
    l.previousTime = l.time;
    l.fade = seconds;
    l.fadeElapsed = 0.0f;
    Enter(li, si, 0.0f);
}

int Animator::OnComplete(std::string_view name, std::function<void()> done, float timeoutSeconds, int layer) {
    int li = -1, si = -1;
    if (!Resolve(name, layer, li, si)) {
        LogUnknown(name);
        // Advance indexes layers_ with this value even when the state is unknown, so it has to be
        // a real layer.
        li = layer >= 0 && layer < layerCount() ? layer : 0;
        si = -1;  // can never finish: only the time-out ends it
    }
    float timeout = timeoutSeconds;
    if (timeout < 0.0f) {
        float length = si >= 0 ? layers_[static_cast<size_t>(li)].states[static_cast<size_t>(si)].length : 0.0f;
        float rate = std::fabs(speed);
        // The speed is read once, here: a 1.2 second state at speed 2 gets 0.6 + 0.5 = 1.1
        // seconds. Near speed 0 the plain length is used instead of dividing, and an unknown state
        // gets just the margin.
        timeout = (rate > 1e-3f ? length / rate : length) + kTimeoutMargin;
    }
    int id = nextWait_++;
    waits_.push_back({id, li, si, std::move(done), timeout});
    return id;
}

void Animator::PlayThen(std::string_view name, std::function<void()> done, float timeoutSeconds, int layer) {
    // Play comes first so that a finished one-shot is rewound; otherwise the wait would see the
    // old time and end at the next Advance.
    Play(name, layer);
    OnComplete(name, std::move(done), timeoutSeconds, layer);
}

// An id that has already ended matches nothing. Waits that a running Advance has taken out are
// beyond its reach, so their callbacks still run.
void Animator::CancelCompletion(int id) {
    waits_.erase(std::remove_if(waits_.begin(), waits_.end(), [id](const Wait& w) { return w.id == id; }), waits_.end());
}

void Animator::CancelAllCompletions() { waits_.clear(); }

AnimatorStateInfo Animator::InfoOf(const Layer& l, int state, float time) {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const State& s = l.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.fullPath = s.fullPath;
    info.shortNameHash = s.shortHash;
    info.fullPathHash = s.fullHash;
    info.length = s.length;
    info.loop = s.loop;
    // A state without length reads as finished instead of dividing by zero.
    info.normalizedTime = s.length > 0.0f ? time / s.length : 1.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(l, l.current, l.time);
}

AnimatorStateInfo Animator::GetPreviousAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(l, l.previous, l.previousTime);
}

float Animator::GetBlendWeight(int layer) const {
    if (!IsInTransition(layer)) return 1.0f;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return std::clamp(l.fadeElapsed / l.fade, 0.0f, 1.0f);
}

std::string_view Animator::currentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return l.current < 0 ? std::string_view{} : std::string_view(l.states[static_cast<size_t>(l.current)].name);
}

float Animator::normalizedTime(int layer) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= layerCount()) return false;
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return l.previous >= 0 && l.fadeElapsed < l.fade;
}

std::string_view Animator::previousStateName(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Layer& l = layers_[static_cast<size_t>(layer)];
    return l.states[static_cast<size_t>(l.previous)].name;
}

void Animator::ShowFrame(Layer& l) {
    if (l.current < 0) return;
    // Sprites cannot be mixed: the old state's sequence shows for the first half of a blend.
    const bool showPrevious = l.previous >= 0 && l.fadeElapsed < l.fade * 0.5f &&
                              !l.states[static_cast<size_t>(l.previous)].sprites.empty();
    const int index = showPrevious ? l.previous : l.current;
    const State& s = l.states[static_cast<size_t>(index)];
    if (s.sprites.empty()) return;
    const int n = static_cast<int>(s.sprites.size());
    // Without a given rate the sprites spread over the length: 4 over 0.5 seconds make 8 per
    // second. A state without length stays on its first frame.
    float fps = s.framesPerSecond > 0.0f ? s.framesPerSecond : (s.length > 0.0f ? n / s.length : 0.0f);
    const float time = showPrevious ? l.previousTime : l.time;
    int frame = static_cast<int>(std::floor(std::max(0.0f, time) * fps));
    // At 0.6 seconds and 8 frames per second the frame is 4; with 4 sprites a loop wraps to 0 and
    // a one-shot holds 3.
    frame = s.loop ? frame % n : std::min(frame, n - 1);
    // Frames of the two states are told apart, so the switch half-way always shows.
    const int key = showPrevious ? -2 - frame : frame;
    // Keys of the previous state run from -2 downwards, clear of -1, which marks that a sprite
    // must be set again.
    if (key == l.shownFrame) return;
    l.shownFrame = key;
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetSprite(s.sprites[static_cast<size_t>(frame)]);
}

void Animator::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Advance(float seconds) {
    for (Layer& l : layers_) {
        if (l.current < 0) continue;
        l.time += seconds * speed;
        if (l.previous >= 0) {
            l.previousTime += seconds * speed;
            // The fade uses the size of the speed, so a blend still ends while states play
            // backwards.
            l.fadeElapsed += seconds * std::fabs(speed);
            if (l.fadeElapsed >= l.fade) l.previous = -1;
        }
        ShowFrame(l);
    }
    if (waits_.empty()) return;
    // Callbacks may play states or add waits: take the ready ones out first.
    std::vector<Wait> ready;
    for (auto it = waits_.begin(); it != waits_.end();) {
        // Not scaled by speed, so a wait times out even when the speed is 0 and the state stands
        // still.
        it->elapsed += seconds;
        const Layer& l = layers_[static_cast<size_t>(it->layer)];
        // The state must still be current. Time is not wrapped for loops, so a loop counts as
        // finished after its first pass.
        bool finished = it->state >= 0 && l.current == it->state &&
                        l.time >= l.states[static_cast<size_t>(it->state)].length;
        if (finished || it->elapsed >= it->timeout) {
            if (!finished) {
                std::string state = it->state >= 0 ? l.states[static_cast<size_t>(it->state)].name : "?";
                Log::Warning("Animator on '" + gameObject().name() + "': state '" + state + "' did not finish within " +
                             std::to_string(it->timeout) + " s; going on");
            }
            ready.push_back(std::move(*it));
            it = waits_.erase(it);
        } else {
            ++it;
        }
    }
    // ready is local to this call, so callbacks can change waits_ without disturbing the loop; a
    // wait they add starts counting at the next Advance. Timed-out waits run their callback too.
    for (Wait& w : ready)
        if (w.done) w.done();
}

}  // namespace engine
