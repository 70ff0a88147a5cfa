/*
 * Decides whether the treasure sign stands on the map, places it and runs its bobbing. Init works
 * out whether today's run is still open; SetPosition then hides the sign or puts it on today's
 * spot, and runs again whenever the map shows its objects. Because IsAvailableToday is set only in
 * Init, those later calls go by the stored answer.
 */
#include "game/world/TreasureLevel.h"

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/HelperMethods.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/LocationManager.h"
#include "game/world/WorldData.h"

namespace game {

engine::Vec3 WorldToUIPlacement::GetPlacementForWorld(WorldID worldId, int seed) const {
    const int index = static_cast<int>(worldId) - static_cast<int>(WorldID::World1);
    // Areas are counted from World1, which has index 0. The range is tested before the list is
    // looked at, and an empty list counts as missing, so the random pick has at least one spot to
    // choose from.
    const bool known = ExtensionMethods::IsInFirstWorld(worldId) && index < static_cast<int>(Worldplacement.size()) &&
                       !Worldplacement[static_cast<size_t>(index)].empty();
    if (!known) {
        engine::Log::Error("Missing placement config for " + engine::EnumToString(worldId));
        return {0.0f, 0.0f, 0.0f};
    }
    const auto& spots = Worldplacement[static_cast<size_t>(index)];
    const engine::Vec3 spot =
        seed != 0 ? ExtensionMethods::GetRandomFromList(spots, seed) : ExtensionMethods::GetRandomFromList(spots);
    return {spot.x, spot.y, -2.0f};
}

void TreasureLevel::Init() {
    const TimeHandler* clock = TimeHandler::Instance();
    const engine::DateTime now = clock ? clock->GetTimeNow(TimeSource::CachedServer) : engine::DateTime::Now();
    IsAvailableToday =
        !StartupFlags::OfflineMode &&
        HelperMethods::IsDaysAfter(now, Party::Instance().GetHeroCharacter().DayOfLastTryTreasureGuards);
    SetPosition();
}

bool TreasureLevel::IsUnlocked() const {
    const Party& party = Party::Instance();
    return party.GetNumberOfTriesLevel(LocationID::Fight_1_2) >= kTriesToUnlock ||
           party.GetHeroCharacter().HasFinishedMission(LocationID::Fight_1_2);
}

engine::Vec3 TreasureLevel::GetPositionForTresureGuards() const {
    const WorldToUIPlacement* placement = Placement.Get();
    if (!placement) return {};
    // The day runs from 1 to 31, so the seed is never 0 and the area's spot stays the same for the
    // whole day.
    return placement->GetPlacementForWorld(SceneHandOver::CurrentWorld, engine::DateTime::Now().Day());
}

void TreasureLevel::SetPosition() {
    if (!IsUnlocked() || !IsAvailableToday) {
        gameObject().SetActive(false);
        return;
    }
    engine::GameObject* sheet = parchment.Get();
    if (sheet) {
        // One bob at a time: a second camera jump restarts it from where it rests.
        engine::Tween::KillAll(sheet->transform());
        // The rest position is read once, before the first bob. Read later it could be a point in
        // mid-bob, and the sheet would drift with each restart.
        if (!restKnown_) {
            parchmentRest_ = sheet->transform().localPosition();
            restKnown_ = true;
        }
        sheet->transform().SetLocalPosition(parchmentRest_);
    }
    gameObject().SetActive(true);
    transform().SetLocalPosition(GetPositionForTresureGuards());
    if (sheet) {
        // The sheet is drawn on the map's canvas scale: a world unit is that many canvas units.
        const float up = kBobHeight * WorldData::kPixelsPerUnit;
        // The target is absolute, hence the rest height plus the rise. The sheet climbs for 3.5
        // seconds, sinks for 3.5 and repeats without end.
        engine::Tween::LocalMoveY(sheet->transform(), parchmentRest_.y + up, kBobSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

void TreasureLevel::ShowIfShouldBeVisible(WorldID /*worldId*/) {
    SetPosition();
}

void TreasureLevel::HideWhileMoving() {
    gameObject().SetActive(false);
}

void TreasureLevel::OnPress() {
    // A press is ignored while a view is open.
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views && views->AnyViewActive()) return;
    if (LocationManager* locations = LocationManager::Instance()) locations->OpenStartFightView(LocationID::TreasureLevel);
}

}  // namespace game
