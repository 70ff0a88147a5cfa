/*
 * Finds the world of a fight through a table built once, keeps a map from location id to
 * clickable, and hands a chosen location over to the fight. AreaOfFight works on the static table
 * alone and needs no instance, while GetWorldClickable returns what RegisterWorldClickable stored
 * earlier. OpenStartFightView first stores the location in StartFightView and then either lets
 * that view start the fight directly or has the view manager open it.
 */
#include "game/world/LocationManager.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/StartFightView.h"
#include "game/world/WorldLocations.h"

namespace game {

const std::vector<std::pair<WorldID, std::vector<LocationID>>>& LocationManager::FightWorldConverter() {
    static const std::vector<std::pair<WorldID, std::vector<LocationID>>> table = [] {
        // Both ends are inclusive: {1001, 1003} becomes the fights 1001, 1002 and 1003. The ranges
        // must not overlap, because AreaOfFight returns the first world whose list holds the id.
        const std::pair<WorldID, std::pair<int, int>> ranges[] = {
            {WorldID::World1, {1001, 1003}}, {WorldID::World2, {1004, 1008}}, {WorldID::World3, {1009, 1012}},
            {WorldID::World4, {1013, 1015}}, {WorldID::World5, {1016, 1020}}, {WorldID::World6, {1021, 1025}},
            {WorldID::World7, {1026, 1030}}, {WorldID::World8, {1031, 1034}},
        };
        std::vector<std::pair<WorldID, std::vector<LocationID>>> out;
        for (const auto& [world, range] : ranges) {
            std::vector<LocationID> fights;
            for (int id = range.first; id <= range.second; ++id) fights.push_back(static_cast<LocationID>(id));
            out.emplace_back(world, std::move(fights));
        }
        return out;
    }();
    return table;
}

WorldID LocationManager::AreaOfFight(LocationID locationId) {
    // The search uses the normal id, so a hard-mode fight resolves to the same world as its normal
    // one.
    const LocationID normal = GameBalancer::ConvertFromHardModeToNormal(locationId);
    for (const auto& [world, fights] : FightWorldConverter()) {
        for (LocationID fight : fights)
            if (fight == normal) return world;
    }
    return WorldID::None;
}

void LocationManager::RegisterWorldClickable(LocationID locationId, WorldClickable& wc) {
    auto it = worldClickables.find(locationId);
    // An entry whose clickable is gone counts as free, so a new clickable may take over its id.
    if (it != worldClickables.end() && it->second) {
        engine::Log::Error("Location " + std::to_string(static_cast<int>(locationId)) +
                           " is on the map twice; the first one stays");
        return;
    }
    worldClickables[locationId] = &wc;
}

WorldClickable* LocationManager::GetWorldClickable(LocationID locationId) const {
    auto it = worldClickables.find(locationId);
    return it == worldClickables.end() ? nullptr : it->second.Get();
}

void LocationManager::OpenStartFightView(LocationID locationId) {
    // Must come before both branches, since neither StartFight nor OpenView is given the location.
    StartFightView::SetLocationID(locationId);
    const bool pvp = ExtensionMethods::IsOfLevelType(locationId, LevelType::PvP);
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    auto* view = views ? views->GetView<StartFightView>(ViewType::StartFightView) : nullptr;
    if (!GameBalancer::ShowStartFightView() && !pvp) {
        if (view) {
            view->StartFight();
        } else {
            engine::Log::Error("No pre-fight view in this scene to start the fight");
        }
        return;
    }
    if (!pvp) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayButtonClick();
    }
    if (views) views->OpenView(ViewType::StartFightView, nullptr);
}

}  // namespace game
