#include "game/monetisation/ReviewHelper.h"

#include "platform/browser/Browser.h"

namespace game {

bool ReviewHelper::SendToStore() {
    return platform::Browser::OpenConfiguredLink("StorePage");
}

}  // namespace game
