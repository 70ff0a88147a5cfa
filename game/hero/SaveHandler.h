#pragma once
// The one way in and out of the save game. A save builds a fresh record from every manager that
// keeps something and hands it to the storage worker, which writes it under the main key,
// optionally under the backup key too; a cloud copy of the written text may follow. A load reads
// the main copy (else the backup) and applies it once onto the freshly built managers. A save
// counter, kept in the record, orders the copies.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/SaveData.h"

namespace game {

class SaveHandler : public Singleton<SaveHandler> {
public:
    // Saves made by this save history: raised when a file save reached the main copy, written
    // into each record, set from the record that is loaded.
    static inline int SaveCount = 0;

    // Each builds the record now, on the main thread, and hands its text to the storage worker,
    // which writes the main copy and, when asked, the backup; a save still waiting there is
    // replaced by this newer one. Answers whether the save was handed over. How the writes went
    // comes back on the main thread: the counter is raised once the main copy is written, and a
    // failure is logged and told to the player (once per cause), the next save trying again.
    bool SaveToFile(bool saveToBackup) { return Save(saveToBackup); }
    // The same, and once the main copy is written that very text goes to the cloud.
    bool SaveToFileAndSyncToCloud(bool saveToBackup);
    bool Save(bool saveToBackup);
    // A cloud copy of the last state the device holds (written in this run, or read at start-up),
    // with its counter, so no other state ever goes out under a counter a device copy has.
    void SyncToCloud();
    // Blocks until the storage worker has written everything handed over, then takes the
    // outcomes on this (main) thread. Quitting and pausing call it. Answers whether every save it
    // took an outcome of was written whole.
    bool WaitForWrites();

    // A record of the live state, with the current counter.
    SaveData GetSaveData() const;

    // A device copy exists: the main copy, or the backup alone.
    bool SavedGameExists() const;
    // Reads the device copy and applies it; answers whether a record was applied. Nothing happens
    // without a copy; when no copy can be read the failure is logged, the unreadable files are
    // moved aside and nothing is applied. A backup that cannot be read while the main copy can is
    // kept aside and written again from the main copy.
    bool LoadLocalData();
    // Applies a record onto the freshly built managers: all or nothing. A record that fails its
    // checks, or a second record in one run, is refused (logged) and nothing changes.
    bool LoadData(const SaveData& record);
    // After a start-up applied a record while the main copy is readable: a backup that cannot be
    // read is kept aside and written again from the applied record. LoadLocalData does it itself.
    void CheckBackup();
    bool HasLoadedSave() const { return applied_; }
    // Deletes the main copy only; the backup stays.
    void DeleteSave();

    // The world area the map shows is the scene hand-over's (SceneHandOver::CurrentWorld); tests
    // may put their own in its place.
    std::function<WorldID()> ReadCurrentWorld;
    std::function<void(WorldID)> WriteCurrentWorld;
    // Tells the player that saving failed and why; the scene's message box unless replaced.
    // Answers whether the player was told: a scene without a message box tells nobody, and the
    // cause is told at its next failure instead.
    std::function<bool(const std::string& text)> ShowSaveFailed;

    // Nothing is saved for the rest of the process (the data folder cannot be written): said once
    // in the log with the reason, and every later save asks nothing of the disk, the cloud or the
    // player. Loading still reads what the folder holds.
    void TurnOffSaving(const std::string& why);
    bool SavingIsOff() const { return savingOff_; }

    // Every write finished, counter 0, nothing applied, no hooks (tests).
    void ResetForTests();

private:
    friend class Singleton<SaveHandler>;
    SaveHandler();

    // A save waiting for the storage worker, and what came of one.
    struct Job {
        std::string text;
        int count = 0;
        bool backup = false;
        bool cloud = false;
    };
    struct Outcome {
        Job job;
        bool mainCopy = false;  // the counter may be raised
        bool complete = false;  // and the backup too, when asked
        std::string error;
        std::vector<uint8_t> cloudBytes;  // sealed on the worker, when a cloud copy was asked
    };

    bool HandOver(bool saveToBackup, bool cloud);
    int IssueCount();
    void WritePending();
    bool DeliverOutcomes();
    void ReportFailure(const std::string& error);
    SaveData BuildRecord(int saveCount) const;
    void Apply(const SaveData& record);
    WorldID CurrentWorld() const;
    void SetCurrentWorld(WorldID world);

    bool applied_ = false;
    bool savingOff_ = false;
    // The highest counter handed out; a failed write gives its number back.
    int issued_ = 0;
    // The text of the last state the device holds; what SyncToCloud pushes.
    std::string deviceText_;
    std::set<std::string> reportedCauses_;

    std::mutex mutex_;  // guards the two below, shared with the storage worker
    std::optional<Job> pending_;
    std::vector<Outcome> outcomes_;
};

}  // namespace game
