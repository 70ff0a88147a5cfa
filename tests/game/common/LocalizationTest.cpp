/*
 * Checks how the game picks, stores and switches its language, and which texts it answers with.
 * Choosing a language goes through the manager, which passes it on to the shared translation
 * tables, writes its name to the preferences and calls the listeners. The tests look at each of
 * these places, then load the stored name back. A text missing in the chosen language comes from
 * the English table, and only a key missing there too is an error. The last suite maps device
 * locale strings to a proposed language.
 */
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/LocalizationManager.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "platform/translation/TextFixes.h"
#include "platform/translation/Translations.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

using game::LanguageGame;
using game::LocalizationManager;
using platform::SystemLanguage;

class Localization : public foundationtest::FoundationTest {
protected:
    static LocalizationManager& Manager() { return LocalizationManager::Instance(); }
    static platform::Preferences& Prefs() { return platform::Preferences::Shared(); }
};

TEST_F(Localization, AKeyMissingEverywhereIsLoggedWithTheLanguage) {
    // Set before the capture starts, so only messages from the lookup are counted. The logged line
    // ends with this language's name.
    Manager().SetLanguage(LanguageGame::Greek);
    engine::LogCapture log;
    EXPECT_EQ(Manager().GetTranslation("No.Such.Key"), "ERROR TRANSLATION");
    EXPECT_EQ(log.Count("Failed to get translation for: No.Such.Key Greek", engine::LogLevel::Error), 1);
}

TEST_F(Localization, AKeyTheLanguageLacksAnswersInEnglish) {
    Manager().SetLanguage(LanguageGame::Greek);
    engine::LogCapture log;
    EXPECT_EQ(Manager().GetNoInternetAvailable(), "No internet connection.");
    // Falling back to English is normal and must not be logged as a failure.
    EXPECT_EQ(log.Count("Failed to get translation"), 0);
}

TEST_F(Localization, SetLanguageStoresSwitchesTablesAndTellsListeners) {
    // Declared before the subscription because the listener holds a reference to it and must not
    // outlive it.
    int calls = 0;
    // The returned subscription has to be kept, since dropping it ends the listening.
    auto subscription = Manager().AddListener([&calls] { ++calls; });

    Manager().SetLanguage(LanguageGame::Hindi);
    EXPECT_EQ(Manager().ChoosenLanguage, LanguageGame::Hindi);
    EXPECT_EQ(platform::Translations::Shared().CurrentLanguage(), "Hindi");
    EXPECT_TRUE(platform::Translations::Shared().DevanagariFix());
    EXPECT_EQ(Prefs().GetString("PreferedLanguage"), "Hindi");
    EXPECT_EQ(calls, 1);

    Manager().SetLanguage(LanguageGame::SimplifiedChinese);
    EXPECT_FALSE(platform::Translations::Shared().DevanagariFix());
    EXPECT_EQ(platform::Translations::Shared().CurrentLanguage(), "SimplifiedChinese");
    EXPECT_EQ(calls, 2);

    // A dropped subscription is never called again.
    Manager().RemoveListener(subscription);
    Manager().SetLanguage(LanguageGame::English);
    EXPECT_EQ(calls, 2);
    {
        // This subscription ends with the block. French adds 10 to the 2 calls so far and German
        // adds nothing, which gives 12.
        auto scoped = Manager().AddListener([&calls] { calls += 10; });
        Manager().SetLanguage(LanguageGame::French);
    }
    Manager().SetLanguage(LanguageGame::German);
    EXPECT_EQ(calls, 12);
    EXPECT_EQ(Manager().ListenerCount(), 0u);
}

TEST_F(Localization, EveryLanguageCanBeChosenAndStoredByItsName) {
    for (LanguageGame language : engine::EnumValues<LanguageGame>()) {
        Manager().SetLanguage(language);
        EXPECT_EQ(platform::Translations::Shared().CurrentLanguage(), engine::EnumName(language));
        // Overwrites only the field, not the stored name, so the load below has to bring the
        // language back from the preferences.
        Manager().ChoosenLanguage = LanguageGame::English;
        Manager().LoadPickedLoanguage();
        EXPECT_EQ(Manager().ChoosenLanguage, language);
        // Only English texts ship: every other language falls back to them.
        EXPECT_NE(Manager().GetTranslation("Item.Rarity.Epic"), "ERROR TRANSLATION") << language;
    }
    // Adding a language means changing this number, and also the value 24 that a later test uses
    // as the first one out of range.
    EXPECT_EQ(engine::EnumCount<LanguageGame>(), 24u);
}

TEST_F(Localization, StoredChoiceIsAppliedAndAnUnknownOneFallsBackToEnglish) {
    EXPECT_FALSE(Manager().HasPickedLanguageAtStartup());
    Prefs().SetString("PreferedLanguage", "German");
    EXPECT_TRUE(Manager().HasPickedLanguageAtStartup());
    Manager().LoadPickedLoanguage();
    EXPECT_EQ(Manager().ChoosenLanguage, LanguageGame::German);

    // German is active at this point, so ending up in English proves the fallback and not a
    // language that was simply left alone.
    Prefs().SetString("PreferedLanguage", "Klingon");
    engine::LogCapture log;
    Manager().LoadPickedLoanguage();
    EXPECT_EQ(log.Count("Failed to load picked language", engine::LogLevel::Error), 1);
    EXPECT_EQ(Manager().ChoosenLanguage, LanguageGame::English);
    EXPECT_EQ(platform::Translations::Shared().CurrentLanguage(), "English");
    // The unknown name is also replaced in the preferences, so the next load does not fail on it
    // again.
    EXPECT_EQ(Prefs().GetString("PreferedLanguage"), "English");
}

TEST_F(Localization, BuiltInTextsForEveryLanguage) {
    for (LanguageGame language : engine::EnumValues<LanguageGame>()) {
        EXPECT_FALSE(LocalizationManager::GetTranslatedLanguageName(language).empty()) << language;
        EXPECT_FALSE(LocalizationManager::GetChooseLanguageString(language).empty()) << language;
        EXPECT_FALSE(LocalizationManager::GetBetaString(language).empty()) << language;
    }
    EXPECT_EQ(LocalizationManager::GetChooseLanguageString(LanguageGame::Malay), "Pilih Bahasa");
    EXPECT_EQ(LocalizationManager::GetChooseLanguageString(LanguageGame::Indonesian), "Pilih Bahasa");
    EXPECT_EQ(LocalizationManager::GetTranslatedLanguageName(LanguageGame::French), "Français");
    EXPECT_EQ(LocalizationManager::GetBetaString(LanguageGame::SimplifiedChinese), "(测试版)");
    // The names come back already prepared for display, so the expected value has to go through
    // the same text fix.
    EXPECT_EQ(LocalizationManager::GetTranslatedLanguageName(LanguageGame::Hindi),
              platform::textfixes::Devanagari("हिंदी भाषा"));
    EXPECT_EQ(LocalizationManager::GetTranslatedLanguageName(LanguageGame::Arabic),
              platform::textfixes::RightToLeft("العربية"));
    // Without this check the one above would also pass if the right-to-left fix changed nothing.
    EXPECT_NE(LocalizationManager::GetTranslatedLanguageName(LanguageGame::Arabic), "العربية");
    // Values outside the enum, here one past the end and one before the start, answer empty text.
    EXPECT_EQ(LocalizationManager::GetTranslatedLanguageName(static_cast<LanguageGame>(24)), "");
    EXPECT_EQ(LocalizationManager::GetBetaString(static_cast<LanguageGame>(-1)), "");
}

struct MappingCase {
    const char* locale;
    LanguageGame expected;
};

class LanguageMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LanguageMapping, DeviceLocaleProposesAGameLanguage) {
    // The raw string goes through the device's parser first, so each case covers both the
    // splitting and the mapping.
    const auto locale = platform::Device::ParseLocale(GetParam().locale);
    EXPECT_EQ(LocalizationManager::GetLanguageGameFromLocale(locale), GetParam().expected) << GetParam().locale;
}

// Chinese needs more than the language code: CN or Hans selects Simplified Chinese, while TW or a
// bare zh gives English. Three-letter codes such as fil and msa are understood, an encoding suffix
// is ignored, and languages the game does not have end up as English.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageMapping,
    ::testing::Values(MappingCase{"ar_EG.UTF-8", LanguageGame::Arabic}, MappingCase{"cs_CZ", LanguageGame::Czech},
                      MappingCase{"fr_FR", LanguageGame::French}, MappingCase{"de_DE", LanguageGame::German},
                      MappingCase{"el_GR", LanguageGame::Greek}, MappingCase{"hi_IN", LanguageGame::Hindi},
                      MappingCase{"hu_HU", LanguageGame::Hungarian}, MappingCase{"id_ID", LanguageGame::Indonesian},
                      MappingCase{"it_IT", LanguageGame::Italian}, MappingCase{"ja_JP", LanguageGame::Japanese},
                      MappingCase{"ko_KR", LanguageGame::Korean}, MappingCase{"pl_PL", LanguageGame::Polish},
                      MappingCase{"pt_BR", LanguageGame::Portuguese}, MappingCase{"ro_RO", LanguageGame::Romanian},
                      MappingCase{"ru_RU", LanguageGame::Russian}, MappingCase{"es_ES", LanguageGame::Spanish},
                      MappingCase{"th_TH", LanguageGame::Thai}, MappingCase{"tr_TR", LanguageGame::Turkish},
                      MappingCase{"uk_UA", LanguageGame::Ukrainian}, MappingCase{"vi_VN", LanguageGame::Vietnamese},
                      MappingCase{"zh_CN", LanguageGame::SimplifiedChinese},
                      MappingCase{"zh_Hans", LanguageGame::SimplifiedChinese},
                      MappingCase{"zh_TW", LanguageGame::English}, MappingCase{"zh", LanguageGame::English},
                      MappingCase{"fil_PH.UTF-8", LanguageGame::Filipino}, MappingCase{"ms_MY", LanguageGame::Malay},
                      MappingCase{"msa", LanguageGame::Malay}, MappingCase{"en_US", LanguageGame::English},
                      MappingCase{"he_IL", LanguageGame::English}, MappingCase{"fa_IR", LanguageGame::English},
                      MappingCase{"sw_KE", LanguageGame::English}, MappingCase{"C", LanguageGame::English}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so ar_EG.UTF-8 becomes
        // ar_EG_UTF_8. The results must stay distinct, so two locales that differ only in
        // punctuation would clash.
        std::string name = info.param.locale;
        for (char& c : name) {
            // The cast matters because isalnum is undefined for negative values, which a plain
            // char can have.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace
