#pragma once
// The fight's pause. While anything holds it the engine runs at one billionth of real speed (not
// zero: the game clock multiplies frame time back, so server-based time keeps running) and
// IsGamePaused is set.
//
// A pause belongs to its owner: the level-up panel, the first fight's rage tutorial and the
// player's own pause each take and release theirs, and the fight runs again only once the last
// owner has let go, so one never resumes a pause another still needs. A scene load releases
// every owner: a pause never carries over into the next scene.
#include <functional>

namespace game {

enum class PauseOwner { LevelUpPanel, RageTutorial, Player };

class PauseGame {
public:
    static constexpr float PauseGameModifer = 1000000000.0f;
    // Read by the game clock and the hero's footsteps; changed only by the operations below.
    static inline bool IsGamePaused = false;
    // Stops the hero's footstep sound when a pause begins (connected by the fight).
    static inline std::function<void()> StopPlayingFootSteps;

    // Taking a pause the owner already holds changes nothing.
    static void Pause(PauseOwner owner);
    // Releasing a pause the owner does not hold changes nothing.
    static void UnPause(PauseOwner owner);
    static bool IsPausedBy(PauseOwner owner);
    // Every owner released and full speed again (a scene load, a process reset).
    static void ReleaseAll();

private:
    static void Apply();
    static inline unsigned owners_ = 0;
};

}  // namespace game
