#pragma once
// The race's scoreboard on the battle HUD: one row per racer by how far each got, where ghosts
// still ahead of the hero show "?" until he passes their end point. Every update stores the
// hero's place as PvPSavedPosition: a game closed mid-race is charged that place's trophies.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Label;
}

namespace game {

class PvPOpponent;

struct PvPScore {
    float Distance = 0.0f;
    std::string Name;
    bool IsPlayer = false;
    PvPScore(float score, std::string name, bool isPlayer) : Distance(score), Name(std::move(name)), IsPlayer(isPlayer) {}
};

class PvPScoreboard : public engine::Component {
public:
    static constexpr int kRows = 11;

    std::vector<engine::Label*> scoreLabels;
    std::vector<PvPScore> scores;
    // Index of the hero's row in `scores`; -1 before InitScoreBoard.
    int playerScore = -1;

    // Rows and labels on the HUD's board object.
    static PvPScoreboard* Create(engine::GameObject& board);

    void OnEnable() override;
    // The rows of the race's ghosts and the hero (a second call starts the rows over).
    void InitScoreBoard();
    void InitScoreBoard(const std::vector<const PvPOpponent*>& ghosts, const std::string& playerName);
    void UpdateScoreBoard();
    // With the hero at `heroX` (tests and the live update).
    void UpdateScoreBoard(float heroX);
    void Show();
    void Hide();

    // The hero's row text: his name in the board's colour.
    static std::string PlayerRowName(const std::string& playerName);
};

}  // namespace game
