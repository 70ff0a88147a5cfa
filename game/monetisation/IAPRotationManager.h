#pragma once
// Rotation offers are on sale only in three windows a week, and each player sees only those meant
// for their spending segment (1 to 8, from the dollars spent on offers in the last 28 days). The
// windows are built once at start-up from the device's local date (Sunday-first weeks): Monday for
// 36 hours, Wednesday for 36 hours, Friday for 60 hours, each from one second past midnight; the
// time tested against them is the game clock's server time. Offers of other categories pass the
// filter unchanged.
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/Singleton.h"

namespace game {

class IAP;

class RotationTimeFrame {
public:
    RotationTimeFrame(engine::DateTime startDate, int hoursActive, int segmentOffset1, int segmentOffset2);

    // Both bounds excluded.
    bool IsWithinTimeFrame(engine::DateTime timeToCheck) const;

    // Added to the player's segment for the first rotation offer kept in a list, and for every
    // later one.
    int SegmentOffset1 = 0;
    int SegmentOffset2 = 0;
    engine::DateTime StartDate;
    engine::DateTime EndDate;
};

class IAPRotationManager : public Singleton<IAPRotationManager> {
public:
    std::vector<RotationTimeFrame> timeFrames;

    // Appends this week's three windows.
    void Init();
    // The first window holding the server time now, or null.
    const RotationTimeFrame* GetCurrentTimeFrame() const;
    int GetMySegment() const;
    static int SegmentForDollars(double dollars);
    double GetEstimatedDollarPurchasesDuringPeriod(engine::DateTime checkBackUntil) const;
    bool HasPurchasesIAPThisTimeFrame(const IAP& iap, const RotationTimeFrame& currentTimeFrame) const;
    bool ShouldAddRotationIAP(const IAP& iap, const RotationTimeFrame& currentTimeFrame, int index) const;
    static int GetSegmentOffset(int index, int mySegment, const RotationTimeFrame& currentTimeFrame);
    // The offers that may be sold now, in their order.
    std::vector<IAP*> FilterRotationIAPS(const std::vector<IAP*>& iAPs) const;

    void ResetForTests() { timeFrames.clear(); }

private:
    friend class Singleton<IAPRotationManager>;
    IAPRotationManager() = default;
};

}  // namespace game
