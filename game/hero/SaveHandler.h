#pragma once
// The one way in and out of the save game. A save builds a fresh record from every manager that
// keeps something and writes it under the main key, optionally under the backup key too, and
// optionally pushes a cloud copy. A load reads the main copy (else the backup) and applies it once
// onto the freshly built managers. A save counter, kept in the record, orders the copies.
#include <functional>
#include <string>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/SaveData.h"

namespace game {

class SaveHandler : public Singleton<SaveHandler> {
public:
    // Saves made by this save history: raised by every file save that reached the main copy,
    // written into each record, set from the record that is loaded.
    static inline int SaveCount = 0;

    // Each answers whether the save was written (main copy and, when asked, the backup). A failure
    // is logged; the counter is raised only when the main copy was written.
    bool SaveToFile(bool saveToBackup) { return Save(saveToBackup); }
    bool SaveToFileAndSyncToCloud(bool saveToBackup);
    bool Save(bool saveToBackup);
    // A cloud copy of the state now, carrying the counter of the last file save.
    void SyncToCloud();

    // A record of the live state, with the current counter.
    SaveData GetSaveData() const;

    // A device copy exists: the main copy, or the backup alone.
    bool SavedGameExists() const;
    // Reads the device copy and applies it; answers whether a record was applied. Nothing happens
    // without a copy; when no copy can be read the failure is logged, the unreadable files are
    // moved aside and nothing is applied.
    bool LoadLocalData();
    // Applies a record onto the freshly built managers: all or nothing. A record that fails its
    // checks, or a second record in one run, is refused (logged) and nothing changes.
    bool LoadData(const SaveData& record);
    bool HasLoadedSave() const { return applied_; }
    // Deletes the main copy only; the backup stays.
    void DeleteSave();

    // The world area the map shows is the scene hand-over's (SceneHandOver::CurrentWorld); tests
    // may put their own in its place.
    std::function<WorldID()> ReadCurrentWorld;
    std::function<void(WorldID)> WriteCurrentWorld;

    // Counter 0, nothing applied, no hooks (tests).
    void ResetForTests();

private:
    friend class Singleton<SaveHandler>;
    SaveHandler() = default;

    struct WrittenCopies {
        bool mainCopy = false;  // the counter was raised
        bool complete = false;  // and the backup too, when asked
        std::string text;
    };
    WrittenCopies WriteCopies(bool saveToBackup);
    SaveData BuildRecord(int saveCount) const;
    void Apply(const SaveData& record);
    WorldID CurrentWorld() const;
    void SetCurrentWorld(WorldID world);

    bool applied_ = false;
};

}  // namespace game
