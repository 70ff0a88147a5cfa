#pragma once
// A fresh item world and profile, an empty data folder (store, preferences, local cloud) and
// every manager the save reads at its start values. Restart() plays a new process: everything is
// built again as the start-up builds it before the save is read, while the files stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "game/hero/CloudManager.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/BreweryManager.h"
#include "game/meta/Shop.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "platform/cloud/LocalGameServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "tests/game/hero/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace savingtest {

// The message boxes the cloud check opened, and its answers.
struct DialogLog {
    struct Box {
        std::string kind;  // "ok", "yesno" or "nospace"
        std::string text;
    };
    std::vector<Box> boxes;
    std::function<void()> yes;
    std::function<void()> no;
    int quits = 0;

    int Count(std::string_view kind) const {
        int n = 0;
        for (const Box& box : boxes) n += box.kind == kind ? 1 : 0;
        return n;
    }
};

class SavingTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        platform::DataFolder::SetForTests(dir_.Path());
        platform::SaveStore::ResetSharedForTests();
        platform::Preferences::ResetSharedForTests();
        cloud_ = std::make_shared<platform::LocalGameServices>(dir_.Path() / "cloud");
        platform::GameServicesControl control;
        control.signIn.delaySeconds = 0.0;
        control.synchronize.delaySeconds = 0.0;
        cloud_->SetControl(control);
        platform::GameServices::Install(cloud_);
        ResetManagers();
    }

    void TearDown() override {
        platform::AtomicFile::SetStopBeforeRenameForTests(false);
        ResetManagers();
        engine::MainThread::Clear();
        platform::GameServices::Install(nullptr);
        platform::SaveStore::ResetSharedForTests();
        platform::Preferences::ResetSharedForTests();
        platform::DataFolder::SetForTests({});
        HeroTest::TearDown();
    }

    // The managers the save reads are back at their start (the item world's reset does that);
    // the cloud check answers through the test's dialogs.
    void ResetManagers() { InstallDialogs(); }

    // A new process on the same data folder: the item world, the profile with its hero, the
    // brewery's slots and the achievement catalogue, nothing loaded yet.
    void Restart() {
        HeroTest::TearDown();
        HeroTest::SetUp();
        engine::MainThread::Clear();
        ResetManagers();
        game::BreweryManager::Instance().Init();
        game::AchievementManager::Instance().Init(AllAchievementRows());
        game::AdsManager::Instance().Setup();
    }

    void InstallDialogs() {
        dialogs_ = std::make_shared<DialogLog>();
        auto log = dialogs_;
        auto& d = game::CloudManager::Instance().Dialogs();
        d.ShowOk = [log](const std::string& text, const std::string&, std::function<void()>) {
            log->boxes.push_back({"ok", text});
        };
        d.ShowYesNo = [log](const std::string& text, const std::string&, const std::string&,
                            std::function<void()> yes, std::function<void()> no) {
            log->boxes.push_back({"yesno", text});
            log->yes = std::move(yes);
            log->no = std::move(no);
        };
        d.ShowNoCloudSpace = [log] { log->boxes.push_back({"nospace", {}}); };
        d.QuitApplication = [log] { ++log->quits; };
    }

    // Runs what the platform posted to the main thread.
    static void Pump() {
        for (int i = 0; i < 4; ++i) engine::MainThread::Drain();
    }

    void SignIn() {
        cloud_->SignIn();
        Pump();
        ASSERT_TRUE(cloud_->IsSignedIn());
    }

    // One record per achievement id; the type follows the name (…Daily, …Weekly, else Progress).
    static game::BalancingTable AllAchievementRows() {
        game::BalancingTable rows;
        int order = 0;
        for (game::AchievementID id : engine::EnumValues<game::AchievementID>()) {
            const std::string name(engine::EnumName(id));
            const char* type = name.find("Daily") != std::string::npos    ? "Daily"
                               : name.find("Weekly") != std::string::npos ? "Weekly"
                                                                          : "Progress";
            game::BalancingRow row;
            row.Set("ID", name);
            row.Set("Type", std::string(type));
            row.Set("ProgressToReach", int32_t{10});
            row.Set("Reward", int32_t{5});
            row.Set("OrderInUI", int32_t{order++});
            rows.push_back(row);
        }
        return rows;
    }

    static game::SaveData RecordWithGold(int saveCount, int gold) {
        game::SaveData record;
        record.saveCount = saveCount;
        record.gold = gold;
        return record;
    }

    // Raw bytes under a key's file, as a damaged disk would leave them.
    static void Damage(std::string_view key, std::string_view bytes = "not a sealed save") {
        platform::AtomicFile::Write(game::SaveDataSerilizing::Store().FileFor(key), bytes);
    }

    // Files kept aside for a key ("bap1.sav.unreadable-...").
    std::vector<std::filesystem::path> KeptAside(std::string_view key) const {
        std::vector<std::filesystem::path> found;
        const std::string prefix = std::string(key) + ".sav.unreadable-";
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "saves")) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    // A save as the game makes it, then the wait quitting does: answers whether the copies (and
    // the handing over) went through whole.
    static bool SaveAndWait(bool backup) {
        auto& handler = game::SaveHandler::Instance();
        const bool handedOver = handler.SaveToFile(backup);
        return handler.WaitForWrites() && handedOver;
    }
    static bool SaveSyncAndWait(bool backup) {
        auto& handler = game::SaveHandler::Instance();
        const bool handedOver = handler.SaveToFileAndSyncToCloud(backup);
        return handler.WaitForWrites() && handedOver;
    }

    static int StoredCount(std::string_view key) { return game::SaveDataSerilizing::LoadKey(key).saveCount; }

    testsupport::TempDir dir_;
    std::shared_ptr<platform::LocalGameServices> cloud_;
    std::shared_ptr<DialogLog> dialogs_;
};

}  // namespace savingtest
