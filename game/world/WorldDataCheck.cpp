/*
 * Holds parsed map data against fixed rules and collects each breach as one readable line,
 * carrying on after a breach so that one run reports as much as it can. Check registers the map's
 * pictures first, then works through areas, locations, decorations, lore, arrows, sounds and
 * spots; the set of expected location numbers it builds early on also judges the references in the
 * later sections. CheckPackaged loads and parses the packaged file and appends Check's findings to
 * the parser's own. The data itself is left unchanged.
 */
#include "game/world/WorldDataCheck.h"

#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/render/Sprite.h"
#include "game/balancing/GameBalancer.h"
#include "game/world/LocationManager.h"
#include "game/world/WorldSprites.h"

namespace game::WorldDataCheck {
namespace {

std::string Name(WorldID id) { return std::string(engine::EnumName(id)); }
std::string Name(LocationID id) { return std::to_string(static_cast<int>(id)); }

// A picture counts as drawn when the sprite library knows this exact name, which is why Check
// registers the world's sprites before it asks.
bool Drawn(const std::string& sprite) { return engine::SpriteLibrary::Find(sprite) != nullptr; }

bool RealArea(WorldID id) { return ExtensionMethods::IsInFirstWorld(id); }

// None means the enemy puts no demand on the icon, so Check skips the comparison for ordinary
// fights.
FloatingIconType IconOfBoss(EnemyPrefab boss) {
    switch (boss) {
        case EnemyPrefab::WorldBoss_Thorn: return FloatingIconType::Thorn;
        case EnemyPrefab::WorldBoss_Hvespa: return FloatingIconType::Hvespa;
        case EnemyPrefab::WorldBoss_WitchCanibales: return FloatingIconType::WitchCanibales;
        case EnemyPrefab::WorldBoss_Gorlak: return FloatingIconType::Gorlak;
        case EnemyPrefab::WorldBoss_Madstone: return FloatingIconType::Madstone;
        case EnemyPrefab::WorldBoss_Ashen: return FloatingIconType::Ashen;
        case EnemyPrefab::WorldBoss_Ulfgar: return FloatingIconType::Ulfgar;
        case EnemyPrefab::ThroneBoss: return FloatingIconType::Throne;
        default: return FloatingIconType::None;
    }
}

// Spots are summed per area over all its lists: two lists with one and two spots count as three.
// An area whose only list is empty counts zero and is reported like an area without a list.
void CheckSpots(const std::vector<WorldSpots>& lists, const char* what, std::vector<std::string>& out) {
    std::map<WorldID, int> counts;
    for (const WorldSpots& list : lists) {
        if (!RealArea(list.area)) out.push_back(std::string(what) + " of " + Name(list.area) + ", no area of the map");
        counts[list.area] += static_cast<int>(list.spots.size());
    }
    for (WorldID area : engine::EnumValues<WorldID>()) {
        if (RealArea(area) && counts[area] == 0) out.push_back(std::string("no ") + what + " in " + Name(area));
    }
}

}  // namespace

std::vector<std::string> Check(const WorldData& data) {
    WorldSprites::Register();
    std::vector<std::string> out;

    std::map<WorldID, int> areas;
    for (const WorldAreaData& a : data.areas) {
        if (!RealArea(a.id)) out.push_back("area " + Name(a.id) + " is none of the eight");
        // Comparing with exactly 2 reports a repeated area once, even when it occurs three or more
        // times.
        if (++areas[a.id] == 2) out.push_back("area " + Name(a.id) + " is on the map twice");
        if (!Drawn(a.backdrop)) out.push_back("area " + Name(a.id) + ": no picture \"" + a.backdrop + "\"");
    }
    for (WorldID area : engine::EnumValues<WorldID>()) {
        if (RealArea(area) && !areas.contains(area)) out.push_back("area " + Name(area) + " is missing");
    }

    std::set<LocationID> expected;
    // The two ranges give 34 story fights and 4 obsidian levels, 38 numbers in all, each of which
    // must occur exactly once.
    for (int id = 1001; id <= 1034; ++id) expected.insert(static_cast<LocationID>(id));
    for (int id = 5000; id <= 5003; ++id) expected.insert(static_cast<LocationID>(id));
    std::map<LocationID, int> seen;
    for (const WorldLocationData& l : data.locations) {
        const std::string where = "location " + Name(l.id);
        if (!expected.contains(l.id)) out.push_back(where + " is no story fight or obsidian level");
        if (++seen[l.id] == 2) out.push_back(where + " is on the map twice");
        if (!RealArea(l.area)) out.push_back(where + ": area " + Name(l.area) + " is none of the eight");
        // A fight whose number gives no home area is left out of this comparison.
        const WorldID home = LocationManager::AreaOfFight(l.id);
        if (home != WorldID::None && home != l.area)
            out.push_back(where + " belongs in " + Name(home) + ", not " + Name(l.area));
        // The data holds only the base name, so both variants must exist: the map shows one while
        // the place can be played and the other while it cannot.
        for (const char* state : {"_Red", "_Grey"}) {
            if (!Drawn(l.sprite + state)) out.push_back(where + ": no picture \"" + l.sprite + state + "\"");
        }
        // A place may not be its own lock, so its own number is refused just like one that is not
        // on the map.
        for (LocationID locking : l.lockingLocations) {
            if (!expected.contains(locking) || locking == l.id)
                out.push_back(where + ": locking location " + Name(locking) + " is not another place of the map");
        }
        const FloatingIconType bossIcon = IconOfBoss(GameBalancer::GetBossFromLocationID(l.id));
        // The rule runs one way only: a boss must show its own icon, but an icon on a place
        // without a boss passes unreported.
        if (bossIcon != FloatingIconType::None && l.icon != bossIcon)
            out.push_back(where + " is a boss fight and shows " + std::string(engine::EnumName(bossIcon)));
    }
    for (LocationID id : expected) {
        if (!seen.contains(id)) out.push_back("location " + Name(id) + " is missing");
    }

    for (const WorldRemovableData& r : data.removables) {
        const std::string where = "decoration \"" + r.sprite + "\"";
        if (!RealArea(r.area)) out.push_back(where + ": area " + Name(r.area) + " is none of the eight");
        if (!expected.contains(r.location)) out.push_back(where + ": location " + Name(r.location) + " is not on the map");
        if (!Drawn(r.sprite)) out.push_back(where + " is not drawn");
    }

    std::set<LoreClickableLocation> secrets;
    for (const WorldLoreData& l : data.lore) {
        const std::string where = "lore object " + std::string(engine::EnumName(l.location));
        if (!RealArea(l.area)) out.push_back(where + ": area " + Name(l.area) + " is none of the eight");
        if (!Drawn(l.sprite)) out.push_back(where + " is not drawn");
        if (!l.banner.empty() && !Drawn(l.banner)) out.push_back(where + ": its banner is not drawn");
        if (!secrets.insert(l.location).second) out.push_back(where + " is placed twice");
    }
    // Lore is optional as a whole: an empty list passes, but a single entry makes every secret
    // except None required.
    if (!data.lore.empty()) {
        for (LoreClickableLocation location : engine::EnumValues<LoreClickableLocation>()) {
            if (location != LoreClickableLocation::None && !secrets.contains(location))
                out.push_back("lore object " + std::string(engine::EnumName(location)) + " is missing");
        }
    }

    // Areas that have an arrow to a higher id and to a lower id. An arrow that fails the check
    // below is skipped, so its area can also be reported as lacking a way forward or back.
    std::set<WorldID> forward, back;
    for (const WorldArrowData& a : data.arrows) {
        const std::string where = "arrow " + Name(a.area) + " -> " + Name(a.target);
        if (!RealArea(a.area) || !RealArea(a.target) || a.area == a.target) {
            out.push_back(where + " does not lead between two areas");
            continue;
        }
        if (a.requirement != LocationID::None && !expected.contains(a.requirement))
            out.push_back(where + ": requirement " + Name(a.requirement) + " is not on the map");
        (static_cast<int>(a.target) > static_cast<int>(a.area) ? forward : back).insert(a.area);
    }
    for (WorldID area : engine::EnumValues<WorldID>()) {
        if (!RealArea(area)) continue;
        // The first and last areas are the ends of the chain, so each is excused from one
        // direction.
        if (area != WorldID::World8 && !forward.contains(area)) out.push_back("no arrow forward from " + Name(area));
        if (area != WorldID::World1 && !back.contains(area)) out.push_back("no arrow back from " + Name(area));
    }

    for (const WorldSoundData& s : data.sounds) {
        const std::string where = "landscape \"" + s.sprite + "\"";
        if (!RealArea(s.area)) out.push_back(where + ": area " + Name(s.area) + " is none of the eight");
        if (!Drawn(s.sprite)) out.push_back(where + " is not drawn");
        for (AudioClipID clip : s.sounds) {
            if (clip == AudioClipID::None) out.push_back(where + " has no sound");
        }
    }
    CheckSpots(data.treasureSpots, "treasure spots", out);
    CheckSpots(data.advertSpots, "advert spots", out);
    return out;
}

std::vector<std::string> CheckPackaged() {
    // The parser fills this list first, so its problems stand before those of Check. If parsing
    // yields no data at all, they are the whole result.
    std::vector<std::string> out;
    auto text = engine::Assets::LoadText(WorldData::kFile);
    if (!text) return {std::string("cannot read ") + WorldData::kFile};
    auto data = WorldData::Parse(*text, out);
    if (!data) return out;
    for (std::string& problem : Check(*data)) out.push_back(std::move(problem));
    return out;
}

}  // namespace game::WorldDataCheck
