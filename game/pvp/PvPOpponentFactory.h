#pragma once
// Turns the game server's "getPvPOpponents" reply into opponent records and tops the race up to
// ten with generated opponents drawn for the player's league.
#include <set>
#include <string>
#include <vector>

#include "game/common/PvPLeagueType.h"
#include "game/hero/items/Item.h"
#include "game/pvp/PvPOpponentDTO.h"
#include "platform/functions/CallData.h"

namespace game {

class PvPOpponentFactory {
public:
    static constexpr int kRaceSize = 10;
    // Redraws of a used name, shared by all names of one top-up.
    static constexpr int kNameRedraws = 30;
    static constexpr const char* kNameTable = "usernames";
    static constexpr const char* kNameColumn = "Names";
    // Where a league level's road ends; the end chest stands here or beyond.
    static constexpr float kLevelEnd = 444.0f;

    // One registered enemy as a generated opponent's end point reads it.
    struct RoadEnemy {
        float x = 0.0f;
        bool ranged = false;
    };

    // The readable, distinct records of a reply list, in reply order; none when the reply is not a
    // list (the caller takes its error path).
    static std::optional<std::vector<PvPOpponentDTO>> CreateEnemiesFromServerData(const platform::DataValue& result);
    // Tops the list up to ten with generated opponents named from the "usernames" table.
    static std::vector<PvPOpponentDTO>& FillListWithIsDoneEnemies(std::vector<PvPOpponentDTO>& list);
    // The same from given name rows (tests; the table's rows in order).
    static std::vector<PvPOpponentDTO>& FillListWithIsDoneEnemies(std::vector<PvPOpponentDTO>& list,
                                                                  std::vector<std::string> nameRows);

    // The equipment of a record's key; none for an empty text. Throws on a text of too few fields.
    static std::optional<PvPOpponentEquipment> ParseEquipment(const platform::DataValue& sd,
                                                              const std::string& parseString,
                                                              platform::SlotCategory slot);

    static PvPOpponentDTO CreatePvPOpponent(const std::string& name);
    static int GetItemLevelForEnemy(PvPLeagueType league);
    static PvPOpponentEquipment CreatePvPItem(ItemCategory category, int itemLevel, bool isMale);
    // On the fight's registered enemies, or the end chest's x on a level without any.
    static float GetFakeXPosition(PvPLeagueType league);
    static float GetFakeXPosition(PvPLeagueType league, const std::vector<RoadEnemy>& enemies, float fallbackX);
    static int GetFakeAscension(PvPLeagueType league, const std::string& name);
    static int GetFakeLevelFromLeague(PvPLeagueType league);
    // Drops floor(n × start) enemies from the front and floor(n × end) from the back.
    static std::vector<RoadEnemy> FilterEnemies(const std::vector<RoadEnemy>& enemies, float removePercentageFromStart,
                                                float removePercentageFromEnd);
    // Registered enemies left out at the front of a league's road.
    static int EnemiesSkipped(PvPLeagueType league);

    // Every name given to a generated opponent since the process started.
    static std::set<std::string>& UsedDoneNames();

    // The seed of a name: our fixed 32-bit FNV-1a of its UTF-8 bytes.
    static int32_t NameSeed(const std::string& name);
};

}  // namespace game
