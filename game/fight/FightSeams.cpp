/*
 * Connects the interfaces that skills and road stops call to the objects of the running fight.
 * Install hands over pointers to two long-lived answer objects and to the battle UI's interface;
 * RequireInstalled later checks those three and two more that have to be installed elsewhere. The
 * answer objects hold no fields, so a call looks up the hero, HUD, potion manager or other part at
 * the moment it needs one and forwards to it. Where such a lookup finds nothing, a command is
 * dropped and a question returns a fixed default.
 */
#include "game/fight/FightSeams.h"

#include <memory>

#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/HeroSkills.h"
#include "game/battle/PotionManager.h"
#include "game/battle_ui/BattleUIScene.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/HudMessageLabel.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/common/Installed.h"
#include "game/levels/Level.h"
#include "game/levels/StopServices.h"
#include "game/skills/SkillServices.h"

namespace game::FightSeams {
namespace {

// Runs f on the part's current instance, or skips it without a sound when there is none. Whatever
// f returns is discarded, so this suits commands; the questions below do their own lookup in order
// to return a default.
template <class T, class F>
void With(F&& f) {
    if (T* part = T::Instance()) f(*part);
}

// The same for the hero, who is reached through Hero() rather than Instance().
template <class F>
void WithHero(F&& f) {
    if (BattleCharacter* hero = BattleCharacter::Hero()) f(*hero);
}

template <class F>
void WithPotions(F&& f) {
    if (PotionManager* potions = PotionManager::Instance()) f(*potions);
}

// The skills' questions, from the hero battle character and the built level.
class FightSkillServices final : public SkillServices {
public:
    // Gives 0 without a hero, the same answer as for a hero whose base armor is 0; a caller cannot
    // tell the two apart.
    int GetHeroBaseMaxArmor() override {
        BattleCharacter* bc = BattleCharacter::Hero();
        return bc ? bc->baseMaxArmor : 0;
    }
    int GetHeroLevelUpRerolls() override {
        BattleCharacter* bc = BattleCharacter::Hero();
        return bc ? bc->LevelUpRerolls : 0;
    }
    // The conditional covers both checks, since && binds tighter than ?:. A hero whose behaviour
    // is not set yet therefore also reads as 0 seconds.
    float GetHeroTotalTimeSpentRunning() override {
        BattleCharacter* bc = BattleCharacter::Hero();
        return bc && bc->CharacterBehaviour ? bc->CharacterBehaviour->TotalTimeSpentRunning : 0.0f;
    }
    void PlayParticleEffectOnHero(ParticleType type) override { battlefx::ParticleOnHero(type); }
    void OnSkillAdded(SkillID id) override { BattleCharacter::OnSkillAdded(id); }
    // The offers set ranged-related skills aside on a level without ranged enemies; the level
    // knows once its build spawned one.
    bool LevelHasRangedEnemies() override {
        // Two links can be missing here: the battlefield, and the level it holds as active. Either
        // gap answers false, which is also the answer while the level has spawned no ranged enemy.
        const Battlefield* fight = Battlefield::Instance();
        const Level* level = fight != nullptr ? fight->ActiveLevel.Get() : nullptr;
        return level != nullptr && level->HasRangedEnemies;
    }
};

// The stops' questions: the hero battle character and the potion slots, and the HUD, floating
// numbers, bars and tutorial of the fight's interface. Each looks its part up when asked, so the
// order the scene builds them in does not matter.
class FightStopServices final : public StopServices {
public:
    void AddBattleGold(int amount, bool skipSound) override {
        // Capturing by reference is fine in these lambdas because the helper runs them before it
        // returns and does not keep them.
        WithHero([&](BattleCharacter& h) { h.AddBattleGold(amount, skipSound); });
    }
    void AddBattleRuby(int amount) override { WithHero([&](BattleCharacter& h) { h.AddBattleRuby(amount); }); }
    void AddBattleCard(int amount) override { WithHero([&](BattleCharacter& h) { h.AddBattleCard(amount); }); }
    void AddRage(int amount, SkillID id) override { WithHero([&](BattleCharacter& h) { h.AddRage(amount, id); }); }
    int GetRage() override {
        BattleCharacter* hero = BattleCharacter::Hero();
        return hero != nullptr ? hero->GetRage() : 0;
    }
    int GetBattleLevel() override {
        BattleCharacter* hero = BattleCharacter::Hero();
        return hero != nullptr ? hero->BattleLevel : 0;
    }
    // Each call makes a new buff object, so two calls hand the hero two separate buffs instead of
    // sharing one.
    void AddAngelOfDeathBuff() override {
        WithHero([](BattleCharacter& h) { h.AddBuff(std::make_shared<AngelOfDeathBuff>()); });
    }
    void ActivateSkill(Skill& skill, bool fromLevelUp) override {
        WithHero([&](BattleCharacter& h) { h.ActivateSkill(skill, fromLevelUp); });
    }
    void AddStatueXpBonus(float bonus) override { WithHero([&](BattleCharacter& h) { h.AddStatueXpBonus(bonus); }); }
    void SetDidOpenObsidianChest() override { WithHero([](BattleCharacter& h) { h.didOpenObsidianChest = true; }); }
    // Unlike the other questions, this one answers true when there is no hero. Changing the
    // default to false would turn the answer around for a caller that asks before the hero exists.
    bool IsWithinBattleActivator(float x) override {
        BattleCharacter* hero = BattleCharacter::Hero();
        return hero == nullptr || hero->IsWithinBattleActivator(x);
    }

    void SetVisablityWorldCanvasUI(bool visible) override {
        With<CharacterUI>([visible](CharacterUI& ui) { ui.SetVisablityWorldCanvasUI(visible); });
    }
    void ShowContinueButton() override { With<HUD>([](HUD& hud) { hud.ShowContinueButton(); }); }
    void HideInteractButton() override { With<HUD>([](HUD& hud) { hud.HideInteractButton(); }); }
    void HideChestButton() override { With<HUD>([](HUD& hud) { hud.HideChestButton(); }); }
    void ShowChestButton(engine::Vec3 at) override { With<HUD>([at](HUD& hud) { hud.ShowChestButton(at); }); }
    void AddHudMessage(const std::string& text, const std::string& sprite) override {
        With<HUD>([&](HUD& hud) { hud.AddHudMessage(HudMessage(text, sprite)); });
    }

    void ShowMiscHappeningText(engine::GameObject& over, const std::string& text, engine::Color color,
                               float size) override {
        // The interface takes the object by reference and the number manager takes a pointer, so
        // it is never null here. The last two arguments are fixed to false and null; a stop cannot
        // choose them.
        With<DmgNumberManager>(
            [&](DmgNumberManager& n) { n.ShowMiscHappeningText(&over, text, color, size, false, nullptr); });
    }
    void ShowBountyChest(engine::GameObject& over) override {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowBountyChest(&over); });
    }
    void ShowRageFountainLabel(Being& over, int amount) override {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowRageFountainLabel(&over, amount); });
    }
    void ShowCardPieceDrop(Being& over, int amount) override {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowCardPieceDrop(&over, amount); });
    }
    void ShowExtraXpOnKillNumbers(Being& over, const SkillList& skills) override {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowExtraXpOnKillNumbers(&over, skills); });
    }
    void ShowSuperExtraXpOnKillNumbers(Being& over, const SkillList& skills) override {
        With<DmgNumberManager>([&](DmgNumberManager& n) { n.ShowSuperExtraXpOnKillNumbers(&over, skills); });
    }

    // The container's unsigned size is narrowed to int for the interface. No potion manager counts
    // as 0 potions, here and in CountUsedPotions.
    int CountAllPotions() override {
        PotionManager* potions = PotionManager::Instance();
        return potions != nullptr ? static_cast<int>(potions->GetAllPotions().size()) : 0;
    }
    int CountUsedPotions() override {
        PotionManager* potions = PotionManager::Instance();
        return potions != nullptr ? static_cast<int>(potions->GetAllUsedPotions().size()) : 0;
    }
    void RefillRandomPotion(const SkillList& skills, bool upgrade) override {
        WithPotions([&](PotionManager& p) { p.RefillRandomPotion(skills, upgrade); });
    }
    void UpgradeAllPotions(const SkillList& skills) override {
        WithPotions([&](PotionManager& p) { p.UpgradeAllPotions(skills); });
    }

    // The bar is searched for from the enemy's own object at the time of the call, so nothing has
    // to be remembered per enemy. An enemy without a bar is left as it is.
    void HideBeingUI(Being& enemy) override {
        if (auto* bar = enemy.gameObject().GetComponentInChildren<BeingUI>()) bar->HideBeingUI();
    }
    void TryDoRageTutorial(Being& enemy) override {
        // The interface passes a Being, but the tutorial takes an Enemy. For any other kind of
        // being the cast gives null and the call ends here.
        if (auto* killed = dynamic_cast<Enemy*>(&enemy)) {
            With<TutorialManager>([killed](TutorialManager& t) { t.TryDoRageTutorial(*killed); });
        }
    }
};

// The result is dropped on purpose: the call is made for its check alone, which fails under the
// interface's own name when Current() has nothing installed.
template <class T>
void Require() {
    (void)Installed::Required(T::Current(), T::kInterfaceName);
}

}  // namespace

// A function-local static is built on the first call and lives until the program ends. Install can
// therefore give out its address without anyone owning it, and a later fight gets the same object
// again.
SkillServices& Skills() {
    static FightSkillServices skills;
    return skills;
}

StopServices& Stops() {
    static FightStopServices stops;
    return stops;
}

// HeroSkills and EnemyRegistry are not installed here although RequireInstalled asks for them, so
// they must be in place by the time it runs.
void Install() {
    BattleInterface::Install(&BattleUIScene::Interface());
    SkillServices::Install(&Skills());
    StopServices::Install(&Stops());
}

// The order decides what is reported: with both SkillServices and EnemyRegistry missing, the error
// names SkillServices.
void RequireInstalled() {
    Require<BattleInterface>();
    Require<SkillServices>();
    Require<StopServices>();
    Require<HeroSkills>();
    Require<EnemyRegistry>();
}

}  // namespace game::FightSeams
