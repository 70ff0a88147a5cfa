/*
 * Gathers independent helpers that keep no state of their own; what they need comes from the game
 * clock, the chosen language, the remote settings, the sprite library or the input system at each
 * call. The date helpers tolerate a missing clock, and the sprite loader reports failure with an
 * empty result. Only the list parser throws, since a bad balancing cell has to stop the table's
 * loading.
 */
#include "game/common/HelperMethods.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/TimeHandler.h"
#include "platform/device/Device.h"

namespace game::HelperMethods {
namespace {

bool IsArabic() { return LocalizationManager::Instance().ChoosenLanguage == LanguageGame::Arabic; }

std::string TwoDigits(int value) { return engine::FormatNumber(value, "D2"); }

}  // namespace

bool IsDaysAfter(const engine::DateTime& now, const engine::DateTime& compare) {
    // The year has to be compared first: 1 January is day 1 and would otherwise count as earlier
    // than 31 December of the year before. Time of day plays no part, so 00:01 is a day after
    // 23:59.
    if (now.Year() > compare.Year()) return true;
    return now.Year() == compare.Year() && now.DayOfYear() > compare.DayOfYear();
}

engine::DateTime CleanUpDateBeingTooFarIntoFuture(const engine::DateTime& dateToCheck,
                                                  int fixNeededIfDateIsOverThisNumberOfDaysIntoTheFuture,
                                                  int daysToSetDateIntoFutureIfFixedNeeded, bool useRawTime) {
    const TimeHandler* clock = TimeHandler::Instance();
    if (!clock) {
        engine::Log::Error("No game clock to check a date against");
        return dateToCheck;
    }
    // Until a server time is known there is nothing reliable to measure against, so the date
    // passes unchanged.
    if (!clock->HasCatchedServerTime) return dateToCheck;
    const engine::DateTime now = clock->GetTimeNow(TimeSource::CachedServer, useRawTime);
    // The limit itself is still accepted. With a limit of 7 and a replacement of 1, now + 7 days
    // stays and now + 8 days becomes now + 1 day. Past dates are never altered.
    if (dateToCheck > now.AddDays(fixNeededIfDateIsOverThisNumberOfDaysIntoTheFuture)) {
        return now.AddDays(daysToSetDateIntoFutureIfFixedNeeded);
    }
    return dateToCheck;
}

engine::DateTime GetDateTimeForDay(engine::DayOfWeek dayOfWeek) {
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime now = clock ? clock->GetTimeNow(TimeSource::Local, false) : engine::DateTime::Now();
    // The difference may be negative: on a Wednesday (3), asking for Monday (1) goes back two
    // days. The time of day is kept.
    return now.AddDays(static_cast<int>(dayOfWeek) - static_cast<int>(now.DayOfWeek()));
}

std::string FormatTime(const engine::TimeSpan& dt, std::string_view doneText, int secondsToMakeTextRed,
                       bool disableHoursIfZero) {
    // Negative spans end here too, so the branches below only see a second or more.
    if (dt.TotalSeconds() < 1.0) return std::string(doneText);
    std::string text;
    // From a day on, minutes and seconds are dropped: 90000 seconds shows 1 day and 1 hour. Below
    // that, 59 minutes 5 seconds is "59:05" with hours hidden, else "00:59:05".
    if (dt.TotalDays() >= 1.0) {
        const auto& localization = LocalizationManager::Instance();
        text = std::to_string(dt.Days()) + localization.GetTranslation("General.Time.Day") + " " +
               std::to_string(dt.Hours()) + localization.GetTranslation("General.Time.Hour");
    } else if (disableHoursIfZero && dt.TotalHours() < 1.0) {
        text = TwoDigits(dt.Minutes()) + ":" + TwoDigits(dt.Seconds());
    } else {
        text = TwoDigits(dt.Hours()) + ":" + TwoDigits(dt.Minutes()) + ":" + TwoDigits(dt.Seconds());
    }
    // Compares the whole span, not its seconds part, so 5:10 is not red at a limit of 60. Exactly
    // 60 seconds is not red either.
    if (secondsToMakeTextRed > 0 && dt.TotalSeconds() < secondsToMakeTextRed) {
        text = "<color=red>" + text + "</color>";
    }
    return text;
}

std::vector<int> ParseStringListToIntList(const BalancingRow& row, std::string_view name) {
    std::vector<int> values;
    // A list of one number is stored as an integer cell, not a text; reading the text form handles
    // both, so 5 gives {5}.
    const std::string text = row.GetString(name);
    if (text.empty()) return values;
    for (const auto& part : engine::Split(text, ",")) {
        auto value = engine::TryParseInt32(part);
        if (!value) {
            throw BalancingFormatError("Not a whole number in the list of " + std::string(name) + ": \"" + part + "\"");
        }
        values.push_back(*value);
    }
    return values;
}

std::vector<int> ParseStringListToStoredIntList(const BalancingRow& row, std::string_view name) {
    return ParseStringListToIntList(row, name);
}

// For a value of 15 these give "+15%", or "%+15" in Arabic.
std::string GetPlusString() { return IsArabic() ? "%+{0}" : "+{0}%"; }
std::string GetMinusString() { return IsArabic() ? "%-{0}" : "-{0}%"; }
std::string GetQuestionMark() { return IsArabic() ? "\u061F" : "?"; }

// Converts whatever the language, so the caller decides when to use it. Bytes of multi-byte UTF-8
// characters lie outside '0' to '9' and pass through intact.
std::string GetTranslatedNumber(std::string_view value) {
    std::string out;
    // Each digit grows from one byte to two, so twice the input length always suffices.
    out.reserve(value.size() * 2);
    for (char c : value) {
        if (c >= '0' && c <= '9') {
            // U+06F0 + d in UTF-8: 0xDB, 0xB0 + d.
            out += static_cast<char>(0xDB);
            out += static_cast<char>(0xB0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<engine::Sprite> LoadSpriteFromResources(std::string_view path) {
    const engine::Sprite* found = engine::SpriteLibrary::Find(path);
    if (!found || !found->pixels || found->width() <= 0 || found->height() <= 0) {
        engine::Log::Error("Failed to create sprite " + std::string(path));
        return std::nullopt;
    }
    // Works on a copy, so the centred pivot does not change the library's own sprite.
    engine::Sprite sprite = *found;
    sprite.pivot = {0.5f, 0.5f};
    return sprite;
}

std::vector<engine::GameObject*> GetEventSystemRaycastResults() {
    return engine::EventSystem::RaycastAll(engine::Input::mousePosition());
}

bool IsPointerOverUIElement(const std::vector<engine::GameObject*>& hits) {
    const int uiLayer = engine::Layers::NameToLayer("UI");
    for (const engine::GameObject* hit : hits) {
        if (hit && hit->layer() == uiLayer) return true;
    }
    return false;
}

bool IsPointerOverUIElement() { return IsPointerOverUIElement(GetEventSystemRaycastResults()); }

bool IsPointerOverObject() {
    // The layer test counts even while merely hovering; the second test adds to it only while the
    // button is held.
    if (IsPointerOverUIElement()) return true;
    // The mouse is the one touch: while it is pressed, ask the interface about that finger.
    return engine::Input::GetMouseButton(0) && engine::EventSystem::IsPointerOverGameObject();
}

bool IsLowLevelDevice() {
    // Both sides are in megabytes, and a device exactly at the limit is not low-end.
    return platform::Device::SystemMemoryMB() < RemoteConfigValues::Instance().LowLevelDeviceRAMLimit;
}

}  // namespace game::HelperMethods
