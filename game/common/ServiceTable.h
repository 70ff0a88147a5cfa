#pragma once
// The calling side shared by the tables of std::function entries through which one part of the
// fight reaches another it must not include: an entry nobody connected does nothing, or gives
// the caller's neutral answer.
#include <utility>

namespace game {

struct ServiceTable {
    template <class F, class... Args>
    static void Notify(const F& f, Args&&... args) {
        if (f) f(std::forward<Args>(args)...);
    }
    template <class R, class F, class... Args>
    static R Ask(const F& f, R neutral, Args&&... args) {
        return f ? f(std::forward<Args>(args)...) : neutral;
    }
};

}  // namespace game
