/*
 * Looks up display texts by key and language, reading a language's JSON files on first use and
 * keeping the merged table. A lookup picks the language, tries its table, then the English one,
 * copies the text and passes the copy through the text fixes. One mutex per object guards the
 * tables, the current language and the Devanagari switch; file reading happens under it too, so a
 * first lookup holds up other threads. The shared instance has a separate lock for its creation
 * and reset.
 */
#include "platform/translation/Translations.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "platform/translation/TextFixes.h"

namespace platform {
namespace {

// English must stay first: the constructor and the fallback lookup both take entry 0. The views
// point at string literals, so copies of an entry stay valid.
const std::vector<LanguageInfo> kLanguages = {
    {"English", "en", false},
    {"Arabic", "ar", true},
    {"Czech", "cs", false},
    {"Filipino", "fil", false},
    {"French", "fr", false},
    {"German", "de", false},
    {"Greek", "el", false},
    {"Hindi", "hi", false},
    {"Hungarian", "hu", false},
    {"Indonesian", "id", false},
    {"Italian", "it", false},
    {"Japanese", "ja", false},
    {"Korean", "ko", false},
    {"Malay", "ms", false},
    {"Polish", "pl", false},
    {"Portuguese", "pt", false},
    {"Romanian", "ro", false},
    {"Russian", "ru", false},
    {"SimplifiedChinese", "zh-Hans", false},
    {"Spanish", "es", false},
    {"Thai", "th", false},
    {"Turkish", "tr", false},
    {"Ukrainian", "uk", false},
    {"Vietnamese", "vi", false},
    {"Persian", "fa", true},
    {"Hebrew", "he", true},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

struct SharedState {
    std::mutex mutex;
    std::unique_ptr<Translations> translations;
};

SharedState& SharedStore() {
    // Never deleted, so the mutex and the shared object still exist for code that runs while the
    // program exits.
    static SharedState* state = new SharedState();
    return *state;
}

}  // namespace

Translations::Translations(std::filesystem::path folder)
    : folder_(std::move(folder)), current_(kLanguages[0]) {}

Translations& Translations::Shared() {
    auto& s = SharedStore();
    std::lock_guard lock(s.mutex);
    if (!s.translations)
        s.translations = std::make_unique<Translations>(engine::Assets::Root() / "translations");
    return *s.translations;
}

void Translations::ResetSharedForTests() {
    auto& s = SharedStore();
    std::lock_guard lock(s.mutex);
    // References obtained from Shared earlier dangle after this, so no caller may still hold one.
    // The next call to Shared builds a new object with default settings.
    s.translations.reset();
}

const std::vector<LanguageInfo>& Translations::KnownLanguages() {
    return kLanguages;
}

std::optional<LanguageInfo> Translations::FindLanguage(std::string_view nameOrCode) {
    for (const auto& language : kLanguages) {
        // Names must match exactly while codes ignore case: "EN" and "zh-hans" are found,
        // "english" is not.
        if (language.name == nameOrCode || EqualsIgnoreCase(language.code, nameOrCode)) return language;
    }
    return std::nullopt;
}

bool Translations::SetCurrentLanguage(std::string_view nameOrCode) {
    auto language = FindLanguage(nameOrCode);
    if (!language) {
        engine::Log::Error("Unknown language: " + std::string(nameOrCode));
        return false;
    }
    std::lock_guard lock(mutex_);
    current_ = *language;
    return true;
}

std::string Translations::CurrentLanguage() const {
    std::lock_guard lock(mutex_);
    return std::string(current_.name);
}

void Translations::SetDevanagariFix(bool enabled) {
    std::lock_guard lock(mutex_);
    devanagariFix_ = enabled;
}

bool Translations::DevanagariFix() const {
    std::lock_guard lock(mutex_);
    return devanagariFix_;
}

// The caller must hold mutex_, which isn't recursive, so no lock is taken here. The returned
// reference survives the loading of other languages, because a std::map doesn't move its entries,
// but not a Reload.
const Translations::Table& Translations::TableFor(const LanguageInfo& language) const {
    auto found = tables_.find(language.code);
    if (found != tables_.end()) return found->second;

    Table table;
    const auto folder = folder_ / std::string(language.code);
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code a missing folder gives no entries instead of an exception. The empty
    // table is then stored as well, so files added later are seen only after Reload.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // File order decides which text wins a key that two files both hold.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            engine::Log::Error("Translation file is not a JSON object: " + file.string());
            continue;
        }
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                engine::Log::Warning("Translation is not a text: " + key + " in " + file.string());
                continue;
            }
            if (table.count(key))
                engine::Log::Warning("Translation key defined twice: " + key + " in " + file.string());
            // The later path wins: a key in both a.json and b.json ends with the text from b.json.
            table[key] = value.get<std::string>();
        }
    }
    return tables_.emplace(std::string(language.code), std::move(table)).first->second;
}

std::optional<std::string> Translations::TryGetTranslation(std::string_view key,
                                                           const LookupOptions& options) const {
    std::lock_guard lock(mutex_);
    LanguageInfo language = current_;
    if (!options.language.empty()) {
        auto asked = FindLanguage(options.language);
        if (!asked) {
            engine::Log::Error("Unknown language: " + std::string(options.language));
            return std::nullopt;
        }
        language = *asked;
    }
    const std::string* text = nullptr;
    const auto& table = TableFor(language);
    // An empty text counts as untranslated and leads on to English.
    if (auto it = table.find(key); it != table.end() && !it->second.empty()) text = &it->second;
    if (!text) {
        const auto& english = TableFor(kLanguages[0]);
        if (auto it = english.find(key); it != english.end() && !it->second.empty()) text = &it->second;
    }
    if (!text) return std::nullopt;

    // The copy is made while the lock is held, as text points into a table that Reload may clear
    // afterwards.
    std::string result = *text;
    // This goes by the language asked for, even if the text came from English; RightToLeft gives
    // back a text without right-to-left characters unchanged.
    if (options.fixRightToLeft && language.rightToLeft) {
        result = textfixes::RightToLeft(result, options.maxLineLength, options.keepDigitOrder);
    }
    if (devanagariFix_) result = textfixes::Devanagari(result);
    return result;
}

bool Translations::HasKey(std::string_view key, std::string_view language) const {
    std::lock_guard lock(mutex_);
    LanguageInfo info = current_;
    if (!language.empty()) {
        auto asked = FindLanguage(language);
        // Unlike TryGetTranslation, an unknown language isn't logged here.
        if (!asked) return false;
        info = *asked;
    }
    const auto& table = TableFor(info);
    auto it = table.find(key);
    return it != table.end() && !it->second.empty();
}

void Translations::Reload() {
    std::lock_guard lock(mutex_);
    // Only the tables go; the current language and the Devanagari switch stay as set.
    tables_.clear();
}

}  // namespace platform
