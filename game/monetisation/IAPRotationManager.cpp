#include "game/monetisation/IAPRotationManager.h"

#include "game/common/HelperMethods.h"

namespace game {

void IAPRotationManager::Init() {
    struct Rule {
        engine::DayOfWeek day;
        double hours;
    };
    constexpr Rule kRules[] = {{engine::DayOfWeek::Monday, 36.0},
                               {engine::DayOfWeek::Wednesday, 36.0},
                               {engine::DayOfWeek::Friday, 60.0}};
    for (const Rule& rule : kRules) {
        const engine::DateTime start = HelperMethods::GetDateTimeForDay(rule.day).Date().AddSeconds(1.0);
        windows.push_back({start, start.AddHours(rule.hours)});
    }
}

}  // namespace game
