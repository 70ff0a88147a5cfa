/*
 * Tests the preference store kept in a JSON file, and how the data folder it lives in is chosen. A
 * store reads its file when it is constructed, holds typed values in memory and writes them only
 * on Save, so the tests write through one object and read through another on the same path. A file
 * that cannot be read as a store is moved aside and the store starts empty. The data folder tests
 * change the environment of the whole process and restore it afterwards.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::Preferences;

class PreferencesTest : public PlatformTest {
protected:
    std::filesystem::path File() const { return Dir() / "prefs.json"; }
};

TEST_F(PreferencesTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        Preferences prefs(File());
        prefs.SetInt("ACCEPTEDPPANDSS", 1);
        // The lowest 32-bit integer, written as a subtraction because 2147483648 on its own does
        // not fit an int.
        prefs.SetInt("Negative", -2147483647 - 1);
        prefs.SetFloat("Volume", 0.35f);
        // A float without a fraction would look like an integer in the file if its type were not
        // stored with it.
        prefs.SetFloat("Whole", 2.0f);
        prefs.SetString("PreferedLanguage", "Greek");
        prefs.SetString("Name", "Ünïcødé \"quoted\"\n");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        ASSERT_TRUE(prefs.Save());
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
    Preferences reloaded(File());
    EXPECT_EQ(reloaded.GetInt("ACCEPTEDPPANDSS"), 1);
    EXPECT_EQ(reloaded.GetInt("Negative"), -2147483647 - 1);
    // Compared exactly: the text in the file has to give back the very same float.
    EXPECT_EQ(reloaded.GetFloat("Volume"), 0.35f);
    EXPECT_EQ(reloaded.GetString("PreferedLanguage"), "Greek");
    EXPECT_EQ(reloaded.GetString("Name"), "Ünïcødé \"quoted\"\n");
    // An integer and a float of the same value stay apart.
    EXPECT_EQ(reloaded.GetInt("Whole", -1), -1);
    EXPECT_EQ(reloaded.GetFloat("Whole"), 2.0f);
}

TEST_F(PreferencesTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    Preferences prefs(File());
    prefs.SetString("Text", "5");
    prefs.SetInt("Number", 5);
    // Nothing is converted between types: the text "5" is not read as a number, nor the integer 5
    // as a float. The caller's default comes back instead.
    EXPECT_EQ(prefs.GetInt("Text", 7), 7);
    EXPECT_EQ(prefs.GetString("Number", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("Number", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetInt("Absent"), 0);
    EXPECT_EQ(prefs.GetString("Absent"), "");
    EXPECT_FALSE(prefs.HasKey("Absent"));
    EXPECT_TRUE(prefs.HasKey("Text"));
}

TEST_F(PreferencesTest, DeletesReachTheFile) {
    {
        Preferences prefs(File());
        prefs.SetInt("FUNNEL_StartIntro", 1);
        prefs.SetInt("FUNNEL_StartFirstFight", 1);
        prefs.Save();
        // The key is already in the file from the first Save, so the second one has to take it out
        // and not just add to what is there.
        prefs.DeleteKey("FUNNEL_StartIntro");
        prefs.Save();
    }
    {
        Preferences prefs(File());
        EXPECT_FALSE(prefs.HasKey("FUNNEL_StartIntro"));
        EXPECT_TRUE(prefs.HasKey("FUNNEL_StartFirstFight"));
        prefs.DeleteAll();
        prefs.Save();
    }
    EXPECT_FALSE(Preferences(File()).HasKey("FUNNEL_StartFirstFight"));
}

TEST_F(PreferencesTest, ValuesAreWrittenOnlyBySave) {
    {
        Preferences prefs(File());
        // The object goes away without Save, and its destructor must not write the value.
        prefs.SetInt("MUTESFX", 1);
    }
    EXPECT_FALSE(Preferences(File()).HasKey("MUTESFX"));
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
    engine::LogCapture log;
    Preferences prefs(File());
    // JSON has no form for NaN or infinity, so SetFloat refuses both, stores no key and logs each
    // one.
    prefs.SetFloat("Bad", std::nanf(""));
    prefs.SetFloat("Worse", INFINITY);
    EXPECT_FALSE(prefs.HasKey("Bad"));
    EXPECT_FALSE(prefs.HasKey("Worse"));
    EXPECT_EQ(log.Count("not a finite number"), 2);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndNeverOverwritten) {
    const std::string damaged[] = {
        "{\"AUTHATSTARTUP\": {\"type\": \"int\", \"va",                   // cut short
        "[1, 2, 3]",                                                      // not an object
        "{\"A\": {\"type\": \"int\", \"value\": \"one\"}}",               // value of the wrong type
        "{\"A\": {\"type\": 5, \"value\": 1}}",                           // type that is not a text
        "{\"A\": {\"type\": \"int\", \"value\": 18446744073709551615}}",  // beyond any int
        "{\"A\": {\"type\": \"float\", \"value\": 1e300}}",               // beyond any float
        "{\"A\": " + std::string(100000, '[') + std::string(100000, ']') + "}",  // nested too deep
    };
    for (const auto& content : damaged) {
        // Starts each case with an empty folder, so the count of files moved aside is exactly one
        // per case.
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Dir());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the store reads it.
        std::ofstream(File()) << content;

        // Has to exist before the store, which reports the damage while it is being constructed.
        engine::LogCapture log;
        Preferences prefs(File());
        EXPECT_FALSE(prefs.HasKey("AUTHATSTARTUP"));
        EXPECT_EQ(log.Count("damaged", engine::LogLevel::Error), 1) << content;

        // The damaged bytes are kept next to the store for inspection.
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(Dir())) {
            // rfind with position 0 compares only the start of the name, since what follows the
            // prefix varies.
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) {
                std::ifstream in(entry.path());
                // The extra parentheses keep this from being read as the declaration of a
                // function.
                std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_EQ(kept, content);
                ++asideCount;
            }
        }
        EXPECT_EQ(asideCount, 1);

        // After setting the file aside the store works as usual and saves under the original name.
        prefs.SetInt("New", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(File()).GetInt("New"), 1);
    }
}

TEST_F(PreferencesTest, SharedStoreLivesInTheDataFolder) {
    // Makes the shared store open in this test's folder; the reset at the end keeps a later test
    // from getting one tied to a folder that is gone.
    Preferences::ResetSharedForTests();
    Preferences::Shared().SetString("PreferedLanguage", "German");
    ASSERT_TRUE(Preferences::Shared().Save());
    EXPECT_EQ(Preferences(Dir() / "prefs.json").GetString("PreferedLanguage"), "German");
    Preferences::ResetSharedForTests();
}

// The data folder follows the environment in this order.
class DataFolderTest : public ::testing::Test {
protected:
    // An empty optional means the variable was not set, which is different from being set to an
    // empty text. TearDown unsets the first and restores the second.
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
    };
    void SetUp() override {
        for (const char* name : {"ASHROAD_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // Copied at once, as the pointer from getenv may not stay valid when the environment
            // is changed.
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        // Removes any folder set for tests, which would otherwise win over the environment.
        platform::DataFolder::SetForTests({});
    }
    void TearDown() override {
        for (const auto& s : saved_) {
            if (s.value) {
                ::setenv(s.name.c_str(), s.value->c_str(), 1);
            } else {
                ::unsetenv(s.name.c_str());
            }
        }
    }
    // A null value removes the variable; an empty text sets it to empty.
    static void Set(const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    testsupport::TempDir dir_;
    std::vector<SavedVariable> saved_;
};

TEST_F(DataFolderTest, FollowsTheEnvironmentAndIsCreated) {
    // These strings must outlive the cases, which hold only pointers into them.
    const auto base = dir_.Path().string();
    const std::string explicitDir = base + "/explicit";
    const std::string xdg = base + "/xdg";
    struct Case {
        const char* dataDir;
        const char* xdgHome;
        const char* home;
        std::string expected;
    };
    // ASHROAD_DATA_DIR is used as it stands. XDG_DATA_HOME comes next and gets "/ashroad" added,
    // but only if it is an absolute path. Otherwise the folder goes under HOME: with "/tmp/t" that
    // is "/tmp/t/.local/share/ashroad". The last case shows that empty values count as not set.
    const Case cases[] = {
        {explicitDir.c_str(), xdg.c_str(), base.c_str(), explicitDir},
        {nullptr, xdg.c_str(), base.c_str(), xdg + "/ashroad"},
        {nullptr, "relative/ignored", base.c_str(), base + "/.local/share/ashroad"},
        {nullptr, nullptr, base.c_str(), base + "/.local/share/ashroad"},
        {"", "", base.c_str(), base + "/.local/share/ashroad"},
    };
    for (const auto& c : cases) {
        Set("ASHROAD_DATA_DIR", c.dataDir);
        Set("XDG_DATA_HOME", c.xdgHome);
        Set("HOME", c.home);
        auto path = platform::DataFolder::Path();
        EXPECT_EQ(path, std::filesystem::path(c.expected));
        // Asking for the path also creates the folder, including the parents that are missing.
        EXPECT_TRUE(std::filesystem::is_directory(path)) << path;
    }
    // The variables of the last case are still set here, so this shows that the folder set for
    // tests goes before them.
    platform::DataFolder::SetForTests(dir_.Path() / "tests");
    EXPECT_EQ(platform::DataFolder::Path(), dir_.Path() / "tests");
    EXPECT_TRUE(std::filesystem::is_directory(platform::DataFolder::SubFolder("saves")));
    platform::DataFolder::SetForTests({});
}

}  // namespace
}  // namespace platformtest
