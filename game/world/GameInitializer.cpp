/*
 * Takes the player from the scene hand-over to a world ready for play, then chains dialogs and
 * views one after another. Start launches StartRoutine, which settles a race still marked as
 * running before the start queue, the unlock dot and the hand-over reset. The queue's steps share
 * Party::StartQueueHasBeenDoneOnce, which separates the first pass from later ones. Steps that go
 * on after a dialog or view closes are static, so their callbacks hold no pointer to this object.
 * SceneHandOver must keep its values until both the queue and TriggerUnlock have read them.
 */
#include "game/world/GameInitializer.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicHandler.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/monetisation/StartUpIAPView.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/HeroFigure.h"
#include "game/world/HubLinks.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"
#include "platform/device/Device.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

// Stands in for the place when the save holds -1, so a race without a saved place still gets a
// trophy amount.
constexpr int kUnfinishedRacePlace = 11;

}  // namespace

GameInitializer::GameInitializer() {
    // GiveRewards calls this by name through Invoke, so the string here and the one there must
    // stay the same.
    RegisterMethod("ShowRate", [this] { ShowRate(); });
}

void GameInitializer::Awake() {
    HubLinks::PrepareInAppReview();
    HubLinks::InitLore();
    if (MusicHandler* music = MusicHandler::Instance()) music->Init();
    if (WorldMovement* movement = WorldMovement::Instance()) {
        movement->MoveToWorldLocation(SceneHandOver::CurrentWorld, WorldID::None, false);
    }
    if (HeroFigure* hero = characterViewer.Get()) hero->Init();
}

void GameInitializer::Start() {
    if (Party::Instance().GetHeroCharacter().HasFinishedMission(LocationID::Fight_1_1)) HubLinks::TryDoConsent();
    HubLinks::HideSeasonChest();
    StartCoroutine(StartRoutine());
}

engine::Routine GameInitializer::StartRoutine() {
    Party& party = Party::Instance();
    if (party.IsInPvPFight) HandlePvPPunishment();
    // HandlePvPPunishment clears the mark on every path, so this wait does not hold up the queue
    // after a charge.
    co_await engine::WaitUntil([] { return !Party::Instance().IsInPvPFight; });
    // Tested before ShowStartQueue, because that call can set the flag and the first sync would
    // then be skipped.
    if (!party.StartQueueHasBeenDoneOnce) SaveHandler::Instance().SyncToCloud();
    ShowStartQueue();
    // Reads the level and result of the fight, so it has to come before the reset below, as does
    // the queue.
    TriggerUnlock();
    SceneHandOver::Reset();
    routineDone_ = true;
}

void GameInitializer::HandlePvPPunishment() {
    Party& party = Party::Instance();
    const RemoteConfigValues& remote = RemoteConfigValues::Instance();
    party.IsInPvPFight = false;
    if (remote.DisablePvPPunishment) {
        // The cleared mark is saved now: a closed app must not find it again and charge the race.
        SaveHandler::Instance().SaveToFile(false);
        return;
    }
    int place = party.GetSavedPvPPosition();
    if (place == -1) place = kUnfinishedRacePlace;
    // A positive amount is a gain and a negative one a loss: -20 goes to RemoveTrohpies as 20,
    // while 0 takes the AddTrophies branch and still brings up the dialog.
    const int amount = PvPGameBalancer::GetTrophyFromRanking(place);
    party.SetSavedPvPPosition(-1);
    if (amount >= 1 && remote.DisablePositivePvPPunishment) {
        // The reset place and the cleared mark reach the save together.
        SaveHandler::Instance().SaveToFile(false);
        return;
    }
    if (amount < 0) {
        party.RemoveTrohpies(-amount);
    } else {
        party.AddTrophies(amount);
    }
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    DialogBoxHelper::CreateOkDialogue(Tr("General.PvPNotFinished") + "\n\n", Tr("General.OkCapital"), nullptr,
                                      DialogBoxExtra::PvPPunishment, amount);
}

void GameInitializer::ShowStartQueue() {
    Party& party = Party::Instance();
    // Offline, the first pass ends with the notice and counts as done, so a later entry goes on to
    // the checks below even when still offline.
    if (StartupFlags::OfflineMode && !party.StartQueueHasBeenDoneOnce) {
        DialogBoxHelper::CreateCouldNotConnectToInternet();
        party.StartQueueHasBeenDoneOnce = true;
        return;
    }
    if (static_cast<LocationID>(SceneHandOver::Level) == LocationID::Fight_6_5) {
        TriggerTrailOfTheKingText();
        return;
    }
    if (ShouldShowBetaPopup()) {
        ShowBetaPopUp();
        return;
    }
    // An offer that opened ends the queue here; on the first pass its closing callback picks the
    // queue up again at TryDoMiscStartUpQueue.
    if (TryShowIAPStartUp()) return;
    TryDoMiscStartUpQueue();
}

void GameInitializer::TriggerTrailOfTheKingText() {
    if (static_cast<LocationID>(SceneHandOver::Level) != LocationID::Fight_6_5 || !SceneHandOver::DidBeatLevel) return;
    // A player with the first rating choice gets the text alone. Otherwise the question adds a
    // rating request, and No has no callback, so it leaves nothing recorded.
    if (Party::Instance().HasChoice(InGameChoices::DidRateFirstTime)) {
        DialogBoxHelper::CreateOkDialogue(Tr("Expansion.InKingsTrail"), Tr("General.OkCapital"), nullptr);
        return;
    }
    DialogBoxHelper::CreateYesNoDialog(Tr("Expansion.InKingsTrail") + "\n\n" + Tr("Expansion.HelpByRating") +
                                           "\n\n /Taldrin",
                                       Tr("General.Sure"), Tr("General.No"), [] { GameInitializer::SendToRate(); },
                                       nullptr);
}

void GameInitializer::SendToRate() {
    Party::Instance().AddInGameChoices(InGameChoices::DidRateSecondTime);
    // The player said yes to rating: the prompt opens, as for the rating stop of a fight.
    ReviewHelper::ShowRate();
}

bool GameInitializer::IsInBetaWindow(const std::string& activeIn, const std::string& version, bool finished1002,
                                     engine::DateTime serverCreateDate, int lastDay) {
    // The last day counts: with lastDay 60, a profile made on 29 February 2024 (day 60) passes and
    // one of 1 March (day 61) does not. The year is tested apart because the day number starts
    // again each January.
    return activeIn == version && finished1002 && serverCreateDate.DayOfYear() <= lastDay &&
           serverCreateDate.Year() == kBetaYear;
}

bool GameInitializer::ShouldShowBetaPopup() const {
    const Party& party = Party::Instance();
    if (party.HasChoice(InGameChoices::BetaThankYou)) return false;
    // An exception in the test counts as no gift, so the queue goes on to its next step instead of
    // breaking off.
    try {
        const RemoteConfigValues& remote = RemoteConfigValues::Instance();
        if (!remote.BetaThankYouPopUpActiveIn) return false;
        return IsInBetaWindow(*remote.BetaThankYouPopUpActiveIn, platform::Device::ApplicationVersion(),
                              party.GetHeroCharacter().HasFinishedMission(LocationID::Fight_1_2),
                              party.ServerCreateDate, remote.DayForBetaThankYou);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The beta gift could not be tested: ") + e.what());
        return false;
    }
}

void GameInitializer::ShowBetaPopUp() {
    if (WorldHUD* hud = WorldHUD::Instance()) hud->ShowBetaThankYou();
}

bool GameInitializer::TryShowIAPStartUp() {
    Party& party = Party::Instance();
    if (!GameBalancer::IsStoreButtonUnlocked()) return false;
    // On the first pass the offer is tried without looking at the time. Later passes need more
    // than 20 minutes since the last one, so exactly 20 is too soon.
    if (!party.StartQueueHasBeenDoneOnce) return OpenStartupIAP(true);
    const double minutes = (engine::DateTime::Now() - party.LastTimeShowedIAPSplash).TotalMinutes();
    if (minutes > kStartUpOfferAgainMinutes) return OpenStartupIAP(false);
    return false;
}

bool GameInitializer::OpenStartupIAP(bool openContractsAfter) {
    // The first time, closing the offer goes on with the start queue's contracts.
    return StartUpIAPView::OpenStartupIAP(openContractsAfter ? std::function<void()>([] {
        GameInitializer::TryDoMiscStartUpQueue();
    })
                                                             : std::function<void()>());
}

void GameInitializer::TryDoMiscStartUpQueue() {
    Party& party = Party::Instance();
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (GameBalancer::HasFinishedMissionToUnlock(ViewType::Contracts) && !party.StartQueueHasBeenDoneOnce) {
        // Set before the view opens, so another call while it is open does not take this branch
        // again.
        party.StartQueueHasBeenDoneOnce = true;
        if (views && views->GetView(ViewType::Contracts)) {
            views->OpenView(ViewType::Contracts, [] { GameInitializer::MiscQueue(); });
        } else {
            // Without the contracts view the queue goes on as if it had been closed.
            MiscQueue();
        }
        return;
    }
    // Reached with contracts still locked or on a repeated pass. The season is asked for on the
    // first pass alone, since MiscQueue does it on the contracts route.
    if (!party.StartQueueHasBeenDoneOnce) HubLinks::CheckIsNewSeason();
    party.StartQueueHasBeenDoneOnce = true;
}

bool GameInitializer::ShouldOfferSignIn(int timesShown) {
    // A count of 15 leaves no remainder but fails the limit of 21, so after 10 the next hit is 30.
    return timesShown == 10 || (timesShown >= 21 && timesShown % 15 == 0);
}

void GameInitializer::MiscQueue() {
    if (HubLinks::CheckIsNewSeason()) return;
    Party& party = Party::Instance();
    ++party.NumberOfTimesMiscQueueShown;
    if (ShouldOfferSignIn(party.NumberOfTimesMiscQueueShown)) TryTriggerSignInToCloudPopup();
}

void GameInitializer::TryTriggerSignInToCloudPopup() {
    if (HubLinks::IsSignedIn()) return;
    DialogBoxHelper::CreateYesNoDialog(Tr("CloudSave.Question"), Tr("Settings.SignIn"), "Close",
                                       [] { GameInitializer::TrySignIn(); }, nullptr);
}

void GameInitializer::TrySignIn() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views && views->GetView(ViewType::Settings)) views->OpenView(ViewType::Settings, nullptr);
    HubLinks::TrySignIn();
}

void GameInitializer::TriggerUnlock() {
    if (!SceneHandOver::DidBeatLevel) return;
    switch (GameBalancer::GetBuildingUnlockedByFight(static_cast<LocationID>(SceneHandOver::Level))) {
        case ViewType::Achievement:
            HubLinks::ForceShowAchievementsRedDot();
            break;
        case ViewType::Contracts:
            HubLinks::ForceShowContractsRedDot();
            break;
        default:
            break;
    }
}

void GameInitializer::GiveRewards() {
    Party& party = Party::Instance();
    // The mark and the rewards go into the one save below. Leaving the mark out of it would let
    // ShouldShowBetaPopup offer the gift again.
    party.AddInGameChoices(InGameChoices::BetaThankYou);
    if (WorldHUD* hud = WorldHUD::Instance()) hud->HideBetaThankYou();
    party.AddGold(10000, false);
    party.AddRuby(1000, false);
    party.AddChestKey(ChestViewChestType::Set, 1);
    Play(AudioClipID::CollectRuby, 1.0f);
    Play(AudioClipID::SellItem, 1.0f);
    SaveHandler::Instance().SaveToFile(false);
    Invoke("ShowRate", kShowRateDelay);
}

void GameInitializer::ShowRate() {
    ReviewHelper::ShowRate();
}

void GameInitializer::LoadWorld() {
    // A world already in the scene, known by its tag, is kept; without one the template is used if
    // it exists, else nothing is built.
    for (const engine::GameObject* object : engine::World::Get().Objects()) {
        if (object && object->CompareTag("World")) return;
    }
    if (engine::Templates::Has("World1")) engine::Templates::Instantiate("World1");
}

}  // namespace game
