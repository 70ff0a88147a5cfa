#pragma once
// One question a lower layer of the game asks of a layer above it (the clock asks whether the
// fight is paused, the profile asks the unlock tree how many potion slots it opened). The owner of
// the answer installs it when the game starts; until then a call gives the neutral answer and logs
// an error the first time, so a connection nobody made shows up instead of silently doing nothing.
//
// Main thread only, like the rest of the game's state.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"

namespace game {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
    using Neutral = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char* name, Neutral neutral = Neutral{}) : name_(name), neutral_(std::move(neutral)) {}
    Hook(const Hook&) = default;
    Hook(Hook&&) = default;
    Hook& operator=(const Hook&) = default;
    Hook& operator=(Hook&&) = default;

    // Installs the owner's answer (a later one replaces it).
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_constructible_v<Function, F>)
    Hook& operator=(F&& answer) {
        fn_ = Function(std::forward<F>(answer));
        return *this;
    }
    Hook& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }

    bool Installed() const { return static_cast<bool>(fn_); }
    explicit operator bool() const { return Installed(); }
    const char* Name() const { return name_; }

    // The owner's answer, or the neutral one (logged once) while nobody answers.
    R operator()(Args... args) const {
        if (fn_) return fn_(std::forward<Args>(args)...);
        ReportMissing();
        if constexpr (!std::is_void_v<R>) return neutral_;
    }

    // Logs that nobody answers, the first time only.
    void ReportMissing() const {
        if (reported_) return;
        reported_ = true;
        engine::Log::Error(std::string("Nothing answers ") + name_ + " yet: it does nothing");
    }

private:
    const char* name_;
    Neutral neutral_;
    Function fn_;
    mutable bool reported_ = false;
};

}  // namespace game
