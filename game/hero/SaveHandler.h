#pragma once
// Writes the whole persistent state to the encrypted store ("bap1", backup "bap2") and pushes
// cloud copies; reads it back at start-up.
#include "game/foundation/Singleton.h"

namespace game {

class SaveHandler : public Singleton<SaveHandler> {
public:
    // Each answers whether the save was written.
    bool SaveToFile(bool saveBackup);
    bool SaveToFileAndSyncToCloud(bool saveBackup);
    void SyncToCloud();
    bool SavedGameExists();
};

}  // namespace game
