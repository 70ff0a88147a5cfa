#include "game/hero/SaveHandler.h"

#include "engine/core/Log.h"

namespace game {

// Until the save format lands nothing is written; callers already handle a failed save.
bool SaveHandler::SaveToFile(bool) {
    engine::Log::Warning("Saving is not available yet");
    return false;
}

bool SaveHandler::SaveToFileAndSyncToCloud(bool saveBackup) { return SaveToFile(saveBackup); }

void SaveHandler::SyncToCloud() {}

bool SaveHandler::SavedGameExists() { return false; }

}  // namespace game
