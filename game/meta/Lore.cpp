/*
 * Holds the table of lore pages and answers for a page whether it can be read, whether it is still
 * new and which text to show. The pages keep no progress of their own: it is looked up in the
 * Party's choices and the hero's finished missions at each call. Showing an unlocked page through
 * GetText also marks it read, which changes what the queries for new pages answer afterwards.
 * LoreFactory::Init has to run before those queries, which find nothing in an empty table.
 */
#include "game/meta/Lore.h"

#include <algorithm>

#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"

namespace game {

Lore::Lore(game::EnemyPrefab boss, LocationID unlockedBy, int page, InGameChoices viewedId,
           std::optional<InGameChoices> actionToUnlock)
    : Lore(boss, std::vector<LocationID>{unlockedBy}, page, viewedId, actionToUnlock) {}

// The type is written game::EnemyPrefab because the member EnemyPrefab hides its name inside the
// class.
Lore::Lore(game::EnemyPrefab boss, std::vector<LocationID> unlockedBy, int page, InGameChoices viewedId,
           std::optional<InGameChoices> actionToUnlock)
    : EnemyPrefab(boss),
      HasBeenViewedId(viewedId),
      ActionToUnlock(actionToUnlock),
      requiredUnlock(std::move(unlockedBy)),
      loreIndex(page) {}

// A page once read stays open whatever the other conditions say; then the secret counts, then any
// one of the fights. Hvespa's page 1 lists Fight_2_2 and Fight_2_1, so either opens it. A page 3
// lists only None, which is skipped, so solving the secret is what opens it first.
bool Lore::IsUnlocked() const {
    const Party& party = Party::Instance();
    if (party.HasChoice(HasBeenViewedId)) return true;
    if (ActionToUnlock && party.HasChoice(*ActionToUnlock)) return true;
    if (requiredUnlock.empty()) return false;
    const Character& hero = party.GetHeroCharacter();
    return std::any_of(requiredUnlock.begin(), requiredUnlock.end(), [&hero](LocationID id) {
        return id != LocationID::None && hero.HasFinishedMission(id);
    });
}

bool Lore::HasBeenUnlockedButNotViewed() const {
    return !Party::Instance().HasChoice(HasBeenViewedId) && IsUnlocked();
}

std::string Lore::TextKey() const {
    return "Lore." + engine::EnumToString(EnemyPrefab) + "." + std::to_string(loreIndex);
}

std::string Lore::GetText() const {
    const std::string text = LocalizationManager::Instance().GetTranslation(TextKey());
    if (!IsUnlocked()) return "<alpha=#00>" + text + "</alpha>";
    Party& party = Party::Instance();
    // The first call on an unlocked page changes the profile although the method is const. The
    // choice is added before the save, so the saved profile holds it, and later calls find it and
    // skip this block: a page adds to the achievement progress once.
    if (!party.HasChoice(HasBeenViewedId)) {
        party.AddInGameChoices(HasBeenViewedId);
        AchievementManager::Instance().AddProgressLore();
        SaveHandler::Instance().Save(false);
    }
    return "<alpha=#FF>" + text;
}

void LoreFactory::Init() {
    // Filling the table again would leave the pointers handed out by GetLoreForBoss dangling.
    if (!lore.empty()) return;
    using E = game::EnemyPrefab;
    using L = LocationID;
    using C = InGameChoices;
    const auto none = std::optional<InGameChoices>{};
    // The number in a viewed id need not match the one in the fight: Ashen pairs Fight_8_1 with
    // ViewedLoreWorldBoss7_1, Ulfgar pairs Fight_7_1 with ViewedLoreWorldBoss6_1. A page with two
    // fights gives them as a braced list.
    lore = {
        {E::WorldBoss_Thorn, L::Fight_1_1, 1, C::ViewedLoreWorldBoss1_1, none},
        {E::WorldBoss_Thorn, L::Fight_1_2, 2, C::ViewedLoreWorldBoss1_2, none},
        {E::WorldBoss_Thorn, L::None, 3, C::ViewedLoreWorldBoss1_3, C::FinishedDoorLore},
        {E::WorldBoss_Hvespa, {L::Fight_2_2, L::Fight_2_1}, 1, C::ViewedLoreWorldBoss2_1, none},
        {E::WorldBoss_Hvespa, L::Fight_2_5, 2, C::ViewedLoreWorldBoss2_2, none},
        {E::WorldBoss_Hvespa, L::None, 3, C::ViewedLoreWorldBoss2_3, C::FinishedDesertLore},
        {E::WorldBoss_WitchCanibales, L::Fight_3_1, 1, C::ViewedLoreWorldBoss3_1, none},
        {E::WorldBoss_WitchCanibales, L::Fight_3_4, 2, C::ViewedLoreWorldBoss3_2, none},
        {E::WorldBoss_WitchCanibales, L::None, 3, C::ViewedLoreWorldBoss3_3, C::FinishWagonLore},
        {E::WorldBoss_Gorlak, L::Fight_4_1, 1, C::ViewedLoreWorldBoss4_1, none},
        {E::WorldBoss_Gorlak, L::Fight_4_3, 2, C::ViewedLoreWorldBoss4_2, none},
        {E::WorldBoss_Gorlak, L::None, 3, C::ViewedLoreWorldBoss4_3, C::FinsihedMountainTopLore},
        {E::WorldBoss_Madstone, {L::Fight_5_1, L::Fight_5_2}, 1, C::ViewedLoreWorldBoss5_1, none},
        {E::WorldBoss_Madstone, L::Fight_5_5, 2, C::ViewedLoreWorldBoss5_2, none},
        {E::WorldBoss_Madstone, L::None, 3, C::ViewedLoreWorldBoss5_3, C::FinishedTowerLore},
        {E::WorldBoss_Ashen, L::Fight_8_1, 1, C::ViewedLoreWorldBoss7_1, none},
        {E::WorldBoss_Ashen, L::Fight_8_4, 2, C::ViewedLoreWorldBoss7_2, none},
        {E::WorldBoss_Ashen, L::None, 3, C::ViewedLoreWorldBoss7_3, C::FinishedBonesLore},
        {E::WorldBoss_Ulfgar, L::Fight_7_1, 1, C::ViewedLoreWorldBoss6_1, none},
        {E::WorldBoss_Ulfgar, L::Fight_7_5, 2, C::ViewedLoreWorldBoss6_2, none},
        {E::WorldBoss_Ulfgar, L::None, 3, C::ViewedLoreWorldBoss6_3, C::FinishedStormLore},
        {E::ThroneBoss, {L::Fight_6_1, L::Fight_6_2}, 1, C::ViewedLoreThroneBoss1, none},
        {E::ThroneBoss, L::Fight_6_5, 2, C::ViewedLoreThroneBoss2, none},
        {E::ThroneBoss, L::None, 3, C::ViewedLoreThroneBoss3, C::FinishedThroneLore},
    };
}

// The pages come in table order, so 1 to 3, and point into the factory's own vector: they hold
// until it is cleared. A boss without pages gives an empty list.
std::vector<const Lore*> LoreFactory::GetLoreForBoss(game::EnemyPrefab boss) const {
    std::vector<const Lore*> pages;
    for (const Lore& page : lore) {
        if (page.EnemyPrefab == boss) pages.push_back(&page);
    }
    return pages;
}

bool LoreFactory::HasUnlockedLoreNotViewed() const {
    return std::any_of(lore.begin(), lore.end(), [](const Lore& page) { return page.HasBeenUnlockedButNotViewed(); });
}

bool LoreFactory::HasUnlockedLoreNotViewed(game::EnemyPrefab boss) const {
    return std::any_of(lore.begin(), lore.end(), [boss](const Lore& page) {
        return page.EnemyPrefab == boss && page.HasBeenUnlockedButNotViewed();
    });
}

}  // namespace game
