#pragma once
// Turns the hand-over data into a playable fight when the fight scene's objects are created:
// the skills of the run, the level template and its background, the built road, the distance
// bar, PvP, rerolls, potions and the start funnel. All of it runs in Awake, before any being
// starts, so the hero's own start already finds his skills manager and the built level.
//
// A location whose level template is missing, or whose road lacks enemies it should hold, is a
// logged error; a message box then offers the way back to the world scene instead of a road
// that would end in a victory without a fight.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/battle/Battlefield.h"

namespace game {

class FightController;
class Level;
class LevelBuilder;
class SkillsManager;

class FightInitialization : public engine::Component {
public:
    // A developer test mode that skips the special looks of enemies; false in play.
    static inline bool& doTest = Battlefield::doTest;

    // The scene's level builder, and the object the level and background templates go under.
    engine::Ref<LevelBuilder> levelBuilder;
    engine::Ref<engine::GameObject> levelParent;

    // Where the background template is placed.
    static constexpr engine::Vec3 kBackgroundPosition{-20.0f, 0.64f, 0.0f};
    // Far outside the view: the warm-up blood of the scene's start.
    static constexpr engine::Vec3 kWarmUpBloodPosition{-1000.0f, -1000.0f, 0.0f};

    // The template a location's level is made from: "Level_" and the id of its normal level, so a
    // hard-mode copy always finds its template, whatever the profile's hard-mode flag says.
    static std::string LevelTemplateName(LocationID levelID);
    // The background template of a built level: the area the map shows for the treasure level,
    // else the level's own.
    static std::string BackgroundTemplateName(const Level& level);

    void Awake() override;
    void Start() override;
    // The run's skills stop answering the skill queries with the fight scene.
    void OnDestroy() override;

    // Instantiates the level template (and, unless skipped, its background) under `levelParent`
    // and stamps the location id and level type on it. Null, logged, when the template is missing.
    Level* LoadLevel(LocationID levelID, bool skipBackground);
    // Resets every skill of the catalogue for the run and gives the fight its one skills manager.
    void InitSkills();

    // The lowest card level over the skill catalogue: the hero's level-up rerolls of every run.
    static int CurrentCardTier();

    // The start went wrong (no level): the fight hands back to the world scene.
    bool FailedToStart() const { return failedToStart; }

private:
    void StartFight();
    void StartPvP(FightController* controller);
    // The fight cannot be played: logged, the hero halted, and the way back offered.
    void RefuseToStart(FightController* controller, const std::string& why);
    // A message box whose button loads the world scene (at once when the scene has no box).
    void OfferWayBackToWorld();

    bool failedToStart = false;
    std::shared_ptr<SkillsManager> skillsManager;
};

}  // namespace game
