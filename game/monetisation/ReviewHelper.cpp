#include "game/monetisation/ReviewHelper.h"

#include "game/common/ProcessReset.h"
#include "game/common/RemoteConfigValues.h"
#include "platform/browser/Browser.h"

namespace game {
namespace {

[[maybe_unused]] const bool kReset =
    ProcessReset::Register("ReviewHelper", [] { ReviewHelper::ShowInAppReview = nullptr; });

}  // namespace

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
