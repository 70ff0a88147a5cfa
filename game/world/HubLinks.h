#pragma once
// What the world hub asks of features that come with later work (the league's season, the contracts and settings views, the red dots, the lore pages, the review prompt and the
// consent form, the season-chest panel). Each answer here is what the game offers today; the
// feature's own work replaces the body with its real call. All main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/balancing/EnemyPrefab.h"

namespace game {

namespace HubLinks {

// Whether a new league season was turned (and is being shown).
bool CheckIsNewSeason();
// Time until the weekly season ends: Sunday 23:59:59 of the server's UTC time.
engine::TimeSpan GetTimeLeftUntilNewSeason();
// The red dot of a hub building forced on.
void ForceShowContractsRedDot();
void ForceShowAchievementsRedDot();
// What the red dots ask of the achievements, the lore and the cards: nothing to collect, no
// unread lore, no card view yet.
int GetNumberOfContractsAvailableForCollection();
int GetNumberOfAchievementsAvailableForCollection();
bool HasUnlockedLoreNotViewed();
bool HasUnlockedLoreNotViewed(EnemyPrefab boss);
bool HasViewedCardsThisSession();
bool HasUpgradedAnyCards();
// One lore page of a boss, in the order the gallery shows them. Reading `text` marks an
// unlocked page as read (and saves); a locked page reads as invisible text.
struct BossLorePage {
    bool unlockedButNotViewed = false;
    std::function<std::string()> text;
};
// No lore pages yet.
std::vector<BossLorePage> GetLoreForBoss(EnemyPrefab boss);
// The boss lore pages; nothing to load yet.
void InitLore();
// Prepares the in-app review prompt of the scene.
void PrepareInAppReview();
// Asks for the advert consent (the world asks once the first fight is won).
void TryDoConsent();
// Hides the season-chest panel of the world HUD.
void HideSeasonChest();
// Whether the player is signed in to the platform's game services.
bool IsSignedIn();
// Signs in to the game services and, once signed in, checks the cloud for a newer save: through
// the scene's settings view when it has one (it answers every sign-in status), else on its own.
void TrySignIn();

}  // namespace HubLinks
}  // namespace game
