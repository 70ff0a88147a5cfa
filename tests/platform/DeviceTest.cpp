/*
 * Checks what the game learns about its device: version, a lasting identifier, memory, language
 * and number format. Language and number format follow environment variables, so those tests
 * change the real environment, save the old values first and put them back at the end. Memory and
 * the group separator have test overrides, which are cleared with nullopt so that they do not
 * reach later tests.
 */
#include <locale.h>

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::Device;
using platform::SystemLanguage;

class DeviceTest : public PlatformTest {};

TEST_F(DeviceTest, VersionIsTheBuildVersion) {
    EXPECT_EQ(Device::ApplicationVersion(), "0.1.0");
}

TEST_F(DeviceTest, IdentifierIsMadeOnceAndKept) {
    std::string first;
    {
        // The scope ends before prefs.json is opened a second time, so the reloaded object has to
        // find the identifier in the file.
        platform::Preferences prefs(Dir() / "prefs.json");
        first = Device::UniqueIdentifier(prefs);
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(Device::UniqueIdentifier(prefs), first);
    }
    platform::Preferences reloaded(Dir() / "prefs.json");  // saved at once, no Save needed
    EXPECT_EQ(Device::UniqueIdentifier(reloaded), first);

    platform::Preferences otherInstall(Dir() / "other.json");
    EXPECT_NE(Device::UniqueIdentifier(otherInstall), first);
}

TEST_F(DeviceTest, MemoryIsReported) {
    EXPECT_GT(Device::SystemMemoryMB(), 64);
    Device::SetMemoryForTests(2048);
    EXPECT_EQ(Device::SystemMemoryMB(), 2048);
    Device::SetMemoryForTests(std::nullopt);
}

TEST_F(DeviceTest, LocaleNamesMapToLanguages) {
    struct Case {
        const char* name;
        SystemLanguage language;
        const char* code;
        const char* region;
    };
    // The part after the dot or @ is dropped. The region decides between the two Chinese scripts,
    // and a bare zh stays plain Chinese. A code that maps to Unknown is still kept, as fil is. The
    // language code is lowered but the region is left alone: EN_us gives en and us.
    const Case cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German, "de", "DE"},
        {"pt_BR", SystemLanguage::Portuguese, "pt", "BR"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh", "CN"},
        {"zh_TW", SystemLanguage::ChineseTraditional, "zh", "TW"},
        {"zh", SystemLanguage::Chinese, "zh", ""},
        {"fil_PH.UTF-8", SystemLanguage::Unknown, "fil", "PH"},
        {"ms_MY", SystemLanguage::Unknown, "ms", "MY"},
        {"sr_RS@latin", SystemLanguage::Unknown, "sr", "RS"},
        {"hi_IN", SystemLanguage::Hindi, "hi", "IN"},
        {"EN_us", SystemLanguage::English, "en", "us"},
        {"C", SystemLanguage::English, "en", ""},
        {"POSIX", SystemLanguage::English, "en", ""},
        {"C.UTF-8", SystemLanguage::English, "en", ""},
    };
    for (const auto& c : cases) {
        auto locale = Device::ParseLocale(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.languageCode, c.code) << c.name;
        EXPECT_EQ(locale.region, c.region) << c.name;
    }
}

TEST_F(DeviceTest, LocaleFollowsTheEnvironmentInOrder) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        // The value is copied because a later setenv may invalidate the pointer. An empty optional
        // records that the variable was not set, so it is unset again at the end rather than left
        // empty.
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // LC_ALL is set but empty, which counts as absent, so LC_MESSAGES decides.
    EXPECT_EQ(Device::Locale().language, SystemLanguage::French);
    ::setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::Locale().language, SystemLanguage::Japanese);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(Device::Locale().language, SystemLanguage::German);
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

TEST_F(DeviceTest, TheGroupSeparatorComesFromTheNumberLocale) {
    // The C locale, and a locale this system does not have, group as the invariant format does.
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"}) {
        EXPECT_EQ(Device::NumberGroupSeparatorOf(name), ",") << name;
    }
    // The system's own data where it has the locale.
    if (locale_t german = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", static_cast<locale_t>(0))) {
        // The handle just shows that the system has the locale; where it does not, this check is
        // skipped.
        freelocale(german);
        EXPECT_EQ(Device::NumberGroupSeparatorOf("de_DE.UTF-8"), ".");
    }
    // LC_ALL wins over LC_NUMERIC, which wins over LANG; the answer is read once.
    const char* names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    ::unsetenv("LC_ALL");
    ::setenv("LC_NUMERIC", "C", 1);
    ::setenv("LANG", "xx_NOWHERE.UTF-8", 1);
    // Clearing the override also has to drop an answer read earlier, so that the next call looks
    // at the variables set above.
    Device::SetNumberGroupSeparatorForTests(std::nullopt);
    EXPECT_EQ(Device::NumberGroupSeparator(), ",");
    Device::SetNumberGroupSeparatorForTests(".");
    EXPECT_EQ(Device::NumberGroupSeparator(), ".");
    Device::SetNumberGroupSeparatorForTests(std::nullopt);
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            ::setenv(names[i], saved[i]->c_str(), 1);
        } else {
            ::unsetenv(names[i]);
        }
    }
}

}  // namespace
}  // namespace platformtest
