/*
 * Ranks the racers by distance and writes the ranking to the HUD's labels. InitScoreBoard copies
 * the ghosts' distances and names into rows and adds the hero's; UpdateScoreBoard then moves only
 * the hero, sorts again, redraws and saves his place. Until the rows are filled, playerScore is -1
 * and updates return at once. A ghost whose distance changes after the fill keeps its old value
 * here.
 */
#include "game/pvp/PvPScoreboard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/pvp/PvPManager.h"
#include "game/pvp/PvPOpponent.h"

namespace game {

namespace {
constexpr float kRowHeight = 27.0f;
// Centre of the first row; each next one lies kRowHeight lower, so row 11 sits at 148 - 27 × 10 =
// -122.
constexpr float kTop = 148.0f;
}  // namespace

PvPScoreboard* PvPScoreboard::Create(engine::GameObject& board) {
    auto* scoreboard = board.AddComponent<PvPScoreboard>();
    for (int i = 0; i < kRows; ++i) {
        engine::Label* row = battleui::Text(board, "Row" + std::to_string(i + 1), {260.0f, kRowHeight},
                                            {0.0f, kTop - kRowHeight * static_cast<float>(i)}, 22.0f,
                                            engine::Color::White(), engine::Label::AlignH::Left);
        scoreboard->scoreLabels.push_back(row);
    }
    return scoreboard;
}

std::string PvPScoreboard::PlayerRowName(const std::string& playerName) {
    // The hero's own name passes the name rules; angle brackets are dropped all the same, so the
    // row's colour markup is the only markup in it.
    std::string plain;
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character never equal an
    // angle bracket.
    for (char c : playerName) {
        if (c != '<' && c != '>') plain += c;
    }
    return "<color=#C0344B>-> " + plain + "</color>";
}

// Updates are dropped while the board is hidden, so it catches up when it is shown; on other level
// types the saved place stays untouched.
void PvPScoreboard::OnEnable() {
    if (ExtensionMethods::IsOfLevelType(static_cast<LocationID>(SceneHandOver::Level), LevelType::PvP))
        UpdateScoreBoard();
}

void PvPScoreboard::InitScoreBoard() {
    std::vector<const PvPOpponent*> ghosts;
    if (PvPManager* manager = PvPManager::Instance()) {
        for (const auto& ref : manager->opponents) {
            if (const PvPOpponent* ghost = ref.Get()) ghosts.push_back(ghost);
        }
    }
    InitScoreBoard(ghosts, Party::Instance().GetPvPPlayerName());
}

// The ghosts must not be null, as the sort reads through each pointer. The hero goes in last at
// distance 0, so with ten ghosts playerScore is 10.
void PvPScoreboard::InitScoreBoard(const std::vector<const PvPOpponent*>& ghosts, const std::string& playerName) {
    // One race, one set of rows: a second fill never doubles them past the labels.
    scores.clear();
    std::vector<const PvPOpponent*> sorted = ghosts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PvPOpponent* a, const PvPOpponent* b) { return a->GetDistance() > b->GetDistance(); });
    for (const PvPOpponent* ghost : sorted) scores.emplace_back(ghost->GetDistance(), ghost->GetName(), false);
    scores.emplace_back(0.0f, PlayerRowName(playerName), true);
    playerScore = static_cast<int>(scores.size()) - 1;
}

void PvPScoreboard::UpdateScoreBoard() {
    const BattleCharacter* hero = BattleCharacter::Hero();
    UpdateScoreBoard(hero != nullptr ? hero->transform().position().x : 0.0f);
}

void PvPScoreboard::UpdateScoreBoard(float heroX) {
    if (!gameObject().activeInHierarchy() || playerScore < 0) return;
    scores[static_cast<size_t>(playerScore)].Distance = heroX;
    // Stable, so on equal distances the earlier order holds. With ghosts at 300, 200 and 100 and
    // the hero moving from 0 to 200, he lands behind the ghost at 200, in place 3.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const PvPScore& a, const PvPScore& b) { return a.Distance > b.Distance; });
    int place = -1;
    for (size_t i = 0; i < scores.size(); ++i) {
        const PvPScore& row = scores[i];
        if (row.IsPlayer) {
            playerScore = static_cast<int>(i);
            place = static_cast<int>(i) + 1;
        }
        // Comes after the hero's place is taken, so he is ranked even when his row has no label.
        if (i >= scoreLabels.size() || scoreLabels[i] == nullptr) continue;
        engine::Label& label = *scoreLabels[i];
        const std::string number = std::to_string(i + 1);
        // Only the hero's row carries markup; a ghost's name is shown as it is.
        label.SetRichText(row.IsPlayer);
        // Strictly greater: a ghost level with the hero already shows its name, though it may
        // still rank above him.
        if (!row.IsPlayer && row.Distance > heroX) {
            ExtensionMethods::SetTranslatedText(label, number + ". ?");
        } else {
            ExtensionMethods::SetTranslatedText(label, number + ". " + row.Name);
        }
    }
    engine::Log::Info("Player is at " + std::to_string(place));
    // The preference store writes its file at every change: the same place is not written again.
    Party& party = Party::Instance();
    if (party.GetSavedPvPPosition() != place) party.SetSavedPvPPosition(place);
}

void PvPScoreboard::Show() { gameObject().SetActive(true); }

// Also freezes the saved place, since a hidden board returns from UpdateScoreBoard before storing
// anything.
void PvPScoreboard::Hide() { gameObject().SetActive(false); }

}  // namespace game
