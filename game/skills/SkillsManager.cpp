/*
 * Keeps the skills of one fight: the full catalogue in AllSkills and two lists of those that have
 * become active. The lists hold raw pointers into the same set of Skill objects, so a count or
 * value changed through one list is seen through the others. CreateForFight prepares the skills,
 * the Roll methods pick offers from those not yet active, and AddActiveSkill activates one and
 * tells the fight through SkillServices. SkillsManagerBackend puts a manager behind SkillChecker,
 * and BoundManager finds it again.
 */
#include "game/skills/SkillsManager.h"

#include <algorithm>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleActs.h"
#include "game/common/ExtensionMethods.h"
#include "game/skills/SkillFactory.h"
#include "game/battle/BattleInterface.h"
#include "game/skills/SkillServices.h"

namespace game {
namespace {

// Compares pointers, not IDs, which works because the lists all point to the same Skill objects.
bool Contains(const std::vector<Skill*>& list, const Skill* skill) {
    return std::find(list.begin(), list.end(), skill) != list.end();
}

bool LevelHasRangedEnemies() {
    return SkillServices::Get().LevelHasRangedEnemies();
}

}  // namespace

// The skills come from SkillFactory as pointers and carry state such as counts, so they are reset
// before a fight uses them. The level-dependent value is applied after the reset, so the reset
// cannot undo it.
std::shared_ptr<SkillsManager> SkillsManager::CreateForFight() {
    std::vector<Skill*> skills = SkillFactory::GetAllSkills();
    for (Skill* skill : skills) {
        skill->ResetSkillAtStart();
        skill->ApplyLevelDependantValue();
    }
    return std::make_shared<SkillsManager>(std::move(skills));
}

// Returns a new vector, so a caller can walk through it while a skill is being added to the lists.
std::vector<Skill*> SkillsManager::GetAllActiveSkills() const {
    std::vector<Skill*> active = ActiveSkillsFromRage;
    active.insert(active.end(), ActiveSkillsFromLevel.begin(), ActiveSkillsFromLevel.end());
    return active;
}

int SkillsManager::GetNumberOfActiveSkills() const {
    int count = 0;
    for (const Skill* skill : GetAllActiveSkills()) {
        if (!skill->HideInBattleUI()) ++count;
    }
    return count;
}

std::vector<Skill*> SkillsManager::GetAllNonActiveSkills() const {
    std::vector<Skill*> inactive;
    for (Skill* skill : AllSkills) {
        if (!Contains(ActiveSkillsFromRage, skill) && !Contains(ActiveSkillsFromLevel, skill)) {
            inactive.push_back(skill);
        }
    }
    return inactive;
}

std::vector<Skill*> SkillsManager::GetSkillsOnlyForLevelUp() const {
    std::vector<Skill*> skills;
    for (Skill* skill : AllSkills) {
        if (skill->CanOnlyBeGainedFromLevelUp()) skills.push_back(skill);
    }
    return skills;
}

// Searches the active skills only and returns null for one the hero lacks. The methods built on it
// therefore do nothing, or return a default, for such a skill; GetActiveSkill throws instead.
Skill* SkillsManager::GetSkill(SkillID id) const {
    for (const auto* list : {&ActiveSkillsFromRage, &ActiveSkillsFromLevel}) {
        for (Skill* skill : *list) {
            if (skill->ID == id) return skill;
        }
    }
    return nullptr;
}

Skill& SkillsManager::GetActiveSkill(SkillID id) const {
    Skill* skill = GetSkill(id);
    if (!skill) throw SkillsManagerError("Player Does not have this skill");
    return *skill;
}

Skill* SkillsManager::FindInAllSkills(SkillID id) const {
    auto it = std::find_if(AllSkills.begin(), AllSkills.end(),
                           [id](const Skill* skill) { return skill->ID == id; });
    return it == AllSkills.end() ? nullptr : *it;
}

// None or an ID outside the catalogue throws, while a skill that is already active returns false
// and notifies nobody. The skill is put in its list before OnSkillAdded, so whatever reacts to the
// call already finds it active.
bool SkillsManager::AddActiveSkill(SkillID id, bool isFromLevelUp) {
    Skill* skill = id == SkillID::None ? nullptr : FindInAllSkills(id);
    if (!skill) throw SkillsManagerError("Error activating skill");
    if (HasSkill(id)) return false;
    (isFromLevelUp ? ActiveSkillsFromRage : ActiveSkillsFromLevel).push_back(skill);
    SkillServices::Get().OnSkillAdded(id);
    return true;
}

float SkillsManager::GetSkillValue(SkillID id, BattleAct* act, float defaultValue) const {
    Skill* skill = GetSkill(id);
    return skill ? skill->GetValue(act) : defaultValue;
}

// Looks in the whole catalogue, unlike GetSkillValue, so it also answers for a skill the hero does
// not have.
float SkillsManager::GetSkillChanceValue(SkillID id) const {
    const Skill* skill = FindInAllSkills(id);
    if (!skill)
        throw SkillsManagerError("No skill in the fight's catalogue for " +
                                 std::string(engine::EnumName(id)));
    return skill->Chance;
}

int SkillsManager::GetCount(SkillID id) const {
    const Skill* skill = GetSkill(id);
    return skill ? skill->Count : 0;
}

void SkillsManager::ResetCount(SkillID id) {
    if (Skill* skill = GetSkill(id)) skill->ResetCount();
}

void SkillsManager::IncreaseCountIfPlayerHasIt(SkillID id) {
    if (Skill* skill = GetSkill(id)) skill->AddCount(1);
}

void SkillsManager::DecreaseCountIfPlayerHasIt(SkillID id) {
    if (Skill* skill = GetSkill(id)) skill->RemoveCount(1);
}

void SkillsManager::SetCountIfPlayerHasIt(SkillID id, int value) {
    if (Skill* skill = GetSkill(id)) skill->AddCount(value);
}

void SkillsManager::PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context) {
    if (Skill* skill = GetSkill(id)) skill->PerformSkill(context);
}

// Runs the skill with a default-built context that lives only for this call.
void SkillsManager::PerformSkillIfPlayerHasIt(SkillID id) {
    BattleContext context;
    PerformSkillIfPlayerHasIt(id, context);
}

std::vector<Skill*> SkillsManager::RollForSkill(int numberOfSkills,
                                                const std::vector<Skill*>& skillsToExclude,
                                                SkillRarity rollRarity) const {
    const std::vector<Skill*> candidates = GetAllNonActiveSkills();
    std::vector<Skill*> fallback;
    std::vector<Skill*> pool;
    for (Skill* skill : candidates) {
        if (Contains(skillsToExclude, skill)) continue;
        fallback.push_back(skill);
        if (skill->Rarity == rollRarity && skill->CanGiveSkill()) pool.push_back(skill);
    }
    // The fallback ignores rarity. If 3 are asked for and only 2 skills of the rolled rarity
    // qualify, the whole pool is replaced, so those 2 get no preference.
    if (static_cast<int>(pool.size()) < numberOfSkills) pool = fallback;

    const bool levelHasRanged = LevelHasRangedEnemies();
    std::vector<Skill*> drawn;
    std::vector<Skill*> setAside;
    // When the pool runs dry before the number asked for is drawn, the draw goes on with the
    // other skills that may be offered, and only then with the ranged skills it set aside: an
    // offer is short only when nothing is left to give.
    auto refill = [&] {
        if (!pool.empty()) return true;
        if (static_cast<int>(drawn.size()) >= numberOfSkills) return false;
        for (Skill* skill : fallback) {
            if (!Contains(drawn, skill) && !Contains(setAside, skill)) pool.push_back(skill);
        }
        if (pool.empty()) {
            for (Skill* skill : setAside) {
                if (!Contains(drawn, skill)) pool.push_back(skill);
            }
        }
        return !pool.empty();
    };
    // Called only after refill has returned true, so the pool is not empty when a skill is drawn.
    auto take = [&] { return ExtensionMethods::GetRandomFromListRemoveUsed(pool); };

    for (int i = 0; i < 3; ++i) {
        if (!refill()) break;
        Skill* skill = take();
        // A skill already set aside is accepted when it turns up again, which happens once nothing
        // else is left. If the only candidate is a ranged skill on a level without ranged enemies,
        // it is drawn, set aside, put back by refill, drawn again and offered.
        if (skill->IsRangedRelated && !levelHasRanged && !Contains(setAside, skill)) {
            // Useless on this level: one more draw instead, which stays whatever it is.
            setAside.push_back(skill);
            if (!refill()) break;
            skill = take();
        }
        drawn.push_back(skill);
    }
    return drawn;
}

// The rarity is rolled once for the whole offer, not for each skill in it.
std::vector<Skill*> SkillsManager::RollForRarityAndSkill(int numberOfSkills,
                                                         const std::vector<Skill*>& skillsToExclude,
                                                         float extraRareChance, float extraEpicChance) const {
    const SkillRarity rarity = GameBalancer::GetRandomSkillRarity(false, extraRareChance, extraEpicChance);
    return RollForSkill(numberOfSkills, skillsToExclude, rarity);
}

std::vector<Skill*> SkillsManager::GetSkillsPendingLevelUp() {
    return BattleInterface::Get().GetSkillsPendingLevelUp();
}

// Pending skills are not active yet, so GetAllNonActiveSkills still lists them; without the
// exclusion they could be offered again.
std::vector<Skill*> SkillsManager::RollForSkillExcludingPending(int numberOfSkills,
                                                                SkillRarity rollRarity) const {
    return RollForSkill(numberOfSkills, GetSkillsPendingLevelUp(), rollRarity);
}

// --- The SkillChecker backend ------------------------------------------------------------------

void SkillsManagerBackend::BindToSkillChecker(std::shared_ptr<SkillsManager> manager) {
    SkillChecker::Bind(std::make_shared<SkillsManagerBackend>(std::move(manager)));
}

// The cast gives null both when no backend is bound and when the bound one is of another type. The
// returned pointer does not own the manager, so it must not be kept beyond the binding.
SkillsManager* SkillsManagerBackend::BoundManager() {
    auto* backend = dynamic_cast<SkillsManagerBackend*>(SkillChecker::Backend());
    return backend ? &backend->Manager() : nullptr;
}

}  // namespace game
