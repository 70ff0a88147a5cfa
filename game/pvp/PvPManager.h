#pragma once
// The league side of a fight on a league level: the race against ten ghosts. It fetches the
// opponents (25 s at most), lets the ghosts run in behind the hero and off to where their runs
// ended, releases the hero, reports his result to the game server once, and at the run's end
// lines every racer up, counts the player's trophies on the after-fight panel and saves.
//
// Every fight scene holds one; outside a league level it only keeps its waiting label hidden.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/Singleton.h"
#include "game/pvp/PvPOpponentDTO.h"
#include "platform/common/Task.h"
#include "platform/functions/CallData.h"

namespace engine {
class GameObject;
class Label;
class Transform;
}  // namespace engine

namespace game {

class PvPAfterFightUI;
class PvPOpponent;
class PvPOpponentUI;
class PvPScoreboard;
class TemporaryCameraTarget;

class PvPManager : public SceneSingleton<PvPManager> {
public:
    static constexpr float kTimeOutSeconds = 25.0f;
    // The run-in's camera target, behind the hero's start: the camera, which looks ahead of its
    // target, then frames the hero and the ten places behind him.
    static constexpr float kIntroCameraFromHero = -9.0f;
    static constexpr float kLineUpCameraX = -21.0f;
    static constexpr float kLineUpStartX = -25.0f;
    static constexpr float kLineUpSpacing = 1.1f;
    static constexpr float kLineUpNameStagger = 0.75f;

    engine::GameObject* OpponentParent = nullptr;
    std::vector<engine::Ref<PvPOpponent>> opponents;
    engine::Ref<TemporaryCameraTarget> tempTarget;
    int leftRunning = 0;
    bool timeoutWaitingForOpponents = false;
    engine::Ref<engine::GameObject> errorScreen;
    engine::Ref<engine::Label> waintingLabel;
    // The hero's own display (his trophies and trophy change).
    engine::Ref<PvPOpponentUI> heroUI;
    engine::Ref<PvPScoreboard> scoreboard;

    PvPManager();

    void Start() override;
    void Update() override;

    void InitPvp();
    void SendPvPResult();
    void DoLevelDone();

    // Whether the race has its opponents (the waiting label is down).
    bool HasOpponents() const { return !opponents.empty(); }
    bool IsShowingError() const;
    // The run's result went to the server (or was due while the player's reports are stopped).
    bool ResultSent() const { return reported_; }
    bool IsRewarding() const { return rewarding_; }

    // The hero's place among the racers: 1 when he beat the level, else one behind every ghost
    // that got strictly further (a ghost at exactly his x ranks behind him). The report and the
    // reward both count by it.
    static int Ranking(float heroX, const std::vector<float>& ghostXs, bool beatLevel);
    int GetMyTrophyResult() const;
    // One step of the counting: moves `reward` one towards 0 and the profile's trophies with it;
    // true when there was no trophy left to lose.
    static bool CountOneTrophy(int& reward);
    // The reply's records that race: the ten with the lowest end points.
    static std::vector<PvPOpponentDTO> KeepLowest(std::vector<PvPOpponentDTO> records);

    void InstantiateOpponents(const std::vector<PvPOpponentDTO>& enemies);
    float GetSpotToRunTo(const PvPOpponent& opponent) const;
    void OnPressContinue();

private:
    engine::Routine GetOpponentsFromServer();
    engine::Routine IntroPvPOpponent();
    engine::Routine OpponentsStartRunningPvP();
    engine::Routine RewardPlayers();
    void SetWaitingLabel();
    void TurnOffWaitingLabel();
    void SetupWaiting();
    void TimeOutWaitForOpponents();
    void HandleError();
    void ShowErrorScreen();
    void DoneRunning(PvPOpponent& opponent);
    void MoveOpponentsToDeathPosition();
    void CleanUpBeforeReward();
    void PositionAllPlyersForReward(const std::vector<engine::Transform*>& allPlayer);
    std::vector<PvPOpponent*> Ghosts() const;
    float HeroX() const;

    bool started_ = false;
    bool initPending_ = false;
    bool pulsing_ = false;
    bool reported_ = false;
    bool rewarding_ = false;
    PvPAfterFightUI* afterFight_ = nullptr;
};

}  // namespace game
