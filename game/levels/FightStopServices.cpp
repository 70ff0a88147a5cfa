// The stops' answers from the fight's own parts: the hero battle character and the potion slots.
#include <memory>

#include "game/battle/BattleCharacter.h"
#include "game/battle/PotionManager.h"
#include "game/levels/StopServices.h"

namespace game {
namespace {

// Looks the hero up at the moment of the call and runs f at once, so the callers' lambdas may
// capture their arguments by reference. Without a hero the call does nothing.
template <class F>
void WithHero(F&& f) {
    if (BattleCharacter* hero = BattleCharacter::Hero()) f(*hero);
}

// Same pattern for the potion manager: f is skipped while there is no instance.
template <class F>
void WithPotions(F&& f) {
    if (PotionManager* potions = PotionManager::Instance()) f(*potions);
}

}  // namespace

// Fills the service slots with lambdas that keep no hero or manager pointer. Each call finds the
// current one again, so installing does not need a hero to exist yet.
void StopServices::InstallForFight() {
    StopServices& s = Get();
    s.AddBattleGold = [](int amount, bool skipSound) { WithHero([&](BattleCharacter& h) { h.AddBattleGold(amount, skipSound); }); };
    s.AddBattleRuby = [](int amount) { WithHero([&](BattleCharacter& h) { h.AddBattleRuby(amount); }); };
    s.AddBattleCard = [](int amount) { WithHero([&](BattleCharacter& h) { h.AddBattleCard(amount); }); };
    s.AddRage = [](int amount, SkillID id) { WithHero([&](BattleCharacter& h) { h.AddRage(amount, id); }); };
    s.GetRage = [] {
        BattleCharacter* hero = BattleCharacter::Hero();
        // A getter has to answer something, so a missing hero reads as 0 rage.
        return hero != nullptr ? hero->GetRage() : 0;
    };
    s.GetBattleLevel = [] {
        BattleCharacter* hero = BattleCharacter::Hero();
        return hero != nullptr ? hero->BattleLevel : 0;
    };
    // Every call hands over a newly made buff object; none is shared between calls.
    s.AddAngelOfDeathBuff = [] { WithHero([](BattleCharacter& h) { h.AddBuff(std::make_shared<AngelOfDeathBuff>()); }); };
    s.ActivateSkill = [](Skill& skill, bool fromLevelUp) { WithHero([&](BattleCharacter& h) { h.ActivateSkill(skill, fromLevelUp); }); };
    s.AddStatueXpBonus = [](float bonus) { WithHero([&](BattleCharacter& h) { h.AddStatueXpBonus(bonus); }); };
    s.SetDidOpenObsidianChest = [] { WithHero([](BattleCharacter& h) { h.didOpenObsidianChest = true; }); };
    s.IsWithinBattleActivator = [](float x) {
        BattleCharacter* hero = BattleCharacter::Hero();
        // Without a hero the answer is true, unlike the counting services, which fall back to 0.
        return hero == nullptr || hero->IsWithinBattleActivator(x);
    };
    s.CountAllPotions = [] {
        PotionManager* potions = PotionManager::Instance();
        // Both potion counts narrow the container's size to int and read 0 without a manager.
        return potions != nullptr ? static_cast<int>(potions->GetAllPotions().size()) : 0;
    };
    s.CountUsedPotions = [] {
        PotionManager* potions = PotionManager::Instance();
        return potions != nullptr ? static_cast<int>(potions->GetAllUsedPotions().size()) : 0;
    };
    s.RefillRandomPotion = [](const SkillList& skills, bool upgrade) {
        WithPotions([&](PotionManager& p) { p.RefillRandomPotion(skills, upgrade); });
    };
    s.UpgradeAllPotions = [](const SkillList& skills) { WithPotions([&](PotionManager& p) { p.UpgradeAllPotions(skills); }); };
}

}  // namespace game
