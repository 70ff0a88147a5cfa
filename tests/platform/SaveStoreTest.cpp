/*
 * Checks the sealed save store from end to end: texts are sealed under a password, written through
 * a temporary file and read back by key. The tests reach the files through FileFor to cut or
 * replace them, then compare the reason carried by the SaveStoreError. The rename stop and the
 * shared store are static state that outlives a test, so the tests that use them have to put them
 * back.
 */
#include <cctype>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveStore.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::SaveStore;
using platform::SaveStoreError;
using platform::SaveStoreErrorReason;
using platform::SaveStoreSettings;

// The default password has 25 letters and digits, the same shape the build setting is held to in
// the last test.
SaveStoreSettings Settings(std::string password = "Abcdefghij0123456789Klmno") {
    SaveStoreSettings s;
    s.password = std::move(password);
    return s;
}

// Binary mode keeps the sealed bytes free of line-end translation. A file that cannot be opened
// reads as empty.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // A stream does not create folders, so the store must have saved something before this is
    // used.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Turns the expected exception into a value to compare. If Load returns normally, the failure is
// recorded and Io is only a filler. Exceptions of other types pass through and fail the test.
SaveStoreErrorReason LoadFailure(const SaveStore& store, std::string_view key) {
    try {
        store.Load(key);
    } catch (const SaveStoreError& e) {
        return e.Reason();
    }
    ADD_FAILURE() << "Load did not fail";
    return SaveStoreErrorReason::Io;
}

class SaveStoreTest : public PlatformTest {
protected:
    std::filesystem::path Folder() const { return Dir() / "saves"; }
    // Built before SetUp runs, so Dir() has to be valid as soon as the base class is constructed.
    SaveStore store_{Dir() / "saves", Settings()};
};

TEST_F(SaveStoreTest, RoundTripsTextsPerKey) {
    // The name holds a two-byte and a four-byte UTF-8 character, which must come back byte for
    // byte.
    const std::string record = R"({"saveCount":3,"PvPPlayerName":"Örk 🐉","gold":120})";
    store_.Save("bap1", record);
    store_.Save("bap2", "backup");
    // An empty text is a real record and must not be confused with a missing one.
    store_.Save("empty", "");

    EXPECT_EQ(store_.Load("bap1"), record);
    EXPECT_EQ(store_.Load("bap2"), "backup");
    EXPECT_EQ(store_.Load("empty"), "");
    EXPECT_TRUE(store_.Exists("bap1"));
    EXPECT_FALSE(store_.Exists("bap3"));

    // The file holds no readable trace of the record.
    EXPECT_EQ(ReadFile(store_.FileFor("bap1")).find("PvPPlayerName"), std::string::npos);

    store_.Delete("bap1");
    EXPECT_FALSE(store_.Exists("bap1"));
    EXPECT_TRUE(store_.Exists("bap2"));
    EXPECT_EQ(LoadFailure(store_, "bap1"), SaveStoreErrorReason::Missing);
    EXPECT_NO_THROW(store_.Delete("bap1"));  // deleting what is gone is fine
}

TEST_F(SaveStoreTest, SerializedCopyReadsBackInAnotherStoreWithTheSamePassword) {
    // The cloud copy is read by another installation with the same build setting.
    auto bytes = store_.Serialize("cloud record");
    // The stores share nothing but the password settings, so the bytes must carry everything else
    // needed to open them.
    SaveStore otherDevice(Dir() / "other", Settings());
    EXPECT_EQ(otherDevice.Deserialize(bytes), "cloud record");

    // A fresh salt and nonce per write: the same text never seals to the same bytes.
    EXPECT_NE(store_.Serialize("cloud record"), bytes);
}

TEST_F(SaveStoreTest, AnyAlteredByteFailsCleanly) {
    const auto sealed = store_.Serialize("a save record long enough to have a body");
    struct Case {
        const char* what;
        std::size_t offset;
        SaveStoreErrorReason expected;
    };
    // Header: magic 0-3, version 4, iterations 5-8, salt 9-24, nonce 25-36, length 37-40.
    const Case cases[] = {
        {"magic", 0, SaveStoreErrorReason::ForeignFormat},
        {"version", 4, SaveStoreErrorReason::ForeignFormat},
        {"iterations", 8, SaveStoreErrorReason::Damaged},
        {"salt", 12, SaveStoreErrorReason::Damaged},
        {"nonce", 30, SaveStoreErrorReason::Damaged},
        {"length", 40, SaveStoreErrorReason::Truncated},
        {"ciphertext", 45, SaveStoreErrorReason::Damaged},
        {"tag", sealed.size() - 1, SaveStoreErrorReason::Damaged},
    };
    for (const auto& c : cases) {
        // Each case starts from an intact copy, so exactly one bit differs.
        auto bytes = sealed;
        bytes[c.offset] ^= 0x01;
        try {
            store_.Deserialize(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SaveStoreError& e) {
            EXPECT_EQ(e.Reason(), c.expected) << c.what << ": " << e.what();
        }
    }
}

TEST_F(SaveStoreTest, TruncatedFileFailsAsTruncated) {
    store_.Save("bap1", "the whole record");
    const auto full = ReadFile(store_.FileFor("bap1"));
    // The cuts leave nothing, part of the magic, part of the salt, and all but the last 17 or 1
    // bytes. An empty file counts as truncated, not as missing or foreign.
    for (std::size_t keep :
         {std::size_t{0}, std::size_t{3}, std::size_t{20}, full.size() - 17, full.size() - 1}) {
        WriteFile(store_.FileFor("bap1"), full.substr(0, keep));
        EXPECT_EQ(LoadFailure(store_, "bap1"), SaveStoreErrorReason::Truncated)
            << "kept " << keep << " bytes";
    }
}

TEST_F(SaveStoreTest, WrongPasswordAndForeignFilesFailCleanly) {
    store_.Save("bap1", "sealed with one password");
    SaveStore otherPassword(Folder(), Settings("Zyxwvutsrq9876543210Ponml"));
    // A wrong password cannot be told from damaged data, so both give the same reason.
    EXPECT_EQ(LoadFailure(otherPassword, "bap1"), SaveStoreErrorReason::Damaged);

    WriteFile(store_.FileFor("plain"), R"({"saveCount":1})");
    EXPECT_EQ(LoadFailure(store_, "plain"), SaveStoreErrorReason::ForeignFormat);
}

TEST_F(SaveStoreTest, KeysAreNeverPaths) {
    // A key becomes a file name, bap1 giving bap1.sav, so separators, dots, blanks and line ends
    // are refused.
    for (const char* key : {"", "../bap1", "a/b", "a.b", "bap 1", "..", "/etc/passwd", "bap1\n"}) {
        EXPECT_FALSE(SaveStore::IsValidKey(key)) << key;
        try {
            store_.Save(key, "x");
            ADD_FAILURE() << "saved under " << key;
        } catch (const SaveStoreError& e) {
            EXPECT_EQ(e.Reason(), SaveStoreErrorReason::InvalidKey);
        }
        // Exists throws instead of answering false, so a bad key is not mistaken for a save that
        // is absent.
        EXPECT_THROW(store_.Exists(key), SaveStoreError);
    }
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));  // nothing was written anywhere
    EXPECT_TRUE(SaveStore::IsValidKey("CLOUDKEY"));
    EXPECT_TRUE(SaveStore::IsValidKey("bap_2-x"));
}

TEST_F(SaveStoreTest, CrashBetweenTemporaryWriteAndRenameKeepsTheOldCopy) {
    store_.Save("bap1", "old record");

    // The switch is static, so it must be cleared before the next save. EXPECT_THROW lets the test
    // go on to do so even when it fails.
    platform::AtomicFile::SetStopBeforeRenameForTests(true);
    EXPECT_THROW(store_.Save("bap1", "new record"), SaveStoreError);
    platform::AtomicFile::SetStopBeforeRenameForTests(false);

    // The half-finished write left its temporary file, and the old copy still reads.
    EXPECT_TRUE(std::filesystem::exists(platform::AtomicFile::TemporaryPathFor(store_.FileFor("bap1"))));
    EXPECT_EQ(store_.Load("bap1"), "old record");

    // A leftover temporary file does not hinder the next save.
    store_.Save("bap1", "newer record");
    EXPECT_EQ(store_.Load("bap1"), "newer record");
    EXPECT_FALSE(std::filesystem::exists(platform::AtomicFile::TemporaryPathFor(store_.FileFor("bap1"))));
}

TEST_F(SaveStoreTest, WithoutAPasswordNothingIsSealed) {
    // Building a store without a password is allowed; the error comes with the first save.
    SaveStore unconfigured(Folder(), SaveStoreSettings{});
    try {
        unconfigured.Save("bap1", "x");
        ADD_FAILURE() << "saved without a password";
    } catch (const SaveStoreError& e) {
        EXPECT_EQ(e.Reason(), SaveStoreErrorReason::NotConfigured);
    }
    EXPECT_FALSE(unconfigured.Exists("bap1"));
}

TEST_F(SaveStoreTest, PasswordComesFromTheBuildSetting) {
    auto settings = SaveStoreSettings::FromConfig();
    ASSERT_TRUE(settings.has_value());
    ASSERT_EQ(settings->password.size(), 25u);
    for (char c : settings->password) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));

    // The shared store uses it and lives in the data folder's "saves".
    SaveStore::ResetSharedForTests();
    SaveStore::Shared().Save("bap1", "shared");
    EXPECT_TRUE(std::filesystem::exists(Dir() / "saves" / "bap1.sav"));
    // A separate store with the configured password can read the record, so both use the same one.
    EXPECT_EQ(SaveStore(Dir() / "saves", *settings).Load("bap1"), "shared");
    SaveStore::ResetSharedForTests();
}

}  // namespace
}  // namespace platformtest
