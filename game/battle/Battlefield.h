#pragma once
// The fight scene's hub for the rest of the run, as the battle floor sees it: the hero, the enemy
// he is engaged with, the built level, the stop flag that halts him at a road stop, the interact
// button's pending action and the scene's HUD, number, loot, blood and distance-bar managers. It
// offers the area operations through which skills hit, stun or kill groups of enemies.
//
// What needs the floors above the battle (pressing on at a road stop, the run's end) is abstract
// here: the fight's composition root (game/fight/FightController) implements it, so a scene
// without it cannot be built.
//
// Reached through Battlefield::Instance(), which answers null outside the fight scene.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/battle/BattleActs.h"
#include "game/battle/Being.h"
#include "game/common/Singleton.h"

namespace game {

class BattleCharacter;
class SmoothFollow;
class BloodManager;
class DmgNumberManager;
class HUD;
class LootManager;
class FightLoot;
class DistanceBar;
class LevelLocation;
class Enemy;
class FightDetection;
class Level;

class Battlefield : public SceneSingleton<Battlefield> {
public:
    // The scene's battle characters; entry 0 is the hero.
    std::vector<engine::Ref<game::BattleCharacter>> BattleCharacter;
    engine::Ref<game::SmoothFollow> smoothFollow;
    engine::Ref<game::BloodManager> bloodManager;
    engine::Ref<game::DmgNumberManager> dmgNumberManager;
    engine::Ref<game::HUD> Hud;
    engine::Ref<game::LootManager> lootManager;
    engine::Ref<game::DistanceBar> distanceBarManager;
    // The road stop the hero stands at, or none.
    engine::Ref<LevelLocation> activeLeveLocationEvent;
    // Parent of the pooled arrows.
    engine::Ref<engine::GameObject> Projectiles;
    // The level built for this run; empty until the fight has built it.
    engine::Ref<Level> ActiveLevel;
    // The hero is halted at a road stop or the end chest and does not run.
    bool IsStoppedAtLocation = false;
    // Set at the start of a PvP run; the hero does nothing until the PvP intro clears it.
    bool WaitingForPvPIntro = false;
    // What the interact button does next (set by the HUD), run once by Interact.
    std::function<void()> InteractButtonAction;
    // The hero's screen-space interface root.
    engine::Ref<engine::GameObject> CharacterUI;
    // The enemy the hero is engaged with; at most one at a time.
    engine::Ref<Enemy> fightingOpponent;

    // The hero's fight area, which re-checks who stands in it when an engagement ends.
    engine::Ref<FightDetection> fightDetection;

    // The fight's floating numbers; null outside the fight scene or before its interface exists.
    static game::DmgNumberManager* Numbers();
    // Where floating texts over the being start: its head, else its own object.
    static engine::GameObject& HeadOf(Being& being);

    // Entry 0 of BattleCharacter: the hero; null before the scene made him.
    game::BattleCharacter* GetHeroBattleCharacter() const;
    // The hero as a being: the stand-in a rules test or benchmark put in StandInHero, else the
    // running fight's hero battle character; null outside a fight.
    static Being* HeroBeing();
    static inline std::function<Being*()> StandInHero;
    const std::vector<engine::Ref<game::BattleCharacter>>& GetAllBattleCharacter() const { return BattleCharacter; }

    // --- The engagement ------------------------------------------------------------------------
    // Engages the enemy; one already engaged stays ("Already Fighting!" in the log).
    void AddFightOpponent(Enemy* enemy);
    // Clears the engagement when that being is the engaged one.
    void RemoveFightOpponent(Being* being);
    // Clears the engagement when the engaged enemy has no HP left (the end of every hero attack).
    void RemoveDeadOpponents();
    bool OpponentInFront() const { return static_cast<bool>(fightingOpponent); }
    Enemy* GetFightingOpponent() const { return fightingOpponent.Get(); }
    bool IsFightingOpponent(const Enemy* enemy) const { return enemy != nullptr && fightingOpponent == enemy; }

    // --- Area operations used by skills --------------------------------------------------------
    // "In sight": alive and horizontally closer to the hero than his sight. Each operation walks
    // a list taken when it starts, so hooks that kill or add enemies meanwhile do not disturb
    // it; targets that died or started dying before their turn are skipped. A queued hit lands
    // later through the fight's damage queue and then calls the callback.
    using OnDealDamage = Being::OnTakeDamage;

    void DealDamageToFirstEnemy(const Damage& damage, OnDealDamage callback = nullptr);
    // Undodgeable, every living enemy of the level.
    void DealDamageToAllEnemiesOnThisLevel(Damage& damage, OnDealDamage callback = nullptr);
    // Undodgeable and at once, in level order: the sixth target on makes no hit sound, only the
    // first seven show the effect.
    void DealDamageToAllEnemiesOnThisLevelNotQueued(Damage& damage);
    void DealDamageToEnemyBehindEnemyWeAreFighting(const Damage& damage);
    void DealDamageToEnemiesNotInFront(const Damage& damage, int count, OnDealDamage callback = nullptr);
    // The enemy hit, or null when none is in sight (besides `exclude`).
    Enemy* DealDamageToRandomEnemy(const Damage& damage, OnDealDamage callback, Enemy* exclude);
    // Every caller asks for one; the count is not used.
    void DealDamageToRandomEnemyInTheBack(const Damage& damage, int count, OnDealDamage callback = nullptr);
    void DealDamageToAllEnemiesInSight(const Damage& damage, OnDealDamage callback = nullptr);
    void DealDamageToAllEnemiesInSightButNotFirst(const Damage& damage, OnDealDamage callback = nullptr);
    // A new Normal hit of the hero with the amount and the skills, for each target.
    void DealDamageToAllEnemiesInSightButNotFirst(int amount, const SkillList& skills, OnDealDamage callback = nullptr);
    void StunAllEnemiesInSight(int seconds, SkillID ID);
    void StunAllEnemiesInLevel(int seconds, SkillID ID);
    // The first `amount` enemies in sight die at once, with the execute effects.
    void ExecuteRandomEnemies(int amount, SkillID skillId);
    // The incoming hit's amount, as an undodgeable hit of the hero, to its attacker or to a
    // random enemy in sight. The incoming hit itself is not changed.
    void ReflectDamage(const Damage& damage, SkillID ID, bool randomEnemy);
    void DealThornDamage(float amount, Being* enemy, SkillID ID);

    // --- Road stops and the interact button ---------------------------------------------------
    // By reference: the caller, who knows the stop, makes the reference.
    void SetActiveChestLocationEvent(engine::Ref<LevelLocation> location) { activeLeveLocationEvent = std::move(location); }
    // Runs the pending interact action once, else the active stop's continue; logs when there
    // is neither.
    virtual void Interact() = 0;
    // The HUD's continue button.
    virtual void OnPressInteractButton() = 0;
    // The HUD's chest button.
    virtual void OpenActiveChestEvent() = 0;

    // --- Run end -----------------------------------------------------------------------------
    // The fight-done view, or PvP's own end on a league level. Only the first call of a run
    // does anything; a later one is logged.
    virtual void ShowUIWhenRunIsDone() = 0;
    // Fades the screen to black over a second, then hides the distance bar and opens the
    // fight-done view. Opens the view once per run.
    virtual void OpenFightDoneView() = 0;
    // Sends the PvP result of this run, once (the death and the end chest both send it).
    virtual void SendPvPResult() = 0;
    // The run's end has been handed over.
    bool IsRunDone() const { return runDone; }
    bool IsFightDoneViewRequested() const { return fightDoneViewRequested; }
    // The run is a league level (a PvP race).
    virtual bool IsPvPLevel() const = 0;
    // The level's loot; null before the scene made it.
    virtual FightLoot* Loot() = 0;
    // The built level was won: a finished mission, the personal best, a refreshed shop.
    virtual void FinishActiveLevel() = 0;
    // A PvP ghost reached the hero: the race's scoreboard is brought up to date.
    virtual void UpdateScoreBoard() = 0;
    // The platform's in-app review prompt, where it has one.
    virtual void StartRequestFlowForInAppReview() = 0;
    // The player agreed to rate the game: the review prompt, else the store page.
    virtual void AskForRating() = 0;

    // Set by tests that build fights without the looks and the distance bar's start.
    static inline bool doTest = false;

protected:
    // A new engagement for whoever still stands in the fight area.
    void EngageNextInReach();
    void PlayIdleOnEveryBattleCharacter();

    bool runDone = false;
    bool fightDoneViewRequested = false;
    bool pvpResultSent = false;
};

}  // namespace game
