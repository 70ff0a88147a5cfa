/*
 * Runs a league race from start to finish: it fetches the opponents, plays their run-in, reports
 * the hero's result and pays out the trophies. The work is a chain of coroutines: the fetch starts
 * the intro, the intro ends by offering a continue button, and that button starts the race itself.
 * DoLevelDone later starts the reward sequence. Ghosts are held as references in one list, and the
 * rankings are computed from where those ghosts and the hero stand at the moment of asking. A
 * failed or late fetch leaves the chain at the error screen.
 */
#include "game/pvp/PvPManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/LevelExtensions.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/Battlefield.h"
#include "game/battle/FightCamera.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/HUD.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/common/RandomHelper.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/AnalyticsEvents.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/levels/LevelBuilder.h"
#include "game/pvp/PvPAfterFightUI.h"
#include "game/pvp/PvPOpponent.h"
#include "game/pvp/PvPOpponentFactory.h"
#include "game/pvp/PvPScoreboard.h"
#include "game/pvp/ServerManager.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/FadeInLevel.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

// Null when there is no battlefield or it has no HUD, so each use below tests the result first.
HUD* Hud() {
    Battlefield* fight = Battlefield::Instance();
    return fight != nullptr ? fight->Hud.Get() : nullptr;
}

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

bool OnLeagueLevel() {
    return ExtensionMethods::IsOfLevelType(static_cast<LocationID>(SceneHandOver::Level), LevelType::PvP);
}

}  // namespace

PvPManager::PvPManager() {
    // Invoke and CancelInvoke in SetupWaiting find the method by this name, so the three strings
    // must stay identical.
    RegisterMethod("TimeOutWaitForOpponents", [this] { TimeOutWaitForOpponents(); });
}

void PvPManager::Update() {
    // The waiting label swings to opaque white and back once a second while it waits.
    engine::Label* label = waintingLabel.Get();
    if (!pulsing_ || label == nullptr) return;
    // The phase runs from 0 to 1 each second and is folded into a triangle: at 0 the alpha is
    // 0.35, at 0.25 it is 0.675, at 0.5 it peaks at 1, and then it falls back the same way.
    const float phase = static_cast<float>(std::fmod(engine::Time::time(), 1.0));
    const float alpha = 0.35f + 0.65f * (1.0f - std::abs(phase * 2.0f - 1.0f));
    label->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

bool PvPManager::IsShowingError() const {
    const engine::GameObject* screen = errorScreen.Get();
    return screen != nullptr && screen->activeInHierarchy();
}

// ---- the fetch ----

void PvPManager::Start() {
    started_ = true;
    // Replays a request that InitPvp had to put off because it came before Start.
    if (initPending_) InitPvp();
}

void PvPManager::InitPvp() {
    // The fight's start asks while the scene is still being made: the race begins with it.
    if (!started_) {
        initPending_ = true;
        return;
    }
    initPending_ = false;
    if (HUD* hud = Hud()) {
        hud->HidePotions();
        hud->HideInteractButton();
    }
    if (PvPScoreboard* board = scoreboard.Get()) board->Hide();
    Party::Instance().SetSavedPvPPosition(-1);
    StartCoroutine(GetOpponentsFromServer());
}

// Fetches the racers in steps: camera, first-time introduction, waiting label, request, then
// building the ghosts. Each failure goes through HandleError and ends the routine, so the intro
// starts only with a usable list.
engine::Routine PvPManager::GetOpponentsFromServer() {
    if (TemporaryCameraTarget* target = tempTarget.Get()) {
        target->InstaMove(HeroX() + kIntroCameraFromHero);
        target->ActivateCameraOnThis();
    }
    co_await engine::WaitForSeconds(0.01f);

    // The introduction belongs to a try count of exactly 1. The dialog view must exist too, since
    // without its button nothing would set the flag and the wait would never end.
    if (Party::Instance().GetNumberOfTriesLevel(LocationID::PvPLevel1) == 1) {
        // The button's callback and the wait condition share this flag, so it stays alive for as
        // long as either of them holds it.
        auto accepted = std::make_shared<bool>(false);
        ViewManagerWorld* views = ViewManagerWorld::Instance();
        if (views != nullptr && views->GetView(ViewType::DialogBox) != nullptr) {
            DialogBoxHelper::CreateOkDialogue(Tr("PvP.Intro"), Tr("General.OkCapital"), [accepted] { *accepted = true; });
            auto done = [accepted] { return *accepted; };
            co_await engine::WaitUntil(done);
        }
    }

    SetWaitingLabel();
    co_await engine::WaitForSeconds(1.0f);

    // Clears the time-out flag and starts the timer before the request goes out, so the wait below
    // cannot end on a flag left from earlier.
    SetupWaiting();
    platform::Task<platform::DataValue> request = ServerManager::Instance().GetPvPOpponents(SceneHandOver::Level);
    auto answered = [request, this] { return request.IsCompleted() || timeoutWaitingForOpponents; };
    co_await engine::WaitUntil(answered);

    // A reply after the time-out is not read: the race has already given up.
    if (timeoutWaitingForOpponents || !request.IsCompletedSuccessfully()) {
        if (timeoutWaitingForOpponents) engine::Log::Warning("No league opponents within 25 seconds");
        HandleError();
        co_return;
    }
    std::optional<std::vector<PvPOpponentDTO>> records = PvPOpponentFactory::CreateEnemiesFromServerData(request.Result());
    // Only a missing list is an error here. An empty list passes and goes on to
    // FillListWithIsDoneEnemies.
    if (!records) {
        engine::Log::Error("The league's opponents came as something other than a list");
        HandleError();
        co_return;
    }
    // The cut comes before the shuffle because it may sort the records, which would undo a shuffle
    // done earlier. The filling comes last, so only records from the server are shuffled.
    std::vector<PvPOpponentDTO> racers = KeepLowest(std::move(*records));
    ExtensionMethods::Shuffle(racers);
    PvPOpponentFactory::FillListWithIsDoneEnemies(racers);
    InstantiateOpponents(racers);
    StartCoroutine(IntroPvPOpponent());
}

std::vector<PvPOpponentDTO> PvPManager::KeepLowest(std::vector<PvPOpponentDTO> records) {
    // A list that already fits is returned in its own order. A longer one is sorted by result and
    // cut from the far end: with room for two, results 30, 10 and 20 leave 10 and 20. The stable
    // sort keeps equal results in the order they arrived.
    if (records.size() <= static_cast<size_t>(PvPOpponentFactory::kRaceSize)) return records;
    std::stable_sort(records.begin(), records.end(),
                     [](const PvPOpponentDTO& a, const PvPOpponentDTO& b) { return a.xPosResult < b.xPosResult; });
    records.resize(static_cast<size_t>(PvPOpponentFactory::kRaceSize));
    return records;
}

void PvPManager::SetWaitingLabel() {
    if (engine::Label* label = waintingLabel.Get()) {
        label->gameObject().SetActive(true);
        pulsing_ = true;
    }
}

void PvPManager::TurnOffWaitingLabel() {
    pulsing_ = false;
    if (engine::Label* label = waintingLabel.Get()) label->gameObject().SetActive(false);
}

void PvPManager::SetupWaiting() {
    timeoutWaitingForOpponents = false;
    // A timer still pending from an earlier wait would otherwise end this one too soon.
    CancelInvoke("TimeOutWaitForOpponents");
    Invoke("TimeOutWaitForOpponents", kTimeOutSeconds);
}

// Only raises the flag. The fetch coroutine notices it in its wait condition and does the error
// handling itself.
void PvPManager::TimeOutWaitForOpponents() { timeoutWaitingForOpponents = true; }

void PvPManager::HandleError() {
    // Cleared before the save, so that the state being written no longer has the player in a
    // league fight.
    Party::Instance().IsInPvPFight = false;
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    ShowErrorScreen();
}

void PvPManager::ShowErrorScreen() {
    if (engine::GameObject* screen = errorScreen.Get()) screen->SetActive(true);
}

// ---- the run-in ----

void PvPManager::InstantiateOpponents(const std::vector<PvPOpponentDTO>& enemies) {
    PrefabManager* prefabs = PrefabManager::Instance();
    int i = 0;
    for (const PvPOpponentDTO& record : enemies) {
        // Without a prefab manager the built-in template names are used.
        const std::string name = record.apperance.isMale ? (prefabs ? prefabs->PvPOpponentMale : "PvPOpponentMale")
                                                         : (prefabs ? prefabs->PvPOpponentFemale : "PvPOpponentFemale");
        engine::GameObject* ghost = engine::Templates::Instantiate(name, OpponentParent);
        if (ghost == nullptr) continue;
        ghost->transform().SetLocalPosition(
            {static_cast<float>(RandomHelper::RangeRandom(-36, -32)), LevelBuilder::RoadY, 0.0f});
        auto* opponent = ghost->GetComponent<PvPOpponent>();
        if (opponent == nullptr) continue;
        // The index advances only for ghosts that are really added, so the numbers have no gaps
        // even if a template fails. GetSpotToRunTo relies on this for even spacing.
        opponent->Init(i++, record);
        opponents.emplace_back(opponent);
    }
}

// Leaves out ghosts that have been destroyed. The plain pointers are good only for the moment:
// code that waits in between should hold a reference and look it up again.
std::vector<PvPOpponent*> PvPManager::Ghosts() const {
    std::vector<PvPOpponent*> ghosts;
    for (const auto& ref : opponents) {
        if (PvPOpponent* ghost = ref.Get()) ghosts.push_back(ghost);
    }
    return ghosts;
}

float PvPManager::HeroX() const {
    const BattleCharacter* hero = BattleCharacter::Hero();
    return hero != nullptr ? hero->transform().position().x : 0.0f;
}

float PvPManager::GetSpotToRunTo(const PvPOpponent& opponent) const {
    // Spots lie behind the hero, one unit per index, with a little random spread. With the hero at
    // 0, index 2 stops between -3.96 and -4.04.
    return HeroX() - (RandomHelper::RangeRandomFloat(1.46f, 1.54f) + static_cast<float>(opponent.index)) - 0.5f;
}

void PvPManager::DoneRunning(PvPOpponent& opponent) {
    // IntroPvPOpponent waits for this count to reach zero, so it must drop once for each finished
    // run.
    --leftRunning;
    // A unit apart behind the hero: every other name a line higher, so each can be read.
    if (opponent.index % 2 == 1 && opponent.pvpOpponentUI != nullptr) {
        const engine::Vec3 at = opponent.pvpOpponentUI->transform().localPosition();
        opponent.pvpOpponentUI->transform().SetLocalPosition({at.x, at.y + kLineUpNameStagger, at.z});
    }
    opponent.ShowOpponentUI();
}

engine::Routine PvPManager::IntroPvPOpponent() {
    if (HUD* hud = Hud()) hud->InitScoreBoard();
    std::vector<PvPOpponent*> order = Ghosts();
    ExtensionMethods::Shuffle(order);
    // Set before the first run starts, because the arrival callbacks count it down.
    leftRunning = static_cast<int>(order.size());
    for (PvPOpponent* ghost : order) {
        co_await engine::WaitForSeconds(RandomHelper::RangeRandomFloat(0.0f, 0.35f));
        engine::Ref<PvPOpponent> ref(ghost);
        if (ghost == nullptr || ref.Get() == nullptr) continue;
        ghost->RunToSpot(GetSpotToRunTo(*ghost), [this, ref] {
            if (PvPOpponent* g = ref.Get()) DoneRunning(*g);
        });
    }
    TurnOffWaitingLabel();
    auto running = [this] { return leftRunning > 0; };
    while (running()) co_await engine::WaitForSeconds(0.1f);
    co_await engine::WaitForSeconds(0.15f);
    if (PvPOpponentUI* mine = heroUI.Get()) mine->ShowCurrentTrophyCount(Party::Instance().GetTrophies());
    co_await engine::WaitForSeconds(0.7f);
    engine::Ref<PvPManager> self(this);
    if (HUD* hud = Hud()) {
        // The button may be pressed long after this routine has ended, so its callback looks the
        // manager up through a reference.
        hud->ShowInteractButton([self] {
            if (PvPManager* m = self.Get()) m->OnPressContinue();
        });
    }
}

void PvPManager::OnPressContinue() {
    if (PvPOpponentUI* mine = heroUI.Get()) mine->HideTrophyCount();
    StartCoroutine(OpponentsStartRunningPvP());
}

engine::Routine PvPManager::OpponentsStartRunningPvP() {
    std::vector<PvPOpponent*> order = Ghosts();
    ExtensionMethods::Shuffle(order);
    for (PvPOpponent* ghost : order) {
        // Taken before the wait, so a ghost destroyed during the delay is not told to run.
        engine::Ref<PvPOpponent> ref(ghost);
        ghost->HidePvPUI();
        co_await engine::WaitForSeconds(RandomHelper::RangeRandomFloat(0.0f, 0.12f));
        // The hero's position is read at each start, and no callback is passed because nothing
        // counts these arrivals; the fixed wait below covers the run instead.
        if (PvPOpponent* g = ref.Get()) g->RunToSpot(HeroX() + 10.0f, nullptr);
    }
    co_await engine::WaitForSeconds(3.5f);
    MoveOpponentsToDeathPosition();
    co_await engine::WaitForSeconds(0.1f);
    if (TemporaryCameraTarget* target = tempTarget.Get()) target->SlowlyMove(HeroX(), false, 1.25f);
    int real = 0;
    for (PvPOpponent* ghost : Ghosts()) {
        // Ghosts that report IsDone are left out of the opponent count sent to analytics.
        if (!ghost->IsDone()) ++real;
    }
    const PvPLeagueType league = PvPGameBalancer::GetLeagueFromTrophyCount(Party::Instance().GetTrophies());
    if (AnalyticsEvents::IsInstalled()) AnalyticsEvents::Get().SendPvPMatchStarted(real, engine::EnumName(league));
    co_await engine::WaitForSeconds(1.0f);
    if (TemporaryCameraTarget* target = tempTarget.Get()) target->SetCameraBackToCharacter();
    if (HUD* hud = Hud()) hud->ShowPotions();
    // Released only after the camera has gone back to the hero and the potions are showing again.
    if (Battlefield* fight = Battlefield::Instance()) fight->WaitingForPvPIntro = false;
    if (PvPScoreboard* board = scoreboard.Get()) board->Show();
}

void PvPManager::MoveOpponentsToDeathPosition() {
    for (PvPOpponent* ghost : Ghosts()) {
        ghost->ShowName();
        ghost->MoveToDeathSpot();
    }
}

// ---- the report ----

int PvPManager::Ranking(float heroX, const std::vector<float>& ghostXs, bool beatLevel) {
    // Beating the level means first place regardless of positions. Otherwise the place is one more
    // than the number of ghosts strictly ahead: a hero at 40 against ghosts at 55, 40 and 12 is
    // second, since a tie does not count against him.
    if (beatLevel) return 1;
    int ahead = 0;
    for (float x : ghostXs) {
        if (x > heroX) ++ahead;
    }
    return ahead + 1;
}

// Uses live positions, so the answer changes once anybody is moved. Ask before the line-up is
// arranged.
int PvPManager::GetMyTrophyResult() const {
    const BattleCharacter* hero = BattleCharacter::Hero();
    std::vector<float> xs;
    for (PvPOpponent* ghost : Ghosts()) xs.push_back(ghost->transform().position().x);
    const int place = Ranking(HeroX(), xs, hero != nullptr && hero->didBeatLevel);
    return PvPGameBalancer::GetTrophyFromRanking(place);
}

void PvPManager::SendPvPResult() {
    if (!OnLeagueLevel()) return;
    // One report per run, whoever asks for it.
    if (reported_) return;
    // Set before the check below, so a call made while the party counts as done also uses up the
    // run's single report.
    reported_ = true;
    if (Party::Instance().IsPvPDone) return;
    const int change = GetMyTrophyResult();
    ServerManager::Instance().SendPvPResult(HeroX(), SceneHandOver::Level, change);
}

// ---- the reward ----

void PvPManager::DoLevelDone() {
    // A second call would start another reward routine and count the trophies twice.
    if (rewarding_) return;
    rewarding_ = true;
    if (FadeInLevel* fade = engine::FindFirstObjectOfType<FadeInLevel>()) fade->FadeIn(1.0f, 1.2f);
    StartCoroutine(RewardPlayers());
}

void PvPManager::CleanUpBeforeReward() {
    if (ArrowHandler* arrows = ArrowHandler::Instance()) arrows->DisableArrows();
    if (PvPScoreboard* board = scoreboard.Get()) board->Hide();
    if (HUD* hud = Hud()) {
        hud->HideChestButton();
        hud->HideInteractButton();
        hud->HidePotions();
    }
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    // The camp view is closed before the after-fight view is opened further down.
    if (views != nullptr && views->IsActive(ViewType::Camp)) views->CloseView(ViewType::Camp);
    if (Battlefield* fight = Battlefield::Instance()) {
        if (engine::GameObject* ui = fight->CharacterUI.Get()) ui->SetActive(false);
    }
    // Opening the view also records the starting league, so it has to happen before any trophy is
    // counted. The pointer is null if the view is absent or of another type, and RewardPlayers
    // tests it at each use.
    if (views != nullptr) afterFight_ = dynamic_cast<PvPAfterFightUI*>(views->OpenView(ViewType::PvPAfterFight));
}

// The order of the list decides the standing place: element 0 is at kLineUpStartX and each
// following racer one kLineUpSpacing further along, so the winner must come last.
void PvPManager::PositionAllPlyersForReward(const std::vector<engine::Transform*>& allPlayer) {
    for (size_t a = 0; a < allPlayer.size(); ++a) {
        engine::Transform* racer = allPlayer[a];
        if (auto* ghost = racer->gameObject().GetComponent<PvPOpponent>()) {
            // Comes before the lift below, which adds to whatever local position the name has at
            // that point.
            ghost->ResetUiPosition();
            // Neighbours stand closer than a name is wide: every other name sits a line higher.
            if (a % 2 == 1 && ghost->pvpOpponentUI != nullptr) {
                const engine::Vec3 at = ghost->pvpOpponentUI->transform().localPosition();
                ghost->pvpOpponentUI->transform().SetLocalPosition({at.x, at.y + kLineUpNameStagger, at.z});
            }
            // A grave stays where it stood; the figure comes back for the line-up.
            if (ghost->root != nullptr) ghost->root->gameObject().SetActive(true);
        }
        if (auto* poses = racer->gameObject().GetComponent<BeingAnimationController>()) poses->PlayIdleRelaxedAnimation();
        racer->SetPosition({static_cast<float>(a) * kLineUpSpacing + kLineUpStartX, LevelBuilder::RoadY, 0.0f});
    }
}

// Plays the whole payout: tidy the screen, line the racers up by result, reveal each one's change
// from last to first, then count the hero's trophies one at a time and show any change of league.
// The fight is marked as over and saved only at the end.
engine::Routine PvPManager::RewardPlayers() {
    if (HUD* hud = Hud()) {
        hud->HideRage();
        hud->HideHudHP();
    }
    if (BattleSkillDisplayUI* skills = BattleSkillDisplayUI::Instance()) skills->gameObject().SetActive(false);
    co_await engine::WaitForSeconds(1.2f);
    CleanUpBeforeReward();

    BattleCharacter* hero = BattleCharacter::Hero();
    std::vector<engine::Transform*> lineUp;
    for (PvPOpponent* ghost : Ghosts()) lineUp.push_back(&ghost->transform());
    const auto byX = [](const engine::Transform* a, const engine::Transform* b) {
        return a->position().x < b->position().x;
    };
    const bool beaten = hero != nullptr && hero->didBeatLevel;
    // A hero who did not beat the level is sorted in with the ghosts. Being added last, he lands
    // after a ghost at the same x because the sort is stable, which agrees with how Ranking treats
    // a tie.
    if (hero != nullptr && !beaten) lineUp.push_back(&hero->transform());
    std::stable_sort(lineUp.begin(), lineUp.end(), byX);
    // A hero who beat the level is added after sorting and so takes the last, winning spot
    // whatever his x, matching the first place Ranking gives him.
    if (hero != nullptr && beaten) lineUp.push_back(&hero->transform());

    if (TemporaryCameraTarget* target = tempTarget.Get()) {
        target->InstaMove(kLineUpCameraX);
        target->ActivateCameraOnThis();
    }
    // The reward counts the hero's place before the line-up moves anyone.
    int reward = GetMyTrophyResult();
    PositionAllPlyersForReward(lineUp);
    co_await engine::WaitForSeconds(1.5f);

    // The line-up runs from worst to best, so places count down: with five racers the first one
    // revealed is fifth and the last is first.
    int place = static_cast<int>(lineUp.size());
    // The reveal waits between racers, so each is held by reference and looked up again when its
    // turn comes.
    std::vector<engine::Ref<engine::GameObject>> racers;
    for (engine::Transform* racer : lineUp) racers.emplace_back(&racer->gameObject());
    for (const auto& ref : racers) {
        co_await engine::WaitForSeconds(0.22f);
        engine::GameObject* racer = ref.Get();
        if (racer != nullptr) {
            const int change = PvPGameBalancer::GetTrophyFromRanking(place);
            if (auto* ghost = racer->GetComponent<PvPOpponent>()) {
                if (ghost->pvpOpponentUI != nullptr) ghost->pvpOpponentUI->ShowNewTrophyCount(change);
                Play(AudioClipID::BuffMaxHp, 0.3f);
            } else if (PvPOpponentUI* mine = heroUI.Get()) {
                mine->ShowNewTrophyCount(change);
                Play(AudioClipID::BuffMaxHp, 0.75f);
            }
        }
        // Drops even when a racer has vanished, so those after it keep their proper places.
        --place;
    }
    co_await engine::WaitForSeconds(1.2f);
    if (PvPOpponentUI* mine = heroUI.Get()) {
        engine::Tween::Move(mine->transform(), {-19.0f, -0.15f, 0.0f}, 0.9f);
        if (mine->newTrophyCount != nullptr) engine::Tween::Scale(mine->newTrophyCount->transform(), 2.5f, 0.9f);
    }
    co_await engine::WaitForSeconds(1.5f);
    // A change of zero gets the losing sound as well.
    Play(reward < 1 ? AudioClipID::Lose : AudioClipID::RageLevelUp3, 0.4f);
    co_await engine::WaitForSeconds(0.6f);

    // Stored now because the loop below counts this variable down to zero.
    SceneHandOver::PvPTrophyResult = reward;
    // Fixed before the loop for the same reason. A reward of -3 gives three steps, and the hero's
    // label shows -2, -1 and 0 while the party's total is updated beside it.
    const int steps = std::abs(reward);
    for (int i = 0; i < steps; ++i) {
        co_await engine::WaitForSeconds(0.05f);
        if (CountOneTrophy(reward) && afterFight_ != nullptr) afterFight_->ShowLessThanZeroLabel();
        if (PvPOpponentUI* mine = heroUI.Get()) mine->ShowNewTrophyCount(reward);
        if (afterFight_ != nullptr) afterFight_->SetTrophyCount(Party::Instance().GetTrophies());
    }

    const PvPLeagueType league = PvPGameBalancer::GetLeagueFromTrophyCount(Party::Instance().GetTrophies());
    // Without the view there is no starting league to compare with, so this case is treated like
    // an unchanged league and just pauses.
    if (afterFight_ == nullptr || league == afterFight_->leagueStartingLevel) {
        co_await engine::WaitForSeconds(1.0f);
    } else {
        co_await engine::WaitForSeconds(0.75f);
        if (afterFight_ != nullptr && afterFight_->chestUI != nullptr) afterFight_->chestUI->SetChestAndLabel(league);
        // League values rise with rank, so a larger number is a promotion and gets the fanfare and
        // effect. The other branch is a demotion, since equality was handled above.
        if (afterFight_ != nullptr && static_cast<int>(league) > static_cast<int>(afterFight_->leagueStartingLevel)) {
            Play(AudioClipID::Victory, 0.75f);
            afterFight_->PlayFx();
        } else {
            Play(AudioClipID::EnemyBuff, 0.5f);
        }
        co_await engine::WaitForSeconds(1.0f);
    }
    // The flag is cleared before saving so that the save includes it, and the OK button appears
    // only afterwards, so the player cannot leave through it before the save has been requested.
    Party::Instance().IsInPvPFight = false;
    SaveHandler::Instance().SaveToFileAndSyncToCloud(true);
    if (afterFight_ != nullptr) afterFight_->ShowOkButton();
}

bool PvPManager::CountOneTrophy(int& reward) {
    Party& party = Party::Instance();
    // Moves the party's total by one and the reward one step towards zero. The result is true only
    // for a loss taken when no trophies are left: with 2 trophies and a reward of -3, the calls
    // return false, false, true. A reward of 0 would fall into this branch, but the caller's step
    // count stops before that.
    if (reward < 1) {
        const bool none = party.GetTrophies() == 0;
        party.RemoveTrohpies(1);
        ++reward;
        return none;
    }
    party.AddTrophies(1);
    --reward;
    return false;
}

}  // namespace game
