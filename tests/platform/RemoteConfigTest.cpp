/*
 * Drives LocalRemoteConfig through its stages: defaults set in code, a timed fetch that reads a
 * JSON file, and an activation that makes the fetched values readable. The fixture's Advance moves
 * time by hand, so a fetch result has to be waited for by advancing past its delay. Each value
 * read reports its source (Static, Default or Remote), which lets the tests tell a fallback from a
 * fetched value even when the two are equal. The last test holds the shipped configuration against
 * the list of expected keys.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::AnswerMode;
using platform::FetchResult;
using platform::LocalRemoteConfig;
using platform::ValueSource;

class RemoteConfigTest : public PlatformTest {
protected:
    // The name is fixed, so each call replaces the file of the call before it.
    std::filesystem::path WriteConfig(const std::string& json) {
        auto file = Dir() / "remote_config.json";
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(file) << json;
        return file;
    }

    // Points the service at a file, with a one-second fetch.
    void UseFile(LocalRemoteConfig& config, const std::filesystem::path& file) {
        // Starting from the current control keeps its other settings, such as the fetch mode.
        auto control = config.Control();
        control.file = file;
        control.fetch.delaySeconds = 1.0;
        config.SetControl(control);
    }

    // Returns no value when the callback did not run during the step. The callback writes to a
    // local variable, so the answer has to come within this one second. UseFile sets a matching
    // delay, and a test that does not call it has to set the delay itself.
    std::optional<FetchResult> Fetch(LocalRemoteConfig& config) {
        std::optional<FetchResult> result;
        config.FetchAsync([&](const FetchResult& r) { result = r; });
        Advance(1.0);
        return result;
    }

    void Activate(LocalRemoteConfig& config) {
        config.Activate(nullptr);
        // A zero step lets due work run without adding time.
        Advance(0.0);
    }
};

TEST_F(RemoteConfigTest, DefaultsAnswerBeforeAnyFetch) {
    LocalRemoteConfig config;
    // The values are spelled with exact types because bare literals would be a const char* and an
    // int.
    config.SetDefaults({{"config_test", std::string("LOCAL")},
                        {"UseInAppReview", true},
                        {"ChanceForPrimaryNetwork", int64_t{75}}});

    auto text = config.GetString("config_test");
    EXPECT_EQ(text.value, "LOCAL");
    EXPECT_EQ(text.source, ValueSource::Default);
    EXPECT_TRUE(config.GetBool("UseInAppReview").value);
    EXPECT_EQ(config.GetLong("ChanceForPrimaryNetwork").value, 75);

    // A key nobody set reads as the static value, which callers can tell from a present one.
    auto missing = config.GetString("AllowedVersionsAndroid");
    EXPECT_EQ(missing.value, "");
    EXPECT_EQ(missing.source, ValueSource::Static);
    EXPECT_EQ(config.GetLong("Absent").value, 0);
    // False also stands for "never fetched", not only for a fetch that failed.
    EXPECT_FALSE(config.LastFetchSucceeded());
    // The keys come sorted by byte value, capitals before small letters, and reading the two
    // absent keys above has not added them.
    EXPECT_EQ(config.Keys(),
              (std::vector<std::string>{"ChanceForPrimaryNetwork", "UseInAppReview", "config_test"}));
}

TEST_F(RemoteConfigTest, FetchedValuesTakeEffectOnlyWhenActivated) {
    LocalRemoteConfig config;
    config.SetDefaults({{"config_test", std::string("LOCAL")}});
    UseFile(config, WriteConfig(R"({"AllowedVersionsAndroid": "0.1.0;0.2.0", "DisablePvP": true,
                                    "LowLevelDeviceRAMLimit": 3000, "PvPMaxHealthIncrease_3002": 2.5})"));

    std::optional<FetchResult> result;
    config.FetchAsync([&](const FetchResult& r) { result = r; });
    // 0.9 seconds is short of the one-second delay, and the next 0.1 reaches it.
    Advance(0.9);
    EXPECT_FALSE(result.has_value());
    Advance(0.1);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->completed);
    EXPECT_TRUE(result->succeeded);
    EXPECT_TRUE(config.LastFetchSucceeded());
    // The fetch has succeeded, but its values stay hidden until they are activated, so the key
    // still has no value.
    EXPECT_EQ(config.GetString("AllowedVersionsAndroid").source, ValueSource::Static);

    std::optional<bool> changed;
    config.Activate([&](bool c) { changed = c; });
    Advance(0.0);
    // An empty optional is unequal to true, so this also proves that the callback ran.
    EXPECT_EQ(changed, true);
    auto versions = config.GetString("AllowedVersionsAndroid");
    EXPECT_EQ(versions.value, "0.1.0;0.2.0");
    EXPECT_EQ(versions.source, ValueSource::Remote);
    EXPECT_TRUE(config.GetBool("DisablePvP").value);
    EXPECT_EQ(config.GetLong("LowLevelDeviceRAMLimit").value, 3000);
    EXPECT_DOUBLE_EQ(config.GetDouble("PvPMaxHealthIncrease_3002").value, 2.5);
    // The file does not name this key, so activation leaves the default in force.
    EXPECT_EQ(config.GetString("config_test").value, "LOCAL");
    // One default and four fetched keys: Keys joins both sets.
    EXPECT_EQ(config.Keys().size(), 5u);

    // Activating again without a new fetch changes nothing.
    config.Activate([&](bool c) { changed = c; });
    Advance(0.0);
    // The variable still held true from the first activation, so false can only come from the
    // second callback.
    EXPECT_EQ(changed, false);
}

TEST_F(RemoteConfigTest, MissingOrBrokenFileIsAFailedFetch) {
    LocalRemoteConfig config;
    for (const auto& file : {Dir() / "absent.json", WriteConfig("{\"cut\": "), WriteConfig("[1, 2]")}) {
        UseFile(config, file);
        auto result = Fetch(config);
        ASSERT_TRUE(result.has_value()) << file;
        // A failed fetch still counts as completed: completed says that an answer came, succeeded
        // that it brought usable values.
        EXPECT_TRUE(result->completed);
        EXPECT_FALSE(result->succeeded) << file;
        EXPECT_FALSE(result->error.empty());
        EXPECT_FALSE(config.LastFetchSucceeded());
    }
}

// A value nested far deeper than any configuration would crash every later comparison and copy:
// it is refused as damaged and the previous values stay.
TEST_F(RemoteConfigTest, AConfigurationNestedTooDeepIsRefused) {
    LocalRemoteConfig config;
    UseFile(config, WriteConfig(R"({"DisablePvP": true})"));
    ASSERT_TRUE(Fetch(config)->succeeded);
    Activate(config);

    const int depth = 200000;
    // The brackets balance, so this is valid JSON and only the depth can get it refused.
    // DisablePvP is flipped to false so that a partly accepted file would show in the last read.
    UseFile(config, WriteConfig("{\"DisablePvP\": false, \"Deep\": " + std::string(depth, '[') +
                                std::string(depth, ']') + "}"));
    engine::LogCapture log;
    auto result = Fetch(config);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->succeeded);
    EXPECT_NE(result->error.find("nested deeper"), std::string::npos) << result->error;
    // Activating after a refused fetch must find nothing new to apply.
    Activate(config);
    EXPECT_TRUE(config.GetBool("DisablePvP").value);

    // Nesting the game's own values use still reads.
    UseFile(config, WriteConfig(R"({"Boosts": [[{"a": [1]}]]})"));
    // The innermost array lies four levels below the top object.
    EXPECT_TRUE(Fetch(config)->succeeded);
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheActiveValues) {
    LocalRemoteConfig config;
    UseFile(config, WriteConfig(R"({"DisablePvP": true})"));
    ASSERT_TRUE(Fetch(config)->succeeded);
    Activate(config);

    // The file stays valid, so the failure below comes from the mode alone.
    auto control = config.Control();
    control.fetch.mode = AnswerMode::Fail;
    config.SetControl(control);
    EXPECT_FALSE(Fetch(config)->succeeded);
    Activate(config);
    EXPECT_TRUE(config.GetBool("DisablePvP").value);

    control.fetch.mode = AnswerMode::NeverAnswer;
    config.SetControl(control);
    // No value means that neither success nor failure was reported, so callers cannot count on an
    // answer.
    EXPECT_FALSE(Fetch(config).has_value());
}

TEST_F(RemoteConfigTest, ValuesOfTheWrongTypeReadAsTheDefault) {
    LocalRemoteConfig config;
    config.SetDefaults({{"UseInAppReview", true}, {"ShowIAPScreenEveryXFight", int64_t{8}}});
    // The file mixes text that can be converted to the requested type with text that cannot. Only
    // the second kind may fall back.
    UseFile(config, WriteConfig(R"({"UseInAppReview": "maybe", "ShowIAPScreenEveryXFight": "eight",
                                    "DisableCampAd": "true", "DayForBetaThankYou": "325",
                                    "Ratio": "0.5", "Big": 1.5})"));
    ASSERT_TRUE(Fetch(config)->succeeded);
    Activate(config);

    struct BoolCase {
        const char* key;
        bool value;
        ValueSource source;
    };
    // "maybe" is no bool, so the default true answers. The text "true" converts and counts as
    // Remote. 1.5 is no bool either and has no default, so it reads as the static false.
    for (const auto& c : {BoolCase{"UseInAppReview", true, ValueSource::Default},
                          BoolCase{"DisableCampAd", true, ValueSource::Remote},
                          BoolCase{"Big", false, ValueSource::Static}}) {
        auto v = config.GetBool(c.key);
        EXPECT_EQ(v.value, c.value) << c.key;
        EXPECT_EQ(v.source, c.source) << c.key;
    }
    EXPECT_EQ(config.GetLong("ShowIAPScreenEveryXFight").value, 8);
    EXPECT_EQ(config.GetLong("ShowIAPScreenEveryXFight").source, ValueSource::Default);
    EXPECT_EQ(config.GetLong("DayForBetaThankYou").value, 325);    // a number written as text
    EXPECT_EQ(config.GetLong("Big").source, ValueSource::Static);  // not a whole number
    EXPECT_DOUBLE_EQ(config.GetDouble("Ratio").value, 0.5);
    // The other direction works too: a number read as text gives its written form.
    EXPECT_EQ(config.GetString("Big").value, "1.5");
}

TEST_F(RemoteConfigTest, ShippedValuesCoverEveryKeyAndAdmitThisBuild) {
    LocalRemoteConfig config;
    // The file setting is left alone, so the fetch reads the shipped values. Only the delay
    // changes, to fit the one-second step in Fetch.
    auto control = config.Control();
    control.fetch.delaySeconds = 1.0;
    config.SetControl(control);
    ASSERT_TRUE(Fetch(config)->succeeded);
    Activate(config);

    for (const char* key :
         {"DisablePvPPunishment", "DisablePositivePvPPunishment", "DisableShowChestIfCanBeOpened",
          "AllowStorePlusButtonsFromStart", "DebugPvPChest", "DisablePrimaryNetwork",
          "DisableSecondaryNetwork", "DisablePvP", "MakeFirstLevelEasier", "UseInAppReview", "DisableCampAd",
          "AllowAllIAPSAttAllTimeiOS"}) {
        // Only the source is checked, so shipped values may change freely. No defaults are set
        // here, so a key dropped from the configuration would read as Static and fail.
        EXPECT_EQ(config.GetBool(key).source, ValueSource::Remote) << key;
    }
    for (const char* key : {"ChanceForPrimaryNetwork", "ShowIAPScreenEveryXFight", "DayForBetaThankYou",
                            "LowLevelDeviceRAMLimit"}) {
        EXPECT_EQ(config.GetLong(key).source, ValueSource::Remote) << key;
    }
    for (const char* key : {"BetaThankYouPopUpActiveIn", "AllowedVersionsAndroid", "AllowedVersionsiOS",
                            "LanguageToShowForceEnglishFor"}) {
        EXPECT_EQ(config.GetString(key).source, ValueSource::Remote) << key;
    }
    // Eight levels with three keys each. The health key has an underscore before the level and the
    // two damage keys have none.
    for (int level = 3000; level <= 3007; ++level) {
        const auto id = std::to_string(level);
        EXPECT_EQ(config.GetDouble("PvPMaxHealthIncrease_" + id).source, ValueSource::Remote) << level;
        EXPECT_EQ(config.GetLong("PvPMinDamageIncrease" + id).source, ValueSource::Remote) << level;
        EXPECT_EQ(config.GetLong("PvPMaxDamageIncrease" + id).source, ValueSource::Remote) << level;
    }
    // 12 bool, 4 integer and 4 text keys make 20, and the levels add 24, so 44 in all. A newly
    // shipped key fails here until it is counted.
    EXPECT_EQ(config.Keys().size(), 20u + 3u * 8u);

    // The version gate splits at ";" and compares exactly.
    std::vector<std::string> allowed;
    std::stringstream list(config.GetString("AllowedVersionsAndroid").value);
    for (std::string entry; std::getline(list, entry, ';');) allowed.push_back(entry);
    // Raising the build's version therefore means adding it to the shipped Android list as well.
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), std::string(ASHROAD_VERSION)), allowed.end());
}

}  // namespace
}  // namespace platformtest
