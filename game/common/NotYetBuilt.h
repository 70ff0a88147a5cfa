#pragma once
// The one list of what the game asks of features that are not built yet. Asking one does nothing
// and logs once that it waits, naming it; the README's "Not there yet" names the same features.
// Building a feature removes its line here (the compiler then shows every caller to connect).
#include <array>
#include <cstddef>
#include <string_view>

namespace game {

// X(entry, the feature it waits for). Empty while the game asks nothing of a feature not built.
#define ASHROAD_NOT_YET_BUILT(X)

enum class NotYetBuilt {
#define ASHROAD_NOT_YET_BUILT_ENUM(entry, feature) entry,
    ASHROAD_NOT_YET_BUILT(ASHROAD_NOT_YET_BUILT_ENUM)
#undef ASHROAD_NOT_YET_BUILT_ENUM
};

namespace NotYet {

struct Entry {
    NotYetBuilt entry;
    std::string_view name;
    std::string_view feature;
};

#define ASHROAD_NOT_YET_BUILT_COUNT(entry, feature) +1
inline constexpr std::size_t kCount = 0 ASHROAD_NOT_YET_BUILT(ASHROAD_NOT_YET_BUILT_COUNT);
#undef ASHROAD_NOT_YET_BUILT_COUNT

inline constexpr std::array<Entry, kCount> kAll = {{
#define ASHROAD_NOT_YET_BUILT_ROW(entry, feature) Entry{NotYetBuilt::entry, #entry, feature},
    ASHROAD_NOT_YET_BUILT(ASHROAD_NOT_YET_BUILT_ROW)
#undef ASHROAD_NOT_YET_BUILT_ROW
}};

std::string_view NameOf(NotYetBuilt entry);
// Does nothing but count and, the first time, log that the entry waits for its feature.
void Ask(NotYetBuilt entry);
// How often the entry was asked since the process started (or the last reset).
int TimesAsked(NotYetBuilt entry);

}  // namespace NotYet

}  // namespace game
