#pragma once
// What the world hub asks of features that come with later work (the league's season, the contracts and settings views, the red dots, the lore pages, the review prompt and the
// consent form, the season-chest panel). Each answer here is what the game offers today; the
// feature's own work replaces the body with its real call. All main thread.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace game {

namespace HubLinks {

// Whether a new league season was turned (and is being shown); no season turns yet.
bool CheckIsNewSeason();
// Time until the weekly season ends: the next Monday 00:00 of the server's UTC time.
engine::TimeSpan GetTimeLeftUntilNewSeason();
// The red dot of a hub building forced on; no red dots yet.
void ForceShowContractsRedDot();
void ForceShowAchievementsRedDot();
// The boss lore pages, built once.
void InitLore();
// Prepares the in-app review prompt of the scene.
void PrepareInAppReview();
// Asks for the advert consent (the world asks once the first fight is won).
void TryDoConsent();
// Hides the season-chest panel of the world HUD.
void HideSeasonChest();
// Whether the player is signed in to the platform's game services.
bool IsSignedIn();
// Signs in to the game services and, once signed in, checks the cloud for a newer save.
void TrySignIn();

}  // namespace HubLinks
}  // namespace game
