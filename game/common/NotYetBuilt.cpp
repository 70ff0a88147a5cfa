/*
 * Counts requests per entry and logs only the first, using the enum value as index into both the
 * counters and kAll.
 */
#include "game/common/NotYetBuilt.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/ProcessReset.h"

namespace game::NotYet {
namespace {

std::array<int, kAll.size()> asked{};

[[maybe_unused]] const bool kReset = ProcessReset::Register("NotYetBuilt", [] { asked.fill(0); });

}  // namespace

std::string_view NameOf(NotYetBuilt entry) { return kAll[static_cast<std::size_t>(entry)].name; }

void Ask(NotYetBuilt entry) {
    const Entry& row = kAll[static_cast<std::size_t>(entry)];
    // The old count is compared, so the first call sees 0 and logs, while later ones only count.
    if (asked[static_cast<std::size_t>(entry)]++ > 0) return;
    engine::Log::Warning("Not built yet: " + std::string(row.name) + " waits for " + std::string(row.feature));
}

int TimesAsked(NotYetBuilt entry) { return asked[static_cast<std::size_t>(entry)]; }

}  // namespace game::NotYet
