/*
 * Answers questions about the machine and this installation from the environment, the system and
 * the preference store, falling back to a default where a source gives nothing usable. The
 * identifier is made once and then read back from the store, and the group separator is cached for
 * the process, each under its own mutex. Memory and locale are looked up again on each call.
 */
#include "platform/device/Device.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>

#include <openssl/rand.h>

#include "engine/core/Log.h"
#include "platform/storage/Preferences.h"

namespace platform {
namespace {

// -1 means no override. Zero and above are returned as they are, so a test can also imitate
// unknown memory with 0.
std::atomic<int> gMemoryOverride{-1};
// Held from reading the stored identifier until the new one is saved; otherwise two threads on a
// first start could each make one and return different values.
std::mutex gIdentifierMutex;

std::mutex gSeparatorMutex;
std::optional<std::string> gSeparator;  // read once; a test may set it

// Sixteen random bytes written as 32 lower-case hex digits, which is exactly the form
// ValidIdentifier accepts.
std::string NewIdentifier() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // Not secret, only unique: fall back on the standard library's source.
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        // High half first: the byte 0x3f becomes "3f".
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

// An empty, shortened or upper-case value fails, so a missing or damaged entry in the store is
// replaced by a new identifier.
bool ValidIdentifier(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

struct LanguageCode {
    const char* code;
    SystemLanguage language;
};

// Chinese is absent because ParseLocale picks among its three values by region before it searches
// this table. Codes are compared exactly, so they must be lower case here.
constexpr LanguageCode kCodes[] = {
    {"ar", SystemLanguage::Arabic},    {"cs", SystemLanguage::Czech},      {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},     {"en", SystemLanguage::English},    {"es", SystemLanguage::Spanish},
    {"fa", SystemLanguage::Persian},   {"fr", SystemLanguage::French},     {"he", SystemLanguage::Hebrew},
    {"hi", SystemLanguage::Hindi},     {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"pl", SystemLanguage::Polish},    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},   {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian}, {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// There is no default label, so a compiler can warn about an enumerator without a case. The return
// after the switch covers values outside the enumeration.
const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Czech:
            return "Czech";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Greek:
            return "Greek";
        case SystemLanguage::Hebrew:
            return "Hebrew";
        case SystemLanguage::Hindi:
            return "Hindi";
        case SystemLanguage::Hungarian:
            return "Hungarian";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Persian:
            return "Persian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Romanian:
            return "Romanian";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
    }
    return "Unknown";
}

std::string Device::ApplicationVersion() {
    return ASHROAD_VERSION;
}

std::string Device::UniqueIdentifier(Preferences& preferences) {
    std::lock_guard lock(gIdentifierMutex);
    auto id = preferences.GetString(kIdentifierKey);
    if (ValidIdentifier(id)) return id;
    id = NewIdentifier();
    preferences.SetString(kIdentifierKey, id);
    // A failed save is only logged and the new identifier is still returned. If it never reaches
    // the disk, the next start makes another.
    if (!preferences.Save()) engine::Log::Warning("The device identifier could not be saved yet");
    return id;
}

std::string Device::UniqueIdentifier() {
    return UniqueIdentifier(Preferences::Shared());
}

int Device::SystemMemoryMB() {
    if (int fixed = gMemoryOverride; fixed >= 0) return fixed;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // Multiplied in 64 bits, since the byte count overflows 32: 4194304 pages of 4096 bytes
        // are 17179869184 bytes, giving 16384.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
    }
    std::ifstream meminfo("/proc/meminfo");
    std::string label;
    long long kilobytes = 0;
    // Used when sysconf gives no answer. Each pass reads a label and a number: "MemTotal: 16384000
    // kB" gives 16384000 / 1024 = 16000.
    while (meminfo >> label >> kilobytes) {
        if (label == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        // Skips the unit and the rest of the line, so the next read starts at a label.
        meminfo.ignore(256, '\n');
    }
    return 0;
}

DeviceLocale Device::ParseLocale(std::string_view name) {
    DeviceLocale locale;
    // Drop the codeset and the modifier: "pt_BR.UTF-8@euro" -> "pt_BR".
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    // The name is also empty here when it held nothing but a codeset, as in ".UTF-8".
    if (name.empty() || name == "C" || name == "POSIX") {
        locale.language = SystemLanguage::English;
        locale.languageCode = "en";
        return locale;
    }
    // Either separator is accepted, so "pt_BR" and "pt-BR" both give "pt" and "BR". Without one,
    // the whole name is the code and the region stays empty.
    const auto split = name.find_first_of("_-");
    std::string code(name.substr(0, split));
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 0x7F can be. The region keeps its case, and the comparisons
    // below are exact.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    locale.languageCode = code;
    if (split != std::string_view::npos) locale.region = std::string(name.substr(split + 1));

    if (code == "zh") {
        const auto& r = locale.region;
        if (r == "TW" || r == "HK" || r == "MO" || r == "Hant") {
            locale.language = SystemLanguage::ChineseTraditional;
        } else if (r == "CN" || r == "SG" || r == "Hans") {
            locale.language = SystemLanguage::ChineseSimplified;
        } else {
            // A bare "zh", or a region that settles neither script, stays plain Chinese.
            locale.language = SystemLanguage::Chinese;
        }
        return locale;
    }
    // A code that is not in the table leaves the language Unknown, but languageCode is already
    // set, so callers can still recognise "fil".
    for (const auto& entry : kCodes) {
        if (code == entry.code) {
            locale.language = entry.language;
            break;
        }
    }
    return locale;
}

DeviceLocale Device::Locale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset. The first non-empty one decides, even
        // if its language turns out to be Unknown.
        if (const char* value = std::getenv(variable); value && *value) return ParseLocale(value);
    }
    return ParseLocale("C");
}

void Device::SetMemoryForTests(std::optional<int> megabytes) {
    gMemoryOverride = megabytes.value_or(-1);
}

// The name goes to the system whole, codeset included, because the codeset decides which bytes the
// separator is made of.
std::string Device::NumberGroupSeparatorOf(const std::string& localeName) {
    static const std::string kInvariant = ",";
    if (localeName.empty() || localeName == "C" || localeName == "POSIX") return kInvariant;
    // A locale of its own, so the process's locale (and every stream's) stays as it is.
    locale_t numeric = newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
    // newlocale returns null for a locale that is not installed.
    if (numeric == static_cast<locale_t>(0)) return kInvariant;
    const char* separator = nl_langinfo_l(THOUSEP, numeric);
    // Copied into a string before freelocale, because the pointer refers to the locale's own data.
    // The separator can be several bytes long, as a no-break space is in UTF-8.
    std::string answer = separator != nullptr && *separator != '\0' ? std::string(separator) : kInvariant;
    freelocale(numeric);
    return answer;
}

std::string Device::NumberGroupSeparator() {
    // Held over the first lookup, so the cache is filled once. Later changes to the environment go
    // unnoticed until the cache is cleared.
    std::lock_guard lock(gSeparatorMutex);
    if (!gSeparator) {
        std::string name;
        for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            if (const char* value = std::getenv(variable); value && *value) {
                name = value;
                break;
            }
        }
        // With no variable set the name is empty, which gives ",".
        gSeparator = NumberGroupSeparatorOf(name);
    }
    return *gSeparator;
}

void Device::SetNumberGroupSeparatorForTests(std::optional<std::string> separator) {
    std::lock_guard lock(gSeparatorMutex);
    // Passing nothing empties the cache, and the next call reads the environment again.
    gSeparator = std::move(separator);
}

}  // namespace platform
