/*
 * Checks when fetched remote values reach the game's settings, and which values stand when some
 * are missing, of the wrong type or late. A test writes its JSON to a file for the local service,
 * starts the fetch and then steps frames until the fetched flag is set or the wait is over. Only
 * then, and only when not offline, does Init apply anything. Otherwise the settings keep their
 * zero values, while the PvP table put in by the fixture is there in both cases.
 */
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/common/RemoteConfigHandler.h"
#include "game/common/RemoteConfigValues.h"
#include "game/startup/StartupGame.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

using game::RemoteConfigHandler;
using game::RemoteConfigValues;
using game::StartupGame;
using List = std::vector<std::string>;

class RemoteConfig : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The table goes in before any fetch, so even tests whose fetch fails can expect all its
        // rows.
        Values().SetupDefaultValues();
    }

    static RemoteConfigValues& Values() { return RemoteConfigValues::Instance(); }

    // The operators' values for this test, answered `delay` seconds after the fetch starts.
    void Serve(const std::string& json, double delay = 0.5, platform::AnswerMode mode = platform::AnswerMode::Succeed) {
        const auto file = Dir() / "remote.json";
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before the service is pointed at the file.
        std::ofstream(file) << json;
        platform::RemoteConfigControl control;
        control.file = file;
        control.fetch.mode = mode;
        control.fetch.delaySeconds = delay;
        remoteConfig_->SetControl(control);
    }

    // The start-up's rule: apply once the fetch completed within the wait, unless offline.
    static void RunStartupWait(double waitSeconds) {
        double waited = 0;
        // A failed fetch never sets the flag, so after a failure this loop runs through the whole
        // wait.
        while (!RemoteConfigHandler::remoteConfigFetched && waited < waitSeconds) {
            Step(0.1);
            waited += 0.1;
        }
        // This has to come before the next check: a wait that ran out turns offline mode on, and
        // that is what keeps Init from being called.
        if (!RemoteConfigHandler::remoteConfigFetched) StartupGame::OfflineMode = true;
        if (!StartupGame::OfflineMode) Values().Init();
    }

    // Tells settings that were never applied from settings that took their defaults. The chance
    // for the primary network, for instance, is 0 until Init runs and 75 after it when the key is
    // missing. In the same way a list is unset before and holds one empty text after.
    static void ExpectZeroValues() {
        const auto& v = Values();
        EXPECT_FALSE(v.UseInAppReview);
        EXPECT_FALSE(v.DisablePvP);
        EXPECT_EQ(v.ChanceForPrimaryNetwork, 0);
        EXPECT_EQ(v.ShowIAPScreenEveryXFight, 0);
        EXPECT_EQ(v.DayForBetaThankYou, 0);
        EXPECT_EQ(v.LowLevelDeviceRAMLimit, 0);
        EXPECT_FALSE(v.BetaThankYouPopUpActiveIn.has_value());
        EXPECT_FALSE(v.AllowedVersionsAndroid.has_value());
        EXPECT_FALSE(v.LanguageToShowForceEnglishFor.has_value());
    }

    // Row i belongs to location 3000 + i, with a minimum damage increase of 1 + i and a maximum of
    // 1 + 2i. Row 4 is thus location 3004, with 5 and 9.
    static void ExpectBuiltInPvPTable() {
        const auto& table = Values().PvPBalanceConfigs;
        ASSERT_EQ(table.size(), 8u);
        const float health[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f};
        for (int i = 0; i < 8; ++i) {
            const auto& c = table.at(3000 + i);
            EXPECT_EQ(c.LocationId, 3000 + i);
            // The table holds doubles widened from floats, so 1.1f reads as 1.100000023841858.
            // Comparing with the double 1.1 would fail.
            EXPECT_EQ(c.PvPMaxHealthIncrease, static_cast<double>(health[i]));
            EXPECT_EQ(c.PvPMinDamageIncrease, 1 + i);
            EXPECT_EQ(c.PvPMaxDamageIncrease, 1 + 2 * i);
        }
        EXPECT_EQ(table.at(3001).PvPMaxHealthIncrease, 1.100000023841858);
        EXPECT_EQ(table.at(3003).PvPMaxHealthIncrease, 1.2999999523162842);
    }
};

// The answer comes after half a second, well within the wait of 30, and carries a single key.
// Every other setting checked here shows what a missing key gives.
TEST_F(RemoteConfig, ValuesArrivingInTimeAreAppliedWithTheirDefaults) {
    Serve(R"({"AllowedVersionsAndroid": "0.1.0"})");
    RemoteConfigHandler::FetchAndLoadRemoteConfig();
    RunStartupWait(30);

    ASSERT_TRUE(RemoteConfigHandler::remoteConfigFetched);
    EXPECT_FALSE(StartupGame::OfflineMode);
    const auto& v = Values();
    EXPECT_TRUE(v.UseInAppReview);
    EXPECT_FALSE(v.DisablePvP);
    EXPECT_EQ(v.ChanceForPrimaryNetwork, 75);
    EXPECT_EQ(v.ShowIAPScreenEveryXFight, 8);
    EXPECT_EQ(v.DayForBetaThankYou, 325);
    EXPECT_EQ(v.LowLevelDeviceRAMLimit, 2500);
    // A text without a semicolon becomes a list of one.
    EXPECT_EQ(v.AllowedVersionsAndroid, List{"0.1.0"});
    // Keys read as they stand take the service's empty answer when missing.
    EXPECT_EQ(v.AllowedVersionsiOS, List{""});
    EXPECT_EQ(v.BetaThankYouPopUpActiveIn, std::string());
    EXPECT_EQ(v.LanguageToShowForceEnglishFor, List{""});
    ExpectBuiltInPvPTable();
}

// One answer mixes good values with wrong types, numbers too large for their setting and misspelt
// keys. Each bad value falls back on its own and does not hold up the others.
TEST_F(RemoteConfig, FetchedValuesOverrideAndWrongTypesReadAsTheDefault) {
    Serve(R"({
        "DisablePvP": true, "UseInAppReview": false, "DisableCampAd": "true",
        "ChanceForPrimaryNetwork": "lots", "ShowIAPScreenEveryXFight": 3,
        "DayForBetaThankYou": 5000000000, "LowLevelDeviceRAMLimit": -5000000000,
        "MakeFirstLevelEasier": 7,
        "AllowedVersionsAndroid": "0.1.0;0.2.0; 0.3.0;",
        "LanguageToShowForceEnglishFor": "Arabic;Thai",
        "PvPMaxHealthIncrease_3002": 2.5, "PvPMaxHealthIncrease3003": 9.0,
        "PvPMinDamageIncrease3002": 10, "PvPMaxDamageIncrease_3002": 99
    })");
    // The capture has to exist before the values are read, or the errors logged on the way would
    // not be counted.
    engine::LogCapture log;
    RemoteConfigHandler::FetchAndLoadRemoteConfig();
    RunStartupWait(30);

    const auto& v = Values();
    // Every value of the wrong type or beyond its meaning is named, and the built-in one stands.
    for (const char* key : {"ChanceForPrimaryNetwork", "DayForBetaThankYou", "LowLevelDeviceRAMLimit",
                            "MakeFirstLevelEasier"}) {
        EXPECT_EQ(log.Count(std::string("Remote configuration: \"") + key + "\"", engine::LogLevel::Error), 1) << key;
    }
    EXPECT_TRUE(v.DisablePvP);
    EXPECT_FALSE(v.UseInAppReview);
    EXPECT_TRUE(v.DisableCampAd);                   // a text the service reads as a switch
    EXPECT_FALSE(v.MakeFirstLevelEasier);           // 7 is no switch: the default
    EXPECT_EQ(v.ChanceForPrimaryNetwork, 75);       // no number: the default
    EXPECT_EQ(v.ShowIAPScreenEveryXFight, 3);
    // Cut down to 32 bits, 5000000000 would read as 705032704, which looks like a valid number;
    // the range has to be checked before the conversion.
    EXPECT_EQ(v.DayForBetaThankYou, 325);           // beyond any day: the default, not wrapped
    EXPECT_EQ(v.LowLevelDeviceRAMLimit, 2500);
    // The text is split at semicolons and nothing is trimmed: the space before 0.3.0 stays, and
    // the semicolon at the end adds an empty last item.
    EXPECT_EQ(v.AllowedVersionsAndroid, (List{"0.1.0", "0.2.0", " 0.3.0", ""}));
    EXPECT_EQ(v.LanguageToShowForceEnglishFor, (List{"Arabic", "Thai"}));

    const auto& pvp = v.PvPBalanceConfigs;
    // The health key has an underscore before the location and the damage keys have none. A key in
    // the other form is ignored, so location 3002 keeps its built-in maximum of 1 + 2 * 2 = 5 and
    // location 3003 its 1.3f.
    EXPECT_EQ(pvp.at(3002).PvPMaxHealthIncrease, 2.5);
    EXPECT_EQ(pvp.at(3002).PvPMinDamageIncrease, 10);
    EXPECT_EQ(pvp.at(3002).PvPMaxDamageIncrease, 5);  // the underscore form is not its key
    EXPECT_EQ(pvp.at(3003).PvPMaxHealthIncrease, 1.2999999523162842);
    EXPECT_EQ(pvp.at(3001).PvPMaxHealthIncrease, 1.100000023841858);
}

// The answer takes 40 seconds against a wait of 30, so offline mode is already on when it arrives.
TEST_F(RemoteConfig, ValuesArrivingAfterTheWaitAreNeverApplied) {
    Serve(R"({"DisablePvP": true, "AllowedVersionsAndroid": "0.1.0"})", 40.0);
    RemoteConfigHandler::FetchAndLoadRemoteConfig();
    RunStartupWait(30);
    EXPECT_TRUE(StartupGame::OfflineMode);

    // The answer comes ten seconds later and is activated, but nothing reads it any more.
    for (int i = 0; i < 150 && !RemoteConfigHandler::remoteConfigFetched; ++i) Step(0.1);
    EXPECT_TRUE(RemoteConfigHandler::remoteConfigFetched);
    ExpectZeroValues();
    // Even a late call of the reader leaves the values alone while offline.
    Values().Init();
    ExpectZeroValues();
    ExpectBuiltInPvPTable();
}

TEST_F(RemoteConfig, AFailedFetchSwitchesOfflineModeAtOnceAndAppliesNothing) {
    Serve(R"({"DisablePvP": true})", 0.5, platform::AnswerMode::Fail);
    RemoteConfigHandler::FetchAndLoadRemoteConfig();
    // Just past the half second of delay. The wait has not been run yet, so offline mode can only
    // come from the failure itself and not from a timeout.
    Step(0.6);
    EXPECT_TRUE(StartupGame::OfflineMode);
    EXPECT_FALSE(RemoteConfigHandler::remoteConfigFetched);

    RunStartupWait(30);
    EXPECT_FALSE(RemoteConfigHandler::remoteConfigFetched);
    ExpectZeroValues();
    ExpectBuiltInPvPTable();
}

// Hands the completion handler a result with both flags false. Unlike a failed fetch this does not
// switch offline mode on; it leaves an error in the log and the fetched flag unset.
TEST_F(RemoteConfig, AnUnfinishedRetrievalIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    RemoteConfigHandler::FetchComplete(platform::FetchResult{false, false, {}});
    EXPECT_EQ(log.Count("Retrieval hasn't finished.", engine::LogLevel::Error), 1);
    EXPECT_FALSE(StartupGame::OfflineMode);
    EXPECT_FALSE(RemoteConfigHandler::remoteConfigFetched);
}

TEST_F(RemoteConfig, TheBuiltInTableIsInstalledOnce) {
    engine::LogCapture log;
    // The built-in value is 5. If the second setup wrote the row again, the 42 would be lost.
    Values().PvPBalanceConfigs.at(3004).PvPMinDamageIncrease = 42;
    Values().SetupDefaultValues();
    EXPECT_EQ(Values().PvPBalanceConfigs.size(), 8u);
    EXPECT_EQ(Values().PvPBalanceConfigs.at(3004).PvPMinDamageIncrease, 42);
    // Each of the eight rows is refused on its own, with a message of its own.
    EXPECT_EQ(log.Count("already set up"), 8);
}

TEST_F(RemoteConfig, InAppDefaultsHoldOnlyTheTestEntry) {
    // No frame is run after this call, so the entries checked below must be there as soon as it
    // returns.
    RemoteConfigHandler::FetchAndLoadRemoteConfig();
    EXPECT_TRUE(RemoteConfigValues::DoesKeyExist("config_test"));
    EXPECT_EQ(RemoteConfigHandler::GetRemoteConfigValue("config_test"), "LOCAL");
    EXPECT_FALSE(RemoteConfigValues::DoesKeyExist("DisablePvP"));
    // For a key that does not exist, the caller's fallback comes back.
    EXPECT_EQ(RemoteConfigValues::GetValue("DisablePvP", true), true);
}

}  // namespace
