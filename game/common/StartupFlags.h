#pragma once
// The process-wide flags the start-up leaves behind for every later scene. They live here, below
// the start-up, so the clock, the remote configuration and analytics can read them; the start-up
// itself (StartupGame, which derives from this) is the one that sets most of them.
#include <atomic>
#include <optional>

#include "engine/core/DateTime.h"

namespace game {

struct StartupFlags {
    // Written from the backend check's worker thread, read on the main thread.
    static inline std::atomic<bool> BackendAvailable{false};
    static inline bool WaitingForAuth = false;
    static inline bool WaitingForCloudSync = false;
    static inline bool SuccessfullyFetchedCloudData = false;
    // The sequence reached its end; the clock's pause handling waits for it.
    static inline bool Initilized = false;
    static inline bool TimedOutWaitingForServerTime = false;
    static inline bool OfflineMode = false;
    static inline bool ConfirmedPPAndTos = false;
    static inline bool LookForCloudSave = false;
    // The server time delivered during the start-up (UTC); empty until then, or after a failure.
    static inline std::optional<engine::DateTime> ServerTime;

    // Every flag back to its process-start value.
    static void ResetFlags() {
        BackendAvailable = false;
        WaitingForAuth = false;
        WaitingForCloudSync = false;
        SuccessfullyFetchedCloudData = false;
        Initilized = false;
        TimedOutWaitingForServerTime = false;
        OfflineMode = false;
        ConfirmedPPAndTos = false;
        LookForCloudSave = false;
        ServerTime.reset();
    }
};

}  // namespace game
