#include "game/pvp/PvPSeasonChest.h"

#include "game/hero/SaveData.h"

namespace game {

PersistPvPChest PvPSeasonChest::GetSeasonChestPersistData() const {
    return PersistPvPChest(ChestTypeToGive, ChestStatus, dateTimeLastChest);
}

void PvPSeasonChest::LoadSeasonChestPersistData(const PersistPvPChest& record) {
    ChestTypeToGive = record.ChestTypeToGive;
    ChestStatus = record.ChestStatus;
    dateTimeLastChest = record.DateTimeLastChest;
}

void PvPSeasonChest::ResetForTests() {
    ChestTypeToGive = PvPLeagueType::Wooden;
    ChestStatus = game::ChestStatus::CanNotBeOpened;
    dateTimeLastChest = engine::DateTime::MinValue();
}

}  // namespace game
