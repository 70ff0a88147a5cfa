#pragma once
// The game's small toolbox: calendar and countdown helpers, list cells of the balancing tables,
// language-dependent signs and digits, sprites by name, pointer-over-interface tests and the
// low-end device test. No state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/render/Sprite.h"
#include "game/common/CSVReader.h"

namespace engine {
class GameObject;
}

namespace game::HelperMethods {

// The game's diagnostic logger: the filter names a category of ConsoleFilter. Prints nothing.
inline void PrintSafe(std::string_view message, std::string_view filter) {
    (void)message;
    (void)filter;
}

// `now` falls on a later calendar day than `compare`: a later year, or the same year and a later
// day of the year. A compare date in a later year gives false.
bool IsDaysAfter(const engine::DateTime& now, const engine::DateTime& compare);
// A date more than `fixNeededIfDateIsOverThisNumberOfDaysIntoTheFuture` days past server now
// becomes server now plus `daysToSetDateIntoFutureIfFixedNeeded` days; without a server time,
// the date stays.
engine::DateTime CleanUpDateBeingTooFarIntoFuture(const engine::DateTime& dateToCheck,
                                                  int fixNeededIfDateIsOverThisNumberOfDaysIntoTheFuture,
                                                  int daysToSetDateIntoFutureIfFixedNeeded, bool useRawTime);
// Device time now moved to the given weekday of the current Sunday-to-Saturday week.
engine::DateTime GetDateTimeForDay(engine::DayOfWeek dayOfWeek);
// A countdown: doneText under a second; "2d 5h" style from a day; else hh:mm:ss (mm:ss when
// hours are hidden and zero); red below `secondsToMakeTextRed` seconds when that is above 0.
std::string FormatTime(const engine::TimeSpan& dt, std::string_view doneText, int secondsToMakeTextRed,
                       bool disableHoursIfZero);

// The cell's text split at every comma, each part a decimal integer; an empty or absent cell
// gives an empty list. A part that is no integer throws BalancingFormatError.
std::vector<int> ParseStringListToIntList(const BalancingRow& row, std::string_view name);
std::vector<int> ParseStringListToStoredIntList(const BalancingRow& row, std::string_view name);

// Format texts with one placeholder for bonus values; Arabic writes the sign first.
std::string GetPlusString();
std::string GetMinusString();
std::string GetQuestionMark();
// Every ASCII digit as the Extended Arabic-Indic digit of the same value.
std::string GetTranslatedNumber(std::string_view value);

// The sprite of that name covering its whole picture, pivot at the centre. Nothing (logged
// "Failed to create sprite " + path) when there is none, and callers keep what they showed.
std::optional<engine::Sprite> LoadSpriteFromResources(std::string_view path);

// Whether an interface element on the layer "UI" lies under the pointer.
bool IsPointerOverUIElement();
bool IsPointerOverUIElement(const std::vector<engine::GameObject*>& hits);
// The interface objects under the pointer (the engine reports the top-most one).
std::vector<engine::GameObject*> GetEventSystemRaycastResults();
// World taps ignore a pointer for which this is true.
bool IsPointerOverObject();

// System memory below the remote "LowLevelDeviceRAMLimit".
bool IsLowLevelDevice();

}  // namespace game::HelperMethods
