// The cloud copy: pushes while signed in, the start-up's choice between device and cloud copy, and
// the check after a sign-in from the settings.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "tests/game/hero/saving/SavingFixture.h"

namespace savingtest {
namespace {

using game::CloudManager;
using game::SaveDataSerilizing;
using game::SaveHandler;

class CloudSaveTest : public SavingTest {
protected:
    void PutInCloud(const game::SaveData& record) {
        SaveDataSerilizing::SaveToCloud(record);
        Pump();
    }
    std::optional<int> CloudCount() {
        auto record = SaveDataSerilizing::LoadFromCloud();
        return record ? std::optional<int>(record->saveCount) : std::nullopt;
    }
    bool AuthAtStartUp() { return CloudManager::Instance().ShouldAuthenticateAtStartUp(); }
};

TEST_F(CloudSaveTest, StartUpTakesTheCopyWithTheHigherCounterAndTheDeviceCopyOnATie) {
    struct Case {
        std::optional<int> local;
        std::optional<int> cloud;
        int goldAfter;  // 100 from the device copy, 200 from the cloud copy, 0 for a new game
    };
    const Case cases[] = {
        {12, 12, 100},
        {11, 12, 200},
        {12, 3, 100},
        {7, std::nullopt, 100},
        {std::nullopt, 5, 200},
        {std::nullopt, 0, 0},
        {std::nullopt, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "local " << c.local.value_or(-1) << ", cloud " << c.cloud.value_or(-1));
        Restart();
        std::filesystem::remove_all(dir_.Path() / "saves");
        std::filesystem::remove_all(dir_.Path() / "cloud");
        cloud_->SignOut();
        SignIn();
        if (c.local) SaveDataSerilizing::Save(RecordWithGold(*c.local, 100), false);
        if (c.cloud) PutInCloud(RecordWithGold(*c.cloud, 200));

        const bool applied = CloudManager::Instance().TryLoadCloudSave();
        EXPECT_EQ(applied, c.goldAfter != 0);
        EXPECT_EQ(game::Party::Instance().GetGold(), c.goldAfter);
        if (c.goldAfter == 200) {
            EXPECT_EQ(SaveHandler::SaveCount, *c.cloud);
        }
    }
}

TEST_F(CloudSaveTest, NewerCloudCopyCarriesOnCountingOverTheDeviceCopy) {
    SignIn();
    SaveDataSerilizing::Save(RecordWithGold(11, 100), false);
    PutInCloud(RecordWithGold(12, 200));
    ASSERT_TRUE(CloudManager::Instance().TryLoadCloudSave());
    ASSERT_TRUE(SaveAndWait(false));
    EXPECT_EQ(StoredCount("bap1"), 13);
}

TEST_F(CloudSaveTest, CloudCopySealedWithAnotherPasswordLeavesTheDeviceCopyInCharge) {
    SignIn();
    SaveDataSerilizing::Save(RecordWithGold(3, 100), false);
    platform::SaveStoreSettings other;
    other.password = "AnotherPassword0000000000";
    platform::SaveStore foreign(dir_.Path() / "foreign", other);
    const auto bytes = foreign.Serialize(RecordWithGold(50, 200).ToJson());
    ASSERT_TRUE(cloud_->WriteBytes(SaveDataSerilizing::CLOUDKEY, bytes));
    cloud_->Synchronize([](const platform::SyncResult&) {});
    Pump();

    engine::LogCapture log;
    EXPECT_TRUE(CloudManager::Instance().TryLoadCloudSave());
    EXPECT_EQ(game::Party::Instance().GetGold(), 100);
    EXPECT_TRUE(log.Contains("cloud copy of the save could not be read"));

    // The copy nobody could read stays as it is through the run's saves.
    ASSERT_TRUE(SaveSyncAndWait(true));
    SaveHandler::Instance().SyncToCloud();
    Pump();
    EXPECT_FALSE(cloud_->IsSignedIn());
    const auto stored = platform::AtomicFile::Read(dir_.Path() / "cloud" / "CLOUDKEY.bin");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, std::string(bytes.begin(), bytes.end()));
}

TEST_F(CloudSaveTest, BothDeviceCopiesUnreadableTakesAGoodCloudCopy) {
    SignIn();
    PutInCloud(RecordWithGold(8, 200));
    Damage("bap1");
    Damage("bap2", "also damaged");

    EXPECT_TRUE(CloudManager::Instance().TryLoadCloudSave());
    EXPECT_EQ(game::Party::Instance().GetGold(), 200);
    EXPECT_EQ(SaveHandler::SaveCount, 8);
    // The unreadable files are kept, and the next save does not touch them.
    ASSERT_EQ(KeptAside("bap1").size(), 1u);
    ASSERT_EQ(KeptAside("bap2").size(), 1u);
    ASSERT_TRUE(SaveAndWait(true));
    EXPECT_EQ(StoredCount("bap1"), 9);
    EXPECT_EQ(platform::AtomicFile::Read(KeptAside("bap2").front()), "also damaged");
}

// The start-up that looks at the cloud mends a damaged backup behind a readable main copy too,
// from whichever copy it loaded.
TEST_F(CloudSaveTest, ADamagedBackupIsRewrittenWhicheverCopyTheStartUpTakes) {
    struct Case {
        int cloudCount;
        int backupCount;
        int backupGold;
    };
    for (const Case& c : {Case{3, 12, 100}, Case{20, 20, 200}}) {
        SCOPED_TRACE(testing::Message() << "cloud counter " << c.cloudCount);
        Restart();
        std::filesystem::remove_all(dir_.Path() / "saves");
        SignIn();
        SaveDataSerilizing::Save(RecordWithGold(12, 100), false);
        Damage("bap2");
        PutInCloud(RecordWithGold(c.cloudCount, 200));

        engine::LogCapture log;
        ASSERT_TRUE(CloudManager::Instance().TryLoadCloudSave());
        SaveHandler::Instance().WaitForWrites();
        EXPECT_TRUE(log.Contains("The backup copy of the save cannot be read"));
        EXPECT_EQ(KeptAside("bap2").size(), 1u);
        const game::SaveData backup = SaveDataSerilizing::LoadKey("bap2");
        EXPECT_EQ(backup.saveCount, c.backupCount);
        EXPECT_EQ(backup.gold, c.backupGold);
    }
}

TEST_F(CloudSaveTest, PushesOnlyWhileSignedIn) {
    game::Party::Instance().AddGold(30, false);
    ASSERT_TRUE(SaveSyncAndWait(false));
    Pump();
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "cloud" / "CLOUDKEY.bin"));

    SignIn();
    ASSERT_TRUE(SaveSyncAndWait(false));
    Pump();
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "cloud" / "CLOUDKEY.bin"));
    // A cloud-only push carries the counter of the last file save.
    SaveHandler::Instance().SyncToCloud();
    Pump();
    EXPECT_EQ(CloudCount(), 2);
    EXPECT_EQ(SaveHandler::SaveCount, 2);
}

TEST_F(CloudSaveTest, NoCloudSpaceIsShownOncePerRun) {
    SignIn();
    ASSERT_TRUE(SaveAndWait(false));  // a device copy for the cloud-only pushes to carry
    SaveHandler::Instance().SyncToCloud();
    Pump();
    cloud_->SimulateSavedDataChange(platform::SavedDataChangeReason::QuotaViolation);
    cloud_->SimulateSavedDataChange(platform::SavedDataChangeReason::ServerChange);
    cloud_->SimulateSavedDataChange(platform::SavedDataChangeReason::QuotaViolation);
    SaveHandler::Instance().SyncToCloud();  // registers its listener again, still only once
    Pump();
    cloud_->SimulateSavedDataChange(platform::SavedDataChangeReason::QuotaViolation);
    Pump();
    EXPECT_EQ(dialogs_->Count("nospace"), 1);
}

// A failed device write must not send its state to the cloud under the old counter: the next
// start would see a tie, take the older device copy, and its pushes would then overwrite the
// cloud's progress. Under one counter the cloud holds what the device holds.
TEST_F(CloudSaveTest, TheCloudNeverHoldsAnotherStateUnderACounterTheDeviceHas) {
    SignIn();
    game::Party& party = game::Party::Instance();
    party.AddGold(10, false);
    ASSERT_TRUE(SaveSyncAndWait(true));
    Pump();
    ASSERT_EQ(CloudCount(), 1);

    party.AddGold(40, false);
    platform::AtomicFile::SetStopBeforeRenameForTests(true);
    EXPECT_FALSE(SaveSyncAndWait(false));
    Pump();
    SaveHandler::Instance().SyncToCloud();  // the app pausing in the world
    Pump();
    platform::AtomicFile::SetStopBeforeRenameForTests(false);
    auto cloud = SaveDataSerilizing::LoadFromCloud();
    ASSERT_TRUE(cloud.has_value());
    EXPECT_EQ(cloud->saveCount, 1);
    EXPECT_EQ(cloud->gold, 10) << "the state the device holds under counter 1";
    EXPECT_EQ(game::SaveDataSerilizing::LoadKey("bap1").gold, 10);

    // The next save that reaches the disk goes to the cloud with its own, higher counter.
    ASSERT_TRUE(SaveSyncAndWait(false));
    Pump();
    cloud = SaveDataSerilizing::LoadFromCloud();
    EXPECT_EQ(cloud->saveCount, 2);
    EXPECT_EQ(cloud->gold, 50);
    EXPECT_EQ(StoredCount("bap1"), 2);
}

// --- Sign-in from the settings ------------------------------------------------------------------

TEST_F(CloudSaveTest, NewerCloudCopyAsksAndHoldsPushesBackWhileTheQuestionIsOpen) {
    SignIn();
    PutInCloud(RecordWithGold(20, 200));
    SaveHandler::SaveCount = 5;
    int checked = 0;
    CloudManager::Instance().CheckHasCloudSave([&checked] { ++checked; });
    Pump();
    ASSERT_EQ(dialogs_->Count("yesno"), 1);
    EXPECT_EQ(dialogs_->boxes.back().text,
              game::LocalizationManager::Instance().GetTranslation("CloudSave.Found"));
    EXPECT_TRUE(CloudManager::Instance().IsAskingAboutCloudSave());

    // An app pause in the world scene would push the older device state over the newer copy.
    SaveHandler::Instance().SyncToCloud();
    SaveSyncAndWait(false);
    Pump();
    EXPECT_EQ(CloudCount(), 20);

    dialogs_->yes();
    EXPECT_TRUE(AuthAtStartUp());
    EXPECT_EQ(dialogs_->quits, 1);
    EXPECT_EQ(checked, 0);
}

TEST_F(CloudSaveTest, DecliningTheNewerCloudCopySignsOutAndKeepsCloudSavingOff) {
    SignIn();
    PutInCloud(RecordWithGold(20, 200));
    int checked = 0;
    CloudManager::Instance().CheckHasCloudSave([&checked] { ++checked; });
    Pump();
    ASSERT_TRUE(dialogs_->no);
    dialogs_->no();
    Pump();
    EXPECT_FALSE(cloud_->IsSignedIn());
    EXPECT_FALSE(AuthAtStartUp());
    EXPECT_EQ(checked, 1);
    EXPECT_FALSE(CloudManager::Instance().IsAskingAboutCloudSave());
}

TEST_F(CloudSaveTest, CheckAfterSignInReportsActiveOnlyWhenTheCloudWasSeen) {
    struct Case {
        const char* name;
        int cloudCount;       // -1: no cloud copy
        bool unreadableCopy;  // the cloud holds bytes nobody can open
        bool syncFails;
        const char* messageKey;  // the box shown
        bool authAtStartUp;
        bool signedInAfter;
    };
    const Case cases[] = {
        {"equal counter", 5, false, false, "CloudSave.Active", true, true},
        {"older cloud copy", 2, false, false, "CloudSave.Active", true, true},
        {"no cloud copy", -1, false, false, "CloudSave.Active", true, true},
        {"unreadable cloud copy", -1, true, false, "CloudSave.Failed", false, false},
        {"failed synchronize", 5, false, true, "CloudSave.Failed", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        std::filesystem::remove_all(dir_.Path() / "cloud");
        cloud_->SignOut();
        platform::GameServicesControl control = cloud_->Control();
        control.synchronize.mode = platform::AnswerMode::Succeed;
        cloud_->SetControl(control);
        SignIn();
        if (c.cloudCount >= 0) PutInCloud(RecordWithGold(c.cloudCount, 200));
        if (c.unreadableCopy) {
            const std::vector<uint8_t> junk = {'A', 'S', 'H', 'S', 1, 2, 3};
            ASSERT_TRUE(cloud_->WriteBytes(SaveDataSerilizing::CLOUDKEY, junk));
            Pump();
        }
        if (c.syncFails) {
            control.synchronize.mode = platform::AnswerMode::Fail;
            cloud_->SetControl(control);
        }
        SaveHandler::SaveCount = 5;
        int checked = 0;
        CloudManager::Instance().CheckHasCloudSave([&checked] { ++checked; });
        Pump();
        ASSERT_EQ(dialogs_->boxes.size(), 1u);
        EXPECT_EQ(dialogs_->boxes[0].kind, "ok");
        EXPECT_EQ(dialogs_->boxes[0].text,
                  game::LocalizationManager::Instance().GetTranslation(c.messageKey));
        EXPECT_EQ(AuthAtStartUp(), c.authAtStartUp);
        EXPECT_EQ(cloud_->IsSignedIn(), c.signedInAfter);
        EXPECT_EQ(checked, 1);
    }
}

}  // namespace
}  // namespace savingtest
