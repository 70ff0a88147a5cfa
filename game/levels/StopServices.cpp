#include "game/levels/StopServices.h"

namespace game {

StopServices& StopServices::Get() {
    static StopServices services;
    return services;
}

void StopServices::Reset() {
    Get() = StopServices{};
}

}  // namespace game
