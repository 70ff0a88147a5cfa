#pragma once
// Where the save record goes: the encrypted store on the device (main copy "bap1", backup "bap2",
// one file each) and the platform's cloud storage ("CLOUDKEY", the record sealed the same way).
// The password is the build's setting in assets/config/save.json, the same for every build and
// installation, so any build reads any copy.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/hero/SaveData.h"
#include "platform/cloud/GameServices.h"
#include "platform/storage/SaveStore.h"

namespace game {

class SaveDataSerilizing {
public:
    static constexpr const char* CLOUDKEY = "CLOUDKEY";
    static constexpr const char* name = "bap1";
    static constexpr const char* backUpName = "bap2";
    // The no-cloud-space message was shown in this process.
    static inline bool CloudFullShown = false;

    // The store with the save settings; every save operation of the game goes through it.
    static platform::SaveStore& Store();
    // The folder of the device copies, where unreadable ones are kept aside too.
    static std::filesystem::path SavesFolder();

    // Throw platform::SaveStoreError when the store cannot write. Safe on the storage worker.
    static void Save(const SaveData& record, bool isBackup);
    static void SaveText(std::string_view text, bool isBackup);
    static bool ExistLocal();
    static bool ExistBackup();
    static void DeleteLocal();

    // The record of one key. Throws SaveStoreError (missing, damaged, sealed with another password)
    // or SaveRecordError (no usable record).
    static SaveData LoadKey(std::string_view key);
    // Throws as LoadKey does when the copy cannot be read; reports nothing else.
    static void CheckKey(std::string_view key);
    // The main copy, else (logged "Error loading + " and why) the backup copy. A copy that cannot
    // be read is moved aside first (see SetAside), so a later save never writes over it. Throws
    // the backup's failure when neither copy can be read.
    static SaveData LoadLocal();
    // Renames the file of an unreadable copy to "<file>.unreadable-<ms>" next to it and answers the
    // new path. When that fails, every later write is refused for the rest of the run.
    static std::optional<std::filesystem::path> SetAside(std::string_view key);
    // Refuses every later write for the rest of the run (logged with the reason): used when writing
    // would destroy a copy that must stay as it is.
    static void HoldBackWrites(std::string_view reason);
    static bool WritesHeldBack() { return writesHeldBack; }

    // Seals the record into cloud storage and asks for a synchronize. Throws when the record
    // cannot be sealed or the cloud storage refuses it.
    static void SaveToCloud(const SaveData& record);
    static void SaveTextToCloud(std::string_view text);
    // Bytes already sealed (by the storage worker) into cloud storage, and a synchronize.
    static void SaveBytesToCloud(const std::vector<uint8_t>& bytes);
    static void OnDoneCloudSaving(const platform::SyncResult& result);
    static void OnSavedDataChanged(platform::SavedDataChangeReason reason);
    // The cloud copy; nothing when cloud storage holds none. Throws when it cannot be read.
    static std::optional<SaveData> LoadFromCloud();

    // As at process start (tests).
    static void ResetForTests();

private:
    // Read by the storage worker too.
    static inline std::atomic<bool> writesHeldBack{false};
};

}  // namespace game
