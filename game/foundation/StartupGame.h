#pragma once
// The start-up scene's sequence and the process-wide flags it leaves behind for every later
// scene. The flags are static: they outlive the splash scene.
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "game/foundation/CSVReader.h"

namespace game {

class StartupGame : public engine::Component {
public:
    // Written from the backend check's worker thread, read on the main thread.
    static inline std::atomic<bool> BackendAvailable{false};
    static inline bool WaitingForAuth = false;
    static inline bool WaitingForCloudSync = false;
    static inline bool SuccessfullyFetchedCloudData = false;
    static inline bool Initilized = false;
    static inline bool TimedOutWaitingForServerTime = false;
    static inline bool OfflineMode = false;
    static inline bool ConfirmedPPAndTos = false;
    static inline bool LookForCloudSave = false;
    static inline std::optional<engine::DateTime> ServerTime;

    // The loader every table reader goes through: the packaged table when `useLocalBalancing` is
    // set or no text is given, else the given text. Nothing (logged) for a missing table.
    static std::optional<BalancingTable> Load(std::string_view name, std::string_view keyGameSettings,
                                              bool useLocalBalancing);
    // The tables read by name during the start-up, each handed to its consumer.
    static std::optional<BalancingTable> LoadEnemyBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadLevelUpBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadSkillsBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> LoadContractBalancing(bool useLocalBalancing = true);
    static std::optional<BalancingTable> FetchLocalIAPConfig(bool useLocalBalancing = true);
};

}  // namespace game
