/*
 * Sets up a fight in one pass from the location id in SceneHandOver. Awake runs StartFight, which
 * binds the skills, loads the level, has the LevelBuilder build it and then sets up whatever reads
 * the finished level. A failure on the way sets failedToStart, skips the remaining steps and
 * offers the way back to the world. The skills manager is shared with the characters and bound to
 * the global skill checker until OnDestroy releases that binding.
 */
#include "game/fight/FightInitialization.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BloodManager.h"
#include "game/fight/FightController.h"
#include "engine/ui/Label.h"
#include "game/pvp/PvPManager.h"
#include "game/fight/FightSeams.h"
#include "game/battle/PotionManager.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/FightDoneServices.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/HeroServices.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

// The id is mapped to its normal-mode counterpart before it is put in the name: a hard-mode id
// whose normal id is 5 gives Level_5.
std::string FightInitialization::LevelTemplateName(LocationID levelID) {
    return "Level_" + std::to_string(static_cast<int>(GameBalancer::ConvertFromHardModeToNormal(levelID)));
}

// Reads levelType, so the level must have been stamped with its type before this is called, as
// LoadLevel does.
std::string FightInitialization::BackgroundTemplateName(const Level& level) {
    if (level.levelType == LevelType::Treasure) return SceneHandOver::GetBackgroundPrefab();
    return std::string(engine::EnumName(level.Background));
}

void FightInitialization::Awake() { StartFight(); }

void FightInitialization::Start() {
    // Warm-up, so neither the first blood nor the first death sound loads during play.
    FightController* controller = FightController::Instance();
    // The controller's own blood manager comes first; the global instance stands in when there is
    // no controller or it has none.
    BloodManager* blood = controller != nullptr ? controller->bloodManager.Get() : nullptr;
    if (blood == nullptr) blood = BloodManager::Instance();
    if (blood != nullptr) blood->PlayEffectAtPoint(kWarmUpBloodPosition, Damage(battlefx::Hero(), DamageType::Normal));
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayRandomAudio(0.0f, {AudioClipID::MaleDie1, AudioClipID::MaleDie2});
}

void FightInitialization::StartFight() {
    try {
        // Checked before anything is created. A std::logic_error from here becomes a logged
        // refusal; other exception types pass through.
        FightSeams::RequireInstalled();
    } catch (const std::logic_error& missing) {
        failedToStart = true;
        engine::Log::Error(std::string("The fight cannot start: ") + missing.what());
        OfferWayBackToWorld();
        return;
    }
    // Comes before the level is loaded and built, so the skill checker already answers for this
    // run's manager while the road is made.
    InitSkills();

    FightController* controller = FightController::Instance();
    const auto levelID = static_cast<LocationID>(SceneHandOver::Level);
    Level* level = LoadLevel(levelID, false);
    if (level == nullptr) {
        RefuseToStart(controller, "The fight of location " + std::to_string(static_cast<int>(levelID)) +
                                      " has no level (" + LevelTemplateName(levelID) + ")");
        return;
    }
    // Set before the build, because IsPvPLevel and the other controller methods that look at the
    // level go through ActiveLevel.
    if (controller != nullptr) controller->ActiveLevel = level;
    if (LevelBuilder* builder = levelBuilder.Get()) {
        builder->BuildLevel(*level);
        // A road without the enemies its template places is not this level: no free victory.
        if (builder->EnemiesNotBuilt() > 0) {
            // Returning here leaves out the distance bar, PvP, rerolls, potions and the funnel,
            // none of which should start for a road that will not be run.
            RefuseToStart(controller, "The fight of location " + std::to_string(static_cast<int>(levelID)) +
                                          " could not build the enemies of " + LevelTemplateName(levelID) + " (" +
                                          std::to_string(builder->EnemiesNotBuilt()) + " missing)");
            return;
        }
    }
    // The road is complete and the hero stands at its start: the distance bar is laid out now,
    // so the first frame already shows it with its camps and bosses.
    if (controller != nullptr) {
        if (DistanceBar* bar = controller->distanceBarManager.Get()) bar->Init(*level);
    }

    if (level->levelType == LevelType::PvP) {
        StartPvP(controller);
    } else if (PvPManager* race = PvPManager::Instance()) {
        // A scene can hold a race object although the level is no league level; its waiting label
        // is then switched off.
        if (engine::Label* waiting = race->waintingLabel.Get()) waiting->gameObject().SetActive(false);
    }

    // A tier of zero gives no rerolls, and a tier of 3 gives the hero three to add.
    if (const int tier = CurrentCardTier(); tier > 0) {
        if (BattleCharacter* hero = controller != nullptr ? controller->GetHeroBattleCharacter() : nullptr)
            hero->AddLevelUpReRoll(tier);
    }
    if (auto* potions = PotionManager::Instance()) potions->Init();

    FightDoneServices& funnel = FightDoneServices::Get();
    // The second funnel is tried only when the first reports that it was not triggered, so one
    // fight triggers at most one of them.
    if (!funnel.TryTriggerStartFunnel("StartFirstFight")) funnel.TryTriggerStartFunnel("StartSecondFight");
}

void FightInitialization::StartPvP(FightController* controller) {
    PvPManager* race = PvPManager::Instance();
    // The hero waits for the race's intro, which clears the flag; a scene without a race has no
    // intro, and he must not wait for ever.
    if (controller != nullptr) controller->WaitingForPvPIntro = race != nullptr;
    // The waiting flag is already set when InitPvp runs; setting it afterwards would overwrite a
    // clear made during that call and leave the hero waiting.
    if (race != nullptr) {
        race->InitPvp();
    } else {
        engine::Log::Error("A league level without its race: the hero runs alone");
    }
}

int FightInitialization::CurrentCardTier() { return SkillFactory::GetCurrentCardTier(); }

// Works without a controller too: the failure is still recorded and logged and the way back
// offered, only the halt of the hero is left out.
void FightInitialization::RefuseToStart(FightController* controller, const std::string& why) {
    failedToStart = true;
    engine::Log::Error(why);
    // The hero stays where he is behind the message: there is no road to run.
    if (controller != nullptr) controller->IsStoppedAtLocation = true;
    OfferWayBackToWorld();
}

void FightInitialization::OfferWayBackToWorld() {
    // Captures nothing, so the dialog can keep and call it even after this component has been
    // destroyed.
    auto goBack = [] {
        HeroServices::Get().LoadWorldScene(true);
    };
    auto& texts = LocalizationManager::Instance();
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    // Without a dialog box there would be no button to press and the player would be stuck in a
    // fight that never started, so the world scene is loaded at once.
    if (views == nullptr || views->GetView(ViewType::DialogBox) == nullptr) {
        goBack();
        return;
    }
    DialogBoxHelper::CreateOkDialogue(texts.GetTranslation("Fight.LevelMissing"),
                                      texts.GetTranslation("General.OkCapital"), goBack);
}

// The caller must handle null, which means that either the template could not be instantiated or
// it has no Level component. A missing background does not count as a failure: the level is still
// returned.
Level* FightInitialization::LoadLevel(LocationID levelID, bool skipBackground) {
    engine::GameObject* parent = levelParent.Get();
    engine::GameObject* levelObject = engine::Templates::Instantiate(LevelTemplateName(levelID), parent);
    if (levelObject == nullptr) return nullptr;
    Level* level = levelObject->GetComponent<Level>();
    if (level == nullptr) {
        engine::Log::Error("The level template " + LevelTemplateName(levelID) + " holds no level");
        // The copy is already in the scene under the parent, so it is removed rather than left
        // behind unused.
        engine::GameObject::Destroy(levelObject);
        return nullptr;
    }
    // The level keeps the id it was asked for, hard mode included, even though its template is
    // named after the normal id. The type is also looked up by the requested id.
    level->locationdID = levelID;
    level->levelType = GameBalancer::GetLevelType(levelID);
    if (!skipBackground) {
        const std::string background = BackgroundTemplateName(*level);
        // An empty name means the level has no background to place.
        if (!background.empty()) {
            if (engine::GameObject* copy = engine::Templates::Instantiate(background, parent))
                copy->transform().SetLocalPosition(kBackgroundPosition);
        }
    }
    return level;
}

// The one manager goes to two places: the global skill checker, which answers skill queries, and
// each character the controller holds at this moment. Empty character slots are skipped.
void FightInitialization::InitSkills() {
    skillsManager = SkillsManager::CreateForFight();
    SkillsManagerBackend::BindToSkillChecker(skillsManager);
    if (FightController* controller = FightController::Instance()) {
        for (auto& character : controller->BattleCharacter) {
            if (character) character->InitSkillsManager(skillsManager);
        }
    }
}

// skillsManager is null when StartFight gave up before InitSkills, and then there is no binding to
// end.
void FightInitialization::OnDestroy() {
    // A retry builds the next fight before this scene's objects go: only this fight's own binding ends.
    if (skillsManager && SkillsManagerBackend::BoundManager() == skillsManager.get()) SkillChecker::Unbind();
}

}  // namespace game
