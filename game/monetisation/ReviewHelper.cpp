#include "game/monetisation/ReviewHelper.h"

#include "game/common/RemoteConfigValues.h"
#include "platform/browser/Browser.h"

namespace game {

bool ReviewHelper::SendToStore() {
    return platform::Browser::OpenConfiguredLink("StorePage");
}

void ReviewHelper::ShowRate() {
    if (RemoteConfigValues::Instance().UseInAppReview && ShowInAppReview) {
        ShowInAppReview();
        return;
    }
    SendToStore();
}

}  // namespace game
