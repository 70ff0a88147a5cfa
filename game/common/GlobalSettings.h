#pragma once
// Developer switches of the build.
#include "engine/core/Component.h"

namespace game {

struct GlobalSettings {
    // The advert networks run on the build's live identifiers.
    static constexpr bool IsAdsInTestMode() { return false; }
};

// Marks a scene object for developer tools; it has no behaviour of its own.
class CheatManager : public engine::Component {};

}  // namespace game
