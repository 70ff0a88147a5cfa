#pragma once
// The level-up pause. While it is set the engine runs at one billionth of real speed, and the
// game clock multiplies frame time back so server-based time keeps running.
namespace game {

class PauseGame {
public:
    static constexpr float PauseGameModifer = 1000000000.0f;
    static inline bool IsGamePaused = false;
};

}  // namespace game
