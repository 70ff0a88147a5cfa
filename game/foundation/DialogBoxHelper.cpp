#include "game/foundation/DialogBoxHelper.h"

#include "engine/core/Log.h"

namespace game {

void DialogBoxHelper::CreateCouldNotConnectToInternet() {
    // The message box view is not built yet; until then the event is only logged.
    engine::Log::Warning("Could not connect to the internet");
}

}  // namespace game
