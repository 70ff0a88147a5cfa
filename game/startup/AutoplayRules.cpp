/*
 * Finds, for the screen showing now, the widget an automatic player should press, and reads the
 * numbers of its run. The finders look their singletons and views up afresh, keep nothing between
 * calls and press nothing themselves: they return a game object, or null while their screen does
 * not offer that press. Rules() lists them with their scenes, and the order of that list is the
 * priority. The run functions share one static set of dead enemies, which BeginRun empties and
 * ObserveRun fills and counts, so BeginRun has to come before a new fight is observed.
 */
#include "game/startup/AutoplayRules.h"

#include <unordered_set>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DialogueInFightView.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/IntroSceneLayout.h"
#include "game/levels/LevelController.h"
#include "game/hero/SceneLoader.h"
#include "game/pvp/PvPAfterFightUI.h"
#include "game/pvp/PvPManager.h"
#include "game/startup/StartUpLanguagePick.h"
#include "game/startup/StartupGame.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/SceneHandOver.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewType.h"
#include "game/world/BossTalkView.h"
#include "game/world/LocationManager.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldData.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldLocations.h"
#include "game/world/WorldMapParts.h"
#include "game/world/SkillTreeView.h"
#include "platform/consent/Consent.h"

namespace game::autoplay {
namespace {

// The object of a button held by a handle, when it is there.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& ref) {
    T* widget = ref.Get();
    return widget != nullptr ? &widget->gameObject() : nullptr;
}

// Searches on each call instead of keeping a pointer, so a scene change cannot leave a stale one
// behind; the finders below treat null as "nothing to press".
StartupGame* Startup() { return engine::FindFirstObjectOfType<StartupGame>(); }

engine::GameObject* AcceptTerms() {
    StartupGame* startup = Startup();
    // The accept button exists from the moment the splash is built, under a hidden cover, so the
    // panel being active, not the button being there, tells that the terms are asked.
    if (startup == nullptr || !startup->ppAndTosPanel || !startup->ppAndTosPanel->activeInHierarchy()) return nullptr;
    return ObjectOf(startup->ppAndTosAcceptButton);
}

engine::GameObject* ConfirmSaveNotice() {
    StartupGame* startup = Startup();
    // Hidden from the build on like the terms panel, so the same test on the cover decides.
    if (startup == nullptr || !startup->saveNoticePanel || !startup->saveNoticePanel->activeInHierarchy()) return nullptr;
    return ObjectOf(startup->saveNoticeButton);
}

// A start-up that stopped on damaged data: its only button quits the game.
engine::GameObject* QuitFailedStartUp() {
    StartupGame* startup = Startup();
    // The error screen also serves a start-up that stopped without failing. StartUpFailed() tells
    // the two apart: only the failed one is pressed here, and StartUpStoppedOn() reports the
    // other.
    if (startup == nullptr || !startup->StartUpFailed() || !startup->errorScreen ||
        !startup->errorScreen->activeInHierarchy()) {
        return nullptr;
    }
    return ObjectOf(startup->errorButton);
}

engine::GameObject* PickEnglish() {
    StartupGame* startup = Startup();
    StartUpLanguagePick* pick = startup != nullptr ? startup->languagePick.Get() : nullptr;
    // The picker object stays attached to the start-up whether or not its screen is up, so the
    // screen itself has to be tested.
    if (pick == nullptr || !pick->pickerScreen || !pick->pickerScreen->activeInHierarchy()) return nullptr;
    return ObjectOf(pick->englishButton);
}

// An object under a hidden parent counts as not shown. Null is accepted too, so callers can pass
// optional fields without a check of their own.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }

// The first button shown on a panel (its close or continue button).
engine::GameObject* ButtonOn(const engine::GameObject* panel) {
    // A missing panel and a hidden one both end here, which lets the finders hand over a field as
    // it is.
    if (!Shown(panel)) return nullptr;
    auto* button = panel->GetComponentInChildren<engine::Button>();
    return button != nullptr ? &button->gameObject() : nullptr;
}

template <class V>
V* OpenView(ViewType type) {
    // A view can be registered and still be hidden, so being found is not enough. No manager, no
    // such view and a hidden view all come back as null, and a finder needs only one test.
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    V* view = views != nullptr ? views->GetView<V>(type) : nullptr;
    return view != nullptr && view->gameObject().activeInHierarchy() ? view : nullptr;
}

engine::GameObject* TutorialTap() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Both conditions are needed: the tutorial must be in its rage steps and the click area must
    // really be on screen.
    return tutorial != nullptr && tutorial->IsShowingRageSteps() && Shown(tutorial->tutorialClickArea)
               ? tutorial->tutorialClickArea
               : nullptr;
}

// The first card still on the panel (a two-pick offer hides the card taken first).
engine::GameObject* FirstLevelUpCard() {
    CharacterUI* ui = CharacterUI::Instance();
    if (ui == nullptr || !ui->IsPanelOpen()) return nullptr;
    for (LevelUpButton* card : {ui->LevelUpButton1, ui->LevelUpButton2, ui->LevelUpButton3}) {
        // A hidden card is passed over: with the first card taken, the loop goes on and returns
        // the second. When none is shown the finder gives null and later rules get their turn.
        if (card != nullptr && card->button != nullptr && Shown(&card->button->gameObject())) {
            return &card->button->gameObject();
        }
    }
    return nullptr;
}

engine::GameObject* ContinueAtStop() {
    HUD* hud = HUD::Instance();
    return hud != nullptr ? ButtonOn(hud->InteractButtonHUD) : nullptr;
}

engine::GameObject* OpenChest() {
    HUD* hud = HUD::Instance();
    return hud != nullptr ? ButtonOn(hud->ChestButton) : nullptr;
}

// The first card of an open camp once its choices are offered.
engine::GameObject* CampChoice() {
    CampView* camp = OpenView<CampView>(ViewType::Camp);
    // The view is open before its cards may be chosen, so an open camp alone is not a reason to
    // press.
    if (camp == nullptr || !camp->ChoicesOpen()) return nullptr;
    // The order is the preference: the potion card whenever it is shown, then gold, then
    // experience.
    for (engine::GameObject* card : {camp->potionGo, camp->goldGo, camp->xpGo}) {
        if (Shown(card)) return card;
    }
    return nullptr;
}

// The last answer of a conversation once it is typed out: a rating request is declined, so no
// store page opens.
engine::GameObject* DialogueAnswer() {
    DialogueInFightView* dialogue = OpenView<DialogueInFightView>(ViewType::DialogueInFight);
    if (dialogue == nullptr || !dialogue->AnswersShown()) return nullptr;
    // Counts down because a conversation can show fewer than four answers: with two shown, Button4
    // and Button3 are skipped and Button2 is returned.
    for (engine::GameObject* answer : {dialogue->Button4, dialogue->Button3, dialogue->Button2, dialogue->Button1}) {
        if (Shown(answer)) return answer;
    }
    return nullptr;
}

// The league race's after-fight panel once its counting is done: its OK; the race's error screen:
// its OK back to the map.
engine::GameObject* LeagueOk() {
    PvPAfterFightUI* panel = OpenView<PvPAfterFightUI>(ViewType::PvPAfterFight);
    return panel != nullptr && Shown(panel->OkButton) ? panel->OkButton : nullptr;
}

engine::GameObject* LeagueErrorOk() {
    PvPManager* race = PvPManager::Instance();
    // ButtonOn tests the screen object again, so an error that is flagged while its screen is
    // still hidden gives null.
    if (race == nullptr || !race->IsShowingError()) return nullptr;
    return ButtonOn(race->errorScreen.Get());
}

FightDoneView* FightDone() { return OpenView<FightDoneView>(ViewType::FightDone); }

// A message box over the fight (a fight that could not start offers the way back): its OK.
engine::GameObject* DialogOk() {
    DialogBoxView* box = OpenView<DialogBoxView>(ViewType::DialogBox);
    // Tests the group that holds the OK button. A box showing only its yes and no buttons is left
    // alone here, whereas MessageBoxAnswer, the map's rule, would press yes.
    if (box == nullptr || box->OkButton == nullptr || !Shown(box->OkButtons)) return nullptr;
    return &box->OkButton->gameObject();
}

// The notes of the fight-done view that wait for a press: the first defeat, the skill points, a
// hero level-up's details (its continue button: the unlock tiles on it are buttons too).
engine::GameObject* FightDoneNote() {
    FightDoneView* view = FightDone();
    if (view == nullptr) return nullptr;
    // While the details are up this branch always returns, even with null, so the notes below are
    // not pressed until the continue button has appeared and been used.
    if (Shown(view->LevelUpDetailsParent)) {
        engine::Button* done = view->LevelUpDetailsContinue;
        return done != nullptr && Shown(&done->gameObject()) ? &done->gameObject() : nullptr;
    }
    // The first note that is shown and has a button wins; the other is found on a later call, once
    // this one is gone.
    for (engine::GameObject* note : {view->firstDeathText, view->ObsidianPopup}) {
        if (engine::GameObject* button = ButtonOn(note)) return button;
    }
    return nullptr;
}

// The creation screen as it stands: the first look, confirmed. The intro then plays by itself.
engine::GameObject* ConfirmCreation() {
    CharacterCreate* create = IntroSceneLayout::Creation();
    // Once IsDone() is true the finder goes quiet, so the screen is not confirmed a second time.
    return create != nullptr && !create->IsDone() ? ObjectOf(create->confirmButton) : nullptr;
}

engine::GameObject* BackToTheWorld() {
    FightDoneView* view = FightDone();
    if (view == nullptr) return nullptr;
    // The two buttons are alternatives: toWorldButton2 is taken whenever it is shown, and
    // otherwise toMapButton, for which ButtonOn gives null while it is hidden.
    if (Shown(view->toWorldButton2)) return ButtonOn(view->toWorldButton2);
    return ButtonOn(view->toMapButton);
}

// ---- the map ----

// The advert consent form the world asks once the first fight is won: agreed, as most players do.
engine::GameObject* ConsentAgree() {
    // Tested first, as the search below goes through every button found and is wasted without a
    // form.
    if (!platform::ConsentForm::IsShowing()) return nullptr;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        // The form's button is known only by its object name; renaming that object would silently
        // switch this rule off.
        if (button->gameObject().name() == "AgreeButton") return &button->gameObject();
    }
    return nullptr;
}

bool AnyViewShowing() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    // Keeps the two map taps from reaching through an open view to the map behind it.
    return views != nullptr && views->AnyViewActive();
}

engine::GameObject* MessageBoxAnswer() {
    auto* box = OpenView<DialogBoxView>(ViewType::DialogBox);
    if (box == nullptr) return nullptr;
    // A question is answered with yes. Otherwise OK is returned without a test that it is shown,
    // since whether a widget can be pressed is settled by whoever applies the rules.
    if (Shown(box->YesNoButtons) && box->YesButton != nullptr) return &box->YesButton->gameObject();
    return box->OkButton != nullptr ? &box->OkButton->gameObject() : nullptr;
}

engine::GameObject* BetaGiftClaim() {
    WorldHUD* hud = WorldHUD::Instance();
    if (hud == nullptr || !Shown(hud->BetaThankYou.Get())) return nullptr;
    return ObjectOf(hud->betaClaimButton);
}

// The road's own views are answered by the rules below; any other open view came from the start
// queue (the offer, the contracts) and is closed.
engine::GameObject* CloseQueueView() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views == nullptr) return nullptr;
    for (const auto& ref : views->views) {
        const View* view = ref.Get();
        if (view == nullptr || !view->IsShowing) continue;
        // The first three have rules of their own in the table, and the loading view is simply
        // waited out. The `continue` belongs to the loop over the views, so it skips the button
        // search below as well.
        switch (view->ViewType) {
            case ViewType::DialogBox:
            case ViewType::BossTalk:
            case ViewType::StartFightView:
            case ViewType::Loading:
                continue;
            default:
                break;
        }
        // A view without a button named "CloseButton" does not end the search; the next showing
        // view is tried.
        for (engine::Button* button : view->gameObject().GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().name() == "CloseButton") return &button->gameObject();
        }
    }
    return nullptr;
}

engine::GameObject* BossTalkOk() {
    auto* talk = OpenView<BossTalkView>(ViewType::BossTalk);
    return talk != nullptr ? ObjectOf(talk->okButton) : nullptr;
}

StartFightView* PreFight() {
    auto* view = OpenView<StartFightView>(ViewType::StartFightView);
    // While the potion popup is open both pre-fight rules get null, so neither a pick-up nor the
    // start is pressed behind it.
    if (view == nullptr || Shown(view->pickPotionPopup.Get())) return nullptr;
    return view;
}

engine::GameObject* PickUpPotion() {
    StartFightView* view = PreFight();
    if (view == nullptr) return nullptr;
    for (const auto& ref : view->potionsFromBrewery) {
        const PotionButtonStartFightView* button = ref.Get();
        // One potion is returned per call. The picked flag moves the loop on to the next one, and
        // when none is left the finder gives null and the start rule below it in the table gets
        // its turn.
        if (button == nullptr || button->pickedPotionFromButton) continue;
        engine::Button* pick = button->pickUpButton.Get();
        if (pick != nullptr && Shown(&pick->gameObject()) && pick->IsInteractable()) return &pick->gameObject();
    }
    return nullptr;
}

engine::GameObject* StartTheFight() {
    StartFightView* view = PreFight();
    // FightStarted() keeps the button from being pressed again between the first press and the
    // scene change.
    return view != nullptr && !view->FightStarted() ? ObjectOf(view->startButton) : nullptr;
}

// The first location of the area on screen, in the map's order, that can be played now.
FightLocation* NextLocation() {
    const LocationManager* locations = LocationManager::Instance();
    if (locations == nullptr) return nullptr;
    for (const WorldLocationData& data : WorldData::Get().locations) {
        // Only the area on screen counts, so a playable location elsewhere does not hold the
        // autoplay here.
        if (data.area != SceneHandOver::CurrentWorld) continue;
        // The lookup returns a general map object. The cast gives null for one that is not a fight
        // location, and for a null result as well, so both are passed over.
        auto* location = dynamic_cast<FightLocation*>(locations->GetWorldClickable(GameBalancer::GetLocationID(data.id)));
        if (location != nullptr && Shown(&location->gameObject()) && location->IsPlayable()) return location;
    }
    return nullptr;
}

engine::GameObject* TapLocation() {
    if (AnyViewShowing()) return nullptr;
    FightLocation* location = NextLocation();
    return location != nullptr ? &location->gameObject() : nullptr;
}

engine::GameObject* TapForwardArrow() {
    // The arrow is only an answer when no location of this area can be played, so an area is used
    // up before the autoplay moves on.
    if (AnyViewShowing() || NextLocation() != nullptr) return nullptr;
    for (WorldArrow* arrow : engine::FindObjectsOfType<WorldArrow>()) {
        // The arrow must start in the current area and lead to a higher enum value: in area 2, an
        // arrow to 3 is taken and one back to 1 is not. Without this the autoplay could wander
        // between two areas.
        if (arrow->BelongsInWorldId == SceneHandOver::CurrentWorld &&
            static_cast<int>(arrow->MoveToWorldId) > static_cast<int>(arrow->BelongsInWorldId)) {
            return &arrow->gameObject();
        }
    }
    return nullptr;
}

// The skill tree that closing a level's details opens: closed again, so the count goes on.
engine::GameObject* CloseSkillTree() {
    // Its rule stands above the fight-done rules, so the tree is shut before anything on the
    // fight-done view is pressed.
    SkillTreeView* tree = OpenView<SkillTreeView>(ViewType::SkillTreeView);
    return tree != nullptr && tree->closeButton != nullptr ? &tree->closeButton->gameObject() : nullptr;
}

}  // namespace

LocationID NextMapTarget() {
    // Uses the same search as TapLocation, so the reported target and the tapped one agree. Open
    // views are not considered: a target can be named while the tap itself still waits.
    const FightLocation* location = NextLocation();
    return location != nullptr ? GameBalancer::GetLocationID(location->locationId) : LocationID::None;
}

const std::vector<Rule>& Rules() {
    // Built on the first call and kept for the process, so the reference stays valid. Order
    // matters within one scene: a message box comes before all other fight rules, the fight-done
    // notes before the way back to the world, and picking up potions before the start, which would
    // otherwise leave them behind.
    static const std::vector<Rule> rules = {
        {"terms: accept", SceneLoader::kSplashScene, AcceptTerms},
        {"language: English", SceneLoader::kSplashScene, PickEnglish},
        {"unreadable save: ok", SceneLoader::kSplashScene, ConfirmSaveNotice},
        {"failed start-up: quit", SceneLoader::kSplashScene, QuitFailedStartUp},
        {"message: ok", SceneLoader::kFightScene, DialogOk},
        {"creation: done", SceneLoader::kIntroScene, ConfirmCreation},
        {"tutorial: tap", SceneLoader::kFightScene, TutorialTap},
        {"level-up: first card", SceneLoader::kFightScene, FirstLevelUpCard},
        {"camp: first choice", SceneLoader::kFightScene, CampChoice},
        {"dialogue: last answer", SceneLoader::kFightScene, DialogueAnswer},
        {"stop: continue", SceneLoader::kFightScene, ContinueAtStop},
        {"league: ok", SceneLoader::kFightScene, LeagueOk},
        {"league: error ok", SceneLoader::kFightScene, LeagueErrorOk},
        {"stop: open chest", SceneLoader::kFightScene, OpenChest},
        {"skill tree: close", SceneLoader::kFightScene, CloseSkillTree},
        {"fight done: note", SceneLoader::kFightScene, FightDoneNote},
        {"fight done: world", SceneLoader::kFightScene, BackToTheWorld},
        {"consent: agree", SceneLoader::kWorldScene, ConsentAgree},
        {"message box: first button", SceneLoader::kWorldScene, MessageBoxAnswer},
        {"beta gift: claim", SceneLoader::kWorldScene, BetaGiftClaim},
        {"start queue: close", SceneLoader::kWorldScene, CloseQueueView},
        {"boss talk: ok", SceneLoader::kWorldScene, BossTalkOk},
        {"pre-fight: pick up potion", SceneLoader::kWorldScene, PickUpPotion},
        {"pre-fight: start", SceneLoader::kWorldScene, StartTheFight},
        {"map: location", SceneLoader::kWorldScene, TapLocation},
        {"map: forward arrow", SceneLoader::kWorldScene, TapForwardArrow},
    };
    return rules;
}

namespace {

// Enemies seen dead in this run, by object: a body may be cleared away later.
std::unordered_set<uint64_t>& DeadEnemies() {
    // Holds ids instead of pointers, so an entry outlives its enemy object, and a body seen on
    // many calls is still one entry.
    static std::unordered_set<uint64_t> dead;
    return dead;
}

}  // namespace

std::string StartUpStoppedOn() {
    // Only the splash scene has the start-up's error screen (a look through every object otherwise).
    if (engine::SceneManager::ActiveSceneName() != SceneLoader::kSplashScene) return {};
    StartupGame* startup = Startup();
    // The opposite choice to QuitFailedStartUp: a failed start-up gives an empty text here,
    // because a rule already deals with it.
    if (startup == nullptr || startup->StartUpFailed() || !startup->errorScreen ||
        !startup->errorScreen->activeInHierarchy()) {
        return {};
    }
    const engine::Label* text = startup->errorText.Get();
    // Callers take an empty text to mean "not stopped", so a screen whose label is missing or
    // blank still needs some words.
    return text != nullptr && !text->text().empty() ? text->text() : std::string("the error screen");
}

// Without this, enemies killed in the last fight would be counted again in the next one.
void BeginRun() { DeadEnemies().clear(); }

// Meant to be called repeatedly during the fight: an enemy is counted once some call finds it in
// the level's list and no longer alive.
void ObserveRun(RunSummary& summary) {
    if (const LevelController* level = LevelController::Instance()) {
        for (const auto& ref : level->enemies) {
            const Enemy* enemy = ref.Get();
            if (enemy != nullptr && !enemy->IsAlive()) DeadEnemies().insert(enemy->InstanceId());
        }
    }
    // Taken from the set and not from the current list, so the number never drops within a run:
    // after three deaths it stays 3 even if one body has been removed.
    summary.kills = static_cast<int>(DeadEnemies().size());
    // With no hero there, the victory and rage level written by an earlier call stay in the
    // summary.
    if (const BattleCharacter* hero = BattleCharacter::Hero()) {
        summary.victory = hero->didBeatLevel;
        summary.rageLevel = hero->BattleLevel;
    }
}

bool HeroMoved(float& lastX) {
    const BattleCharacter* hero = BattleCharacter::Hero();
    if (hero == nullptr) return false;
    const float x = hero->transform().position().x;
    // Compares exactly, without a tolerance, so the smallest step counts; only x is looked at, so
    // a purely vertical move does not. `lastX` is written only on a move and is left alone when
    // there is no hero.
    if (x == lastX) return false;
    lastX = x;
    return true;
}

std::string DescribeScreen() {
    std::string text = "scene " + engine::SceneManager::ActiveSceneName();
    if (const ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        for (const auto& view : views->views) {
            // The same test as in OpenView, so the report lists the views the finders could see.
            if (view && view->gameObject().activeInHierarchy()) text += ", view " + view->gameObject().name();
        }
    }
    if (const CharacterUI* ui = CharacterUI::Instance(); ui != nullptr && ui->IsPanelOpen()) text += ", level-up panel";
    if (const HUD* hud = HUD::Instance(); hud != nullptr && Shown(hud->InteractButtonHUD)) text += ", continue button";
    if (const BattleCharacter* hero = BattleCharacter::Hero()) {
        text += ", hero at x " + engine::FormatFloat(hero->transform().position().x) + " with " +
                std::to_string(hero->hp) + " HP";
    }
    return text;
}

}  // namespace game::autoplay
