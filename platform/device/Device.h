#pragma once
// Facts about the device the game runs on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Preferences;

// The device's system language, as the locale names it. Languages the game does not tell apart
// (and Filipino and Malay, which the game recognises by their codes) read as Unknown.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    English,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

const char* SystemLanguageName(SystemLanguage language);

struct DeviceLocale {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string languageCode;  // lower case, as written in the locale: "en", "fil", "zh"
    std::string region;        // as written: "US", "TW", "Hans" (may be empty)
};

class Device {
public:
    static constexpr const char* kIdentifierKey = "DeviceUniqueIdentifier";

    // The build's version ("0.1.0").
    static std::string ApplicationVersion();

    // A random identifier made on first use and kept in the preference store (saved at once), so it
    // stays the same across starts of this installation.
    static std::string UniqueIdentifier(Preferences& preferences);
    static std::string UniqueIdentifier();  // with the shared preference store

    // Installed memory in megabytes (0 when unknown).
    static int SystemMemoryMB();

    // The locale of LC_ALL, else LC_MESSAGES, else LANG (English when none is set, or "C"/"POSIX").
    static DeviceLocale Locale();
    // Reads one locale name such as "pt_BR.UTF-8", "zh_TW", "sr@latin".
    static DeviceLocale ParseLocale(std::string_view name);

    // The thousands separator of the device's number format: the locale of LC_ALL, else
    // LC_NUMERIC, else LANG, as the system's locale data gives it. "," for the C locale, for a
    // locale without one and for a locale the system does not have. Read once per process.
    static std::string NumberGroupSeparator();
    // The same for one locale name ("de_DE.UTF-8").
    static std::string NumberGroupSeparatorOf(const std::string& localeName);

    // Tests: fixed answers instead of the machine's (nothing: the machine's again).
    static void SetMemoryForTests(std::optional<int> megabytes);
    static void SetNumberGroupSeparatorForTests(std::optional<std::string> separator);
};

}  // namespace platform
