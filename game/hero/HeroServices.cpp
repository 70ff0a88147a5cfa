#include "game/hero/HeroServices.h"

namespace game {

HeroServices& HeroServices::Get() {
    static HeroServices services;
    return services;
}

void HeroServices::Reset() {
    Get() = HeroServices{};
}

}  // namespace game
