/*
 * Runs the places on the world map: whether each is open, how it looks, what a press does and what
 * its name plate says. Progress is read from the hero's finished missions, and both the lock test
 * and the plates build on that. At start a fight location stores whether it is finished, then
 * picks its picture, floating icon and touch state from that and its locks. A press passes the
 * view and chest checks, then leads to the boss's talk or straight to the start-fight view. Name
 * plates ask their location for its lock state and name, and rewrite themselves when the language
 * changes.
 */
#include "game/world/WorldLocations.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/BossTalkView.h"
#include "game/world/LocationManager.h"
#include "game/world/WorldData.h"
#include "game/world/WorldHUD.h"

namespace game {
namespace {

// Asks with None rather than a particular location, and any non-zero value counts as on. The name
// plate instead asks for its own location and compares with 1.
bool HardModeOn() { return Party::Instance().GetCurrentHardMode(LocationID::None) != 0; }

bool Finished(LocationID id) { return Party::Instance().GetHeroCharacter().HasFinishedMission(id); }

bool AnyViewShowing() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views && views->AnyViewActive();
}

// Null means the type has no portrait, which SetSprite uses to fall through to its remaining
// cases.
const char* PortraitOf(FloatingIconType type) {
    switch (type) {
        case FloatingIconType::Thorn: return "Portrait_WorldBoss_Thorn";
        case FloatingIconType::Hvespa: return "Portrait_WorldBoss_Hvespa";
        case FloatingIconType::WitchCanibales: return "Portrait_WorldBoss_WitchCanibales";
        case FloatingIconType::Gorlak: return "Portrait_WorldBoss_Gorlak";
        case FloatingIconType::Madstone: return "Portrait_WorldBoss_Madstone";
        case FloatingIconType::Ashen: return "Portrait_WorldBoss_Ashen";
        case FloatingIconType::Ulfgar: return "Portrait_WorldBoss_Ulfgar";
        case FloatingIconType::Throne: return "Portrait_Throne";
        default: return nullptr;
    }
}

}  // namespace

// ---- FloatingIcon ----

void FloatingIcon::StartFloatingIcon(FloatingIconType type, float size_, float xNudge, float yNudge) {
    // The fist ignores the caller's size and nudges. Portraits and other types lose only the size
    // and gain height: a call with 0.42, 0.07, 0.1 ends as 0.34, 0.07, 0.25. The two mission types
    // keep what was passed.
    if (type == FloatingIconType::ObsidianLevelFist) {
        size_ = 0.52f;
        xNudge = 0.0f;
        yNudge = -0.15f;
    } else if (type != FloatingIconType::UnfinisedMission && type != FloatingIconType::FinishedMission) {
        size_ = 0.34f;
        yNudge += 0.15f;
    }
    size = size_;
    nudge = {xNudge, yNudge};
    gameObject().SetActive(true);
    engine::Transform& t = transform();
    // The old bobbing loop has to end before the icon is placed, or it would go on moving the icon
    // away from the new position.
    engine::Tween::KillAll(t);
    // Measured from the fixed anchor, not from the current position, so repeated calls don't add
    // up their nudges or a half-finished bob. Nudges are in world units and are scaled to pixels;
    // z stays as it was.
    const engine::Vec3 at{anchor.x + xNudge * WorldData::kPixelsPerUnit, anchor.y + yNudge * WorldData::kPixelsPerUnit,
                          t.localPosition().z};
    t.SetLocalPosition(at);
    t.SetLocalScale({size_, size_, size_});
    engine::Tween::LocalMoveY(t, at.y + kBobHeight * WorldData::kPixelsPerUnit, kBobSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
    SetSprite(type);
}

void FloatingIcon::SetSprite(FloatingIconType type) {
    engine::Image* icon = floatingIcon.Get();
    engine::GameObject* ring = frame.Get();
    if (type == FloatingIconType::UnfinisedMission) {
        if (icon) icon->SetSprite(HardModeOn() ? "Floating Sword_red" : "Floating Sword");
        return;
    }
    if (const char* portrait = PortraitOf(type)) {
        if (ring) ring->SetActive(true);
        if (icon) icon->SetSprite(portrait);
        return;
    }
    if (type == FloatingIconType::ObsidianLevelFist) {
        if (ring) ring->SetActive(false);
        if (icon) icon->SetSprite("ObsidianLevelFist");
        return;
    }
    if (icon) icon->ClearSprite();
}

// The bob repeats without end, so it is stopped here along with hiding; StartFloatingIcon builds a
// new one.
void FloatingIcon::Hide() {
    engine::Tween::KillAll(transform());
    gameObject().SetActive(false);
}

// ---- WorldClickable ----

void WorldClickable::Awake() {
    // Registered under the id that GameBalancer maps to, the same mapping used for progress
    // lookups and for opening the fight.
    if (LocationManager* locations = LocationManager::Instance()) {
        locations->RegisterWorldClickable(GameBalancer::GetLocationID(locationId), *this);
    }
    if (!floatingIcon) floatingIcon = gameObject().GetComponentInChildren<FloatingIcon>(true);
}

// No locks means open. Otherwise the flag chooses between "one is enough" and "all are needed":
// with the first lock finished and the second not, the former returns true at the first, the
// latter false at the second.
bool WorldClickable::IsUnlocked() const {
    if (lockingLocations.empty()) return true;
    for (LocationID locking : lockingLocations) {
        const bool finished = Finished(GameBalancer::GetLocationID(locking));
        if (RequireOneLocationLocationToUnlock && finished) return true;
        if (!RequireOneLocationLocationToUnlock && !finished) return false;
    }
    // Reached when no lock decided the matter: none was finished in the "one is enough" mode
    // (false), or all were in the other (true).
    return !RequireOneLocationLocationToUnlock;
}

void WorldClickable::OnPress() {
    if (AnyViewShowing()) return;
    if (const WorldHUD* hud = WorldHUD::Instance(); hud && hud->IsSeasonChestShowing()) return;
    OnClick();
}

// ---- FightLocation ----

void FightLocation::Start() {
    // Stored once and read by SetFloatingIcon and StartFight, so it must be set before OnStart.
    // The locks, in contrast, are asked afresh each time.
    IsFinished = Finished(GameBalancer::GetLocationID(locationId));
    OnStart();
}

void FightLocation::OnStart() {
    SetFloatingIcon();
}

// Switches both the button and the picture's raycast target, so a disabled location also stops
// catching touches through its picture.
void FightLocation::SetColliderEnabled(bool enabled) {
    if (engine::Button* b = button.Get()) b->SetInteractable(enabled);
    if (engine::Image* picture = spriteRenderer.Get()) picture->SetRaycastTarget(enabled);
}

void FightLocation::SetFloatingIcon() {
    engine::Image* picture = spriteRenderer.Get();
    FloatingIcon* icon = floatingIcon.Get();
    // Three states follow: open and unfinished (red, icon, pressable), open and finished (grey,
    // tinted, no icon), and locked (grey, no icon). Only the first takes presses.
    if (IsUnlocked() && !IsFinished) {
        if (picture) picture->SetSprite(redSprite);
        if (icon) {
            // The plain sword stands for "no override": None draws it too.
            const FloatingIconType type = overrideFloatingType == FloatingIconType::None
                                              ? FloatingIconType::UnfinisedMission
                                              : overrideFloatingType;
            if (type == FloatingIconType::UnfinisedMission) {
                icon->StartFloatingIcon(type, 0.5f, -0.11f, -0.07f);
            } else {
                icon->StartFloatingIcon(type, 0.42f, 0.07f, 0.1f);
            }
        }
        SetColliderEnabled(true);
        return;
    }
    if (IsUnlocked()) {
        if (picture) {
            picture->SetSprite(greySprite);
            picture->SetColor(kFinishedTint);
        }
        if (icon) icon->Hide();
        SetColliderEnabled(false);
        return;
    }
    if (picture) picture->SetSprite(greySprite);
    if (icon) icon->Hide();
    // A locked fist location disappears from the map entirely, while other locked ones stay
    // visible in grey.
    if (overrideFloatingType == FloatingIconType::ObsidianLevelFist) gameObject().SetActive(false);
    SetColliderEnabled(false);
}

void FightLocation::OnClick() {
    // Checks the views again although OnPress did, so a direct call is held back too.
    if (!IsUnlocked() || AnyViewShowing()) return;
    const EnemyPrefab boss = GameBalancer::GetBossFromLocationID(locationId);
    if (boss == EnemyPrefab::None) {
        StartFight();
        return;
    }
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    auto* talk = views ? views->GetView<BossTalkView>(ViewType::BossTalk) : nullptr;
    if (!talk) {
        // Without the boss's talk the fight is still there to be had.
        StartFight();
        return;
    }
    // The boss is handed over before opening, so the view already has it when it comes up.
    talk->SetBoss(boss, locationId);
    views->OpenView(ViewType::BossTalk, nullptr);
}

void FightLocation::StartFight() {
    // A finished location gives neither the jump nor the fight view.
    if (IsFinished) return;
    // The location answers the press with a little jump.
    engine::Tween::PunchScale(transform(), {0.12f, 0.12f, 0.0f}, 0.3f);
    if (LocationManager* locations = LocationManager::Instance())
        locations->OpenStartFightView(GameBalancer::GetLocationID(locationId));
}

std::string FightLocation::GetName() const {
    return GameBalancer::GetLocationName(locationId);
}

// ---- WorldRemovable ----

void WorldRemovable::Start() {
    if (Finished(LocationThatWillRemove)) gameObject().SetActive(false);
}

// ---- LevelNameWorld ----

void LevelNameWorld::Start() {
    SetName();
    // The listener holds a reference that it tests on each call, so a language change after the
    // plate is gone does nothing.
    engine::Ref<LevelNameWorld> self(this);
    languageListener_ = LocalizationManager::Instance().AddListener([self] {
        if (LevelNameWorld* plate = self.Get()) plate->SetName();
    });
}

void LevelNameWorld::OnDestroy() {
    languageListener_.Reset();
}

void LevelNameWorld::SetName() {
    FightLocation* location = fightLocation.Get();
    engine::Label* text = label.Get();
    if (!location || !text) return;
    // A plate is shown only for an open, unfinished location. This method never turns it back on,
    // so a later language change leaves a hidden plate hidden.
    if (!location->IsUnlocked() || Finished(GameBalancer::GetLocationID(location->locationId))) {
        gameObject().SetActive(false);
        return;
    }
    std::string name = location->GetName();
    bool red = false;
    // This one fight is marked as hard, in words and in red, until the fight before it is
    // finished. Hard mode below adds the red but not the word.
    if (location->locationId == LocationID::Fight_1_3 && !Finished(LocationID::Fight_1_2)) {
        name += " " + LocalizationManager::Instance().GetTranslation("WorldHud.Hard");
        red = true;
    }
    if (Party::Instance().GetCurrentHardMode(location->locationId) == 1) red = true;
    ExtensionMethods::SetTranslatedText(*text, name);
    text->SetColor(red ? kRed : engine::Color::White());
    if (engine::RectTransform* plate = backgroundTransform.Get()) {
        // Measured after the text is set, since the width depends on the translated name. Plate
        // and label get the same width and keep their own heights.
        const float width = text->PreferredWidth() + kPadding * WorldData::kPixelsPerUnit;
        plate->SetSizeDelta({width, plate->sizeDelta().y});
        if (engine::RectTransform* textRect = text->gameObject().GetComponent<engine::RectTransform>())
            textRect->SetSizeDelta({width, textRect->sizeDelta().y});
    }
}

}  // namespace game
