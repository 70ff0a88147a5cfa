/*
 * Keeps three things in step when the language changes: the translation tables, the public
 * ChoosenLanguage field and the stored preference. SetLanguage is the path for this, and
 * LoadPickedLoanguage goes through it too, so a restored choice has the same effects as a new one.
 * GetTranslation then reads from the tables, while the static helpers read a built-in table and
 * work before any of that has run. The locale helpers only propose a language from the device and
 * apply nothing.
 */
#include "game/common/LocalizationManager.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/translation/TextFixes.h"
#include "platform/translation/Translations.h"

namespace game {
namespace {

// One row of the built-in table. The views point at string literals, so they stay valid for the
// whole run and rows are cheap to hold.
struct BuiltInTexts {
    LanguageGame language;
    // The language's name as its own speakers write it, such as "Deutsch" for German.
    std::string_view name;
    std::string_view choose;
    std::string_view beta;
};

// Shown before any language is chosen, so they cannot come from the tables.
constexpr std::array<BuiltInTexts, 24> kBuiltIn{{
    {LanguageGame::English, "English", "Choose Language", "(Beta)"},
    {LanguageGame::Arabic, "العربية", "اختر اللغة", "بيتا"},
    {LanguageGame::Czech, "Čeština", "Vyberte jazyk", "(Beta)"},
    {LanguageGame::Filipino, "Filipino", "Piliin ang Wika", "(Beta)"},
    {LanguageGame::French, "Français", "Choisir la langue", "(Bêta)"},
    {LanguageGame::German, "Deutsch", "Sprache wählen", "(Beta)"},
    {LanguageGame::Greek, "Ελληνικά", "Επιλέξτε γλώσσα", "(Βήτα)"},
    {LanguageGame::Hindi, "हिंदी भाषा", "भाषा चुनें", "(बीटा)"},
    {LanguageGame::Hungarian, "Magyar", "Válasszon nyelvet", "(Béta)"},
    {LanguageGame::Indonesian, "Bahasa Indonesia", "Pilih Bahasa", "(Beta)"},
    {LanguageGame::Italian, "Italiano", "Scegli la lingua", "(Beta)"},
    {LanguageGame::Japanese, "日本語", "言語を選択", "(ベータ)"},
    {LanguageGame::Korean, "한국어", "언어 선택", "(베타)"},
    {LanguageGame::Malay, "Bahasa Melayu", "Pilih Bahasa", "(Beta)"},
    {LanguageGame::Polish, "Polski", "Wybierz język", "(Beta)"},
    {LanguageGame::Portuguese, "Português", "Escolha o idioma", "(Beta)"},
    {LanguageGame::Romanian, "Română", "Alegeți limba", "(Beta)"},
    {LanguageGame::Russian, "Русский", "Выберите язык", "(Бета)"},
    {LanguageGame::SimplifiedChinese, "简体中文", "选择语言", "(测试版)"},
    {LanguageGame::Spanish, "Español", "Elige idioma", "(Beta)"},
    {LanguageGame::Thai, "ไทย", "เลือกภาษา", "(เบต้า)"},
    {LanguageGame::Turkish, "Türkçe", "Dil Seçin", "(Beta)"},
    {LanguageGame::Ukrainian, "Українська", "Виберіть мову", "(Бета)"},
    {LanguageGame::Vietnamese, "Tiếng Việt", "Chọn Ngôn ngữ", "(Beta)"},
}};

// Linear search by value, so the order of the rows does not matter. The pointer refers to the
// constant table and never expires. A language without a row answers null, which the callers turn
// into an empty string, so a new language needs a row here as well as an enumerator.
const BuiltInTexts* FindBuiltIn(LanguageGame language) {
    for (const auto& entry : kBuiltIn) {
        if (entry.language == language) return &entry;
    }
    return nullptr;
}

std::string FixRightToLeft(std::string_view text) { return platform::textfixes::RightToLeft(text); }

}  // namespace

// The lookup follows the tables' current language, not ChoosenLanguage, which only names the
// language in the log. Assigning that field directly would therefore not change the texts.
std::string LocalizationManager::GetTranslation(std::string_view key) const {
    platform::Translations::LookupOptions options;
    options.fixRightToLeft = true;
    options.maxLineLength = 0;
    auto text = platform::Translations::Shared().TryGetTranslation(key, options);
    // An empty text counts as missing too, so a blank table cell shows up on screen and in the log
    // instead of as an empty label.
    if (!text || text->empty()) {
        engine::Log::Error("Failed to get translation for: " + std::string(key) + " " +
                           std::string(engine::EnumName(ChoosenLanguage)));
        return kMissingTranslation;
    }
    return *text;
}

// Does the full work even when the language is already the current one: it saves again and
// listeners run again.
void LocalizationManager::SetLanguage(LanguageGame language) {
    // The enumerator's name serves both as the tables' language name and as the stored value.
    // Renaming an enumerator makes older stored choices unreadable, and LoadPickedLoanguage then
    // falls back to English.
    const std::string name(engine::EnumName(language));
    auto& tables = platform::Translations::Shared();
    tables.SetCurrentLanguage(name);
    ChoosenLanguage = language;
    auto& preferences = platform::Preferences::Shared();
    preferences.SetString(CHOOSENLANGUAGEKEY, name);
    // The choice is rare and must survive a crash right after it.
    preferences.Save();
    // Has to come before the listeners run, because they may fetch texts at once and need the fix
    // to match the new language. Passing the comparison also switches the fix off when leaving
    // Hindi.
    tables.SetDevanagariFix(language == LanguageGame::Hindi);
    onChangeLanguage.Invoke();
}

// Tests only that the key exists, not that its name still parses. SetLanguage writes the key, so
// this also answers true once any language has been set, including the English fallback.
bool LocalizationManager::HasPickedLanguageAtStartup() const {
    return platform::Preferences::Shared().HasKey(CHOOSENLANGUAGEKEY);
}

void LocalizationManager::LoadPickedLoanguage() {
    const std::string stored = platform::Preferences::Shared().GetString(CHOOSENLANGUAGEKEY);
    auto language = engine::EnumParse<LanguageGame>(stored);
    if (!language) {
        engine::Log::Error("Failed to load picked language");
        // Going through SetLanguage overwrites the unreadable name with "English", so the next
        // start parses it without this error.
        SetLanguage(LanguageGame::English);
        return;
    }
    SetLanguage(*language);
}

// Listeners get no argument. They can read ChoosenLanguage or call GetTranslation, since both
// already reflect the new language when they run.
platform::Subscription LocalizationManager::AddListener(std::function<void()> listener) {
    return onChangeLanguage.Add(std::move(listener));
}

// The built-in texts bypass the tables and the fixes made there, so the script fixes are applied
// here by the language asked for, not by the current one. Hindi gets its fix even while the game
// runs in English.
std::string LocalizationManager::GetTranslatedLanguageName(LanguageGame language) {
    const auto* entry = FindBuiltIn(language);
    if (!entry) return {};
    if (language == LanguageGame::Arabic) return FixRightToLeft(entry->name);
    if (language == LanguageGame::Hindi) return platform::textfixes::Devanagari(entry->name);
    return std::string(entry->name);
}

std::string LocalizationManager::GetChooseLanguageString(LanguageGame language) {
    const auto* entry = FindBuiltIn(language);
    if (!entry) return {};
    if (language == LanguageGame::Arabic) return FixRightToLeft(entry->choose);
    return std::string(entry->choose);
}

std::string LocalizationManager::GetBetaString(LanguageGame language) {
    const auto* entry = FindBuiltIn(language);
    if (!entry) return {};
    if (language == LanguageGame::Arabic) return FixRightToLeft(entry->beta);
    return std::string(entry->beta);
}

platform::SystemLanguage LocalizationManager::GetSystemLanguage() { return platform::Device::Locale().language; }

LanguageGame LocalizationManager::GetLanguageGameFromSystemLanguage() {
    return GetLanguageGameFromLocale(platform::Device::Locale());
}

// Works on the locale passed in rather than the device's own, so any combination can be tried. The
// language value decides first, and the code is read only when no case matches.
LanguageGame LocalizationManager::GetLanguageGameFromLocale(const platform::DeviceLocale& locale) {
    using platform::SystemLanguage;
    switch (locale.language) {
        case SystemLanguage::Arabic: return LanguageGame::Arabic;
        case SystemLanguage::Czech: return LanguageGame::Czech;
        case SystemLanguage::French: return LanguageGame::French;
        case SystemLanguage::German: return LanguageGame::German;
        case SystemLanguage::Greek: return LanguageGame::Greek;
        case SystemLanguage::Hungarian: return LanguageGame::Hungarian;
        case SystemLanguage::Indonesian: return LanguageGame::Indonesian;
        case SystemLanguage::Italian: return LanguageGame::Italian;
        case SystemLanguage::Japanese: return LanguageGame::Japanese;
        case SystemLanguage::Korean: return LanguageGame::Korean;
        case SystemLanguage::Polish: return LanguageGame::Polish;
        case SystemLanguage::Portuguese: return LanguageGame::Portuguese;
        case SystemLanguage::Romanian: return LanguageGame::Romanian;
        case SystemLanguage::Russian: return LanguageGame::Russian;
        case SystemLanguage::Spanish: return LanguageGame::Spanish;
        case SystemLanguage::Thai: return LanguageGame::Thai;
        case SystemLanguage::Turkish: return LanguageGame::Turkish;
        case SystemLanguage::Ukrainian: return LanguageGame::Ukrainian;
        case SystemLanguage::Vietnamese: return LanguageGame::Vietnamese;
        case SystemLanguage::Hindi: return LanguageGame::Hindi;
        case SystemLanguage::ChineseSimplified: return LanguageGame::SimplifiedChinese;
        default: break;
    }
    // Filipino and Malay have no case above and are recognised by code alone. The comparison is
    // exact: an unmatched language with "msa" gives Malay, while one with "nl" ends at English.
    if (locale.languageCode == "fil") return LanguageGame::Filipino;
    if (locale.languageCode == "ms" || locale.languageCode == "msa") return LanguageGame::Malay;
    return LanguageGame::English;
}

// Leaves the stored preference alone and notifies nobody, so HasPickedLanguageAtStartup answers as
// before and labels already shown keep their text.
void LocalizationManager::ResetForTests() {
    ChoosenLanguage = LanguageGame::English;
    auto& tables = platform::Translations::Shared();
    tables.SetCurrentLanguage(platform::Translations::kFallbackLanguage);
    tables.SetDevanagariFix(false);
}

}  // namespace game
