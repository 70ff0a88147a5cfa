/*
 * Decides which rotation offers a player may be sold at this moment. FilterRotationIAPS takes a
 * list through three tests: an open window, the player's segment and the purchases already made in
 * that window. The segment is worked out again from the purchase history for each offer tested, so
 * nothing about the player is stored here. The only state is timeFrames, which Init must fill
 * first: while it is empty, rotation offers are all dropped.
 */
#include "game/monetisation/IAPRotationManager.h"

#include "engine/core/Log.h"
#include "game/common/ConsoleFilter.h"
#include "game/common/HelperMethods.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/monetisation/MonetisationClock.h"

namespace game {
namespace {

void Diagnostic(const std::string& text) { HelperMethods::PrintSafe(text, ConsoleFilter::IAP); }

}  // namespace

// EndDate is computed from StartDate, so StartDate must stay declared before it in the class. A
// Monday start with 36 hours runs from Monday 00:00:01 to Tuesday 12:00:01.
RotationTimeFrame::RotationTimeFrame(engine::DateTime startDate, int hoursActive, int segmentOffset1,
                                     int segmentOffset2)
    : SegmentOffset1(segmentOffset1),
      SegmentOffset2(segmentOffset2),
      StartDate(startDate.Date().AddSeconds(1.0)),
      EndDate(StartDate.AddHours(hoursActive)) {}

bool RotationTimeFrame::IsWithinTimeFrame(engine::DateTime timeToCheck) const {
    return StartDate < timeToCheck && timeToCheck < EndDate;
}

void IAPRotationManager::Init() {
    // Each call appends, so a second call without clearing would hold the windows twice. Growing
    // the vector can also invalidate a pointer handed out by GetCurrentTimeFrame.
    timeFrames.emplace_back(HelperMethods::GetDateTimeForDay(engine::DayOfWeek::Monday), 36, 0, 0);
    timeFrames.emplace_back(HelperMethods::GetDateTimeForDay(engine::DayOfWeek::Wednesday), 36, 0, 1);
    timeFrames.emplace_back(HelperMethods::GetDateTimeForDay(engine::DayOfWeek::Friday), 60, 0, 1);
}

const RotationTimeFrame* IAPRotationManager::GetCurrentTimeFrame() const {
    const engine::DateTime now = MonetisationClock::ServerNow();
    for (const RotationTimeFrame& window : timeFrames)
        if (window.IsWithinTimeFrame(now)) return &window;
    return nullptr;
}

// Each limit belongs to the segment above it: 4.99 gives 2, 5.00 gives 3 and 100.00 gives 8.
int IAPRotationManager::SegmentForDollars(double dollars) {
    if (dollars <= 0.0) return 1;
    if (dollars < 5.0) return 2;
    if (dollars < 15.0) return 3;
    if (dollars < 25.0) return 4;
    if (dollars < 40.0) return 5;
    if (dollars < 60.0) return 6;
    if (dollars < 100.0) return 7;
    return 8;
}

int IAPRotationManager::GetMySegment() const {
    return SegmentForDollars(GetEstimatedDollarPurchasesDuringPeriod(MonetisationClock::ServerNow().AddDays(-28)));
}

double IAPRotationManager::GetEstimatedDollarPurchasesDuringPeriod(engine::DateTime checkBackUntil) const {
    double dollars = 0.0;
    for (const IAPPurchaseHistory& record : IAPPurchaseHistoryManager::Instance().GetPurchaseHistory(checkBackUntil))
        dollars += record.estimatedDollarCost;
    return dollars;
}

bool IAPRotationManager::HasPurchasesIAPThisTimeFrame(const IAP& iap, const RotationTimeFrame& currentTimeFrame) const {
    return IAPPurchaseHistoryManager::Instance().AnyPurchasesBetweenDates(iap.ID, currentTimeFrame.StartDate,
                                                                          currentTimeFrame.EndDate);
}

int IAPRotationManager::GetSegmentOffset(int index, int mySegment, const RotationTimeFrame& currentTimeFrame) {
    if (mySegment == 8) return 0;
    return index == 0 ? currentTimeFrame.SegmentOffset1 : currentTimeFrame.SegmentOffset2;
}

bool IAPRotationManager::ShouldAddRotationIAP(const IAP& iap, const RotationTimeFrame& currentTimeFrame,
                                             int index) const {
    if (iap.Category != IAPCategory::Rotation) engine::Log::Error("This is not a rotation IAP. Should not be here");
    const int segment = GetMySegment();
    // In segment 3 during the Wednesday window, index 0 wants an offer of segment 3 and later
    // indexes want segment 4. Segment 8 is the top, so no offset is added there.
    const int target = segment == 8 ? 8 : segment + GetSegmentOffset(index, segment, currentTimeFrame);
    if (iap.Segment != target) {
        Diagnostic("Not in correct segment. " + iap.ID);
        return false;
    }
    if (HasPurchasesIAPThisTimeFrame(iap, currentTimeFrame)) {
        Diagnostic("Has already Purchased this iap this rotationframe " + iap.ID);
        return false;
    }
    return true;
}

std::vector<IAP*> IAPRotationManager::FilterRotationIAPS(const std::vector<IAP*>& iAPs) const {
    const RotationTimeFrame* window = GetCurrentTimeFrame();
    std::vector<IAP*> kept;
    // Counts rotation offers kept, not list positions, so the order of the list matters. With
    // offsets 0 and 1, an offer one segment up is kept only if it comes after one of the player's
    // own segment.
    int k = 0;
    for (IAP* iap : iAPs) {
        if (iap->Category != IAPCategory::Rotation) {
            kept.push_back(iap);
        } else if (!window) {
            Diagnostic("We are not within timeframe for rotation packages");
        } else if (ShouldAddRotationIAP(*iap, *window, k)) {
            Diagnostic("Adding Rotation Package " + iap->ID);
            kept.push_back(iap);
            ++k;
        }
    }
    return kept;
}

}  // namespace game
