#pragma once
// The HUD's red dots the meta progression's screens turn off while open and have re-checked when
// something changes (a goal reached, a view closed, cards bought). The dots live in the world
// scene, above this floor: its red-dot manager installs these answers and ignores them while no
// world scene is loaded, so in a fight nothing is re-checked.
#include <functional>

namespace game {

struct MetaRedDots {
    enum class Dot { Achievements, Contracts, Cards, Lore };

    static inline std::function<void(Dot)> check;
    static inline std::function<void(Dot)> forceOff;

    static void Check(Dot dot) {
        if (check) check(dot);
    }
    static void ForceOff(Dot dot) {
        if (forceOff) forceOff(dot);
    }
};

}  // namespace game
