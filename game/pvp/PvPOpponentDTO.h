#pragma once
// One league opponent as the race, its ghost and the scoreboard read it: where its run ended, its
// trophies and card tier, its name, looks and worn parts. Records from the game server carry the
// looks and parts of a real run; generated ones (IsDone) draw them from their name and the league.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class Item;

struct PvPOpponentApperance {
    bool isMale = true;
    std::string HairStyle;
    engine::Color HairColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color skinColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string eye;
    std::string eyeBrow;
    std::string nose;
    std::string mouth;
};

struct PvPOpponentEquipment {
    platform::SlotCategory slotCategory = platform::SlotCategory::Armor;
    // Without the body-type suffix.
    std::string PartName;
    engine::Color Color1{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color Color2{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color Color3{1.0f, 1.0f, 1.0f, 1.0f};

    PvPOpponentEquipment() = default;
    // A generated item's part and preset colours (the body type is not used).
    PvPOpponentEquipment(const Item& item, bool isMale);
    // "part;RRGGBB;RRGGBB;RRGGBB": fields after the fourth are ignored, a colour that cannot be
    // read stays white. Fewer than four fields throw std::invalid_argument.
    PvPOpponentEquipment(platform::SlotCategory slot, std::string_view serverString);
};

// "#" + the text read as an HTML colour (RGB, RGBA, RRGGBB or RRGGBBAA); none when unreadable.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

struct PvPOpponentDTO {
    // World x where the run ended; always finite.
    float xPosResult = 0.0f;
    int TrophyCount = 0;
    int Ascension = 0;
    std::string Name;
    std::vector<PvPOpponentEquipment> equipment;
    PvPOpponentApperance apperance;
    bool IsDone = false;
    // Grows a generated opponent's figure; 0 for records from the server.
    int Level = 0;

    PvPOpponentDTO() = default;
    // Clamps the trophies to the top of the player's league band (a count above it is drawn anew
    // from the band) and a negative count to 0.
    PvPOpponentDTO(float xposResult, int trophyCount, int ascension, std::string name,
                   std::vector<PvPOpponentEquipment> equip, PvPOpponentApperance oppApperance, bool isDone);

    // A generated opponent's looks, from its name.
    void SetIsDoneApperance();
};

}  // namespace game
