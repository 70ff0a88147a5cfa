/*
 * Reads the world map's data from a JSON file into plain records and answers lookups on it. Get
 * loads on first use through Reload, which passes the text to Parse and logs the problems it
 * collects. Parse goes list by list: an entry with a fault is dropped and reported while the
 * others are kept, so one bad entry doesn't cost the whole map. The loaded data sits in one static
 * object shared by the callers of Get.
 */
#include "game/world/WorldData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads the fields of one list entry. The returned bool says whether the entry can still be used:
// an absent optional field gives true and leaves out at its default, while a field that is present
// but malformed gives false even when optional. Problems are prefixed with where, as in areas[2]:
// no "id".
struct Reader {
    std::vector<std::string>& problems;
    std::string where;

    void Problem(const std::string& text) const { problems.push_back(where + ": " + text); }

    bool Vec(const Json& j, const char* key, engine::Vec2& out, bool required) const {
        // contains answers false for anything but an object, so an entry that is a bare number is
        // reported as lacking the key.
        if (!j.contains(key)) {
            if (required) Problem(std::string("no \"") + key + "\"");
            return !required;
        }
        const Json& v = j.at(key);
        // The size is tested before the elements are read, as indexing a const array past its end
        // is undefined in this library.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Problem(std::string("\"") + key + "\" is not a pair of numbers");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    bool Text(const Json& j, const char* key, std::string& out, bool required) const {
        if (!j.contains(key)) {
            if (required) Problem(std::string("no \"") + key + "\"");
            return !required;
        }
        if (!j.at(key).is_string() || j.at(key).get<std::string>().empty()) {
            Problem(std::string("\"") + key + "\" is not a name");
            return false;
        }
        out = j.at(key).get<std::string>();
        return true;
    }

    // Accepts a name or a whole number. A number has to equal one of the enum's listed values, so
    // 1002 passes only if a value 1002 exists; an unknown one is reported and not simply cast.
    template <class E>
    bool Enum(const Json& j, const char* key, E& out, bool required) const {
        if (!j.contains(key)) {
            if (required) Problem(std::string("no \"") + key + "\"");
            return !required;
        }
        const Json& v = j.at(key);
        std::optional<E> parsed;
        if (v.is_string()) parsed = engine::EnumParse<E>(v.get<std::string>());
        if (v.is_number_integer()) {
            const int n = v.get<int>();
            for (E e : engine::EnumValues<E>())
                if (static_cast<int>(e) == n) parsed = e;
        }
        if (!parsed) {
            Problem(std::string("\"") + key + "\" names nothing known: " + v.dump());
            return false;
        }
        out = *parsed;
        return true;
    }

    bool Locations(const Json& j, const char* key, std::vector<LocationID>& out) const {
        if (!j.contains(key)) return true;
        if (!j.at(key).is_array()) {
            Problem(std::string("\"") + key + "\" is not a list");
            return false;
        }
        for (const Json& v : j.at(key)) {
            LocationID id = LocationID::None;
            // Wraps the element in a one-key object so that Enum can be reused. A failure leaves
            // the earlier ids in out, which has no effect because Parse drops the whole entry.
            if (!Enum(Json{{"id", v}}, "id", id, true)) return false;
            out.push_back(id);
        }
        return true;
    }

    bool Flag(const Json& j, const char* key, bool& out) const {
        if (!j.contains(key)) return true;
        if (!j.at(key).is_boolean()) {
            Problem(std::string("\"") + key + "\" is not true or false");
            return false;
        }
        out = j.at(key).get<bool>();
        return true;
    }
};

// The result points into root and is valid only as long as root lives. Null means the list was
// absent or of the wrong type; that is already reported, and Parse goes on with the next list.
const Json* List(const Json& root, const char* key, std::vector<std::string>& problems) {
    if (!root.contains(key)) {
        problems.push_back(std::string("no \"") + key + "\" list");
        return nullptr;
    }
    if (!root.at(key).is_array()) {
        problems.push_back(std::string("\"") + key + "\" is not a list");
        return nullptr;
    }
    return &root.at(key);
}

std::string Where(const char* list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// An entry's spots are kept or dropped as a whole: one malformed pair discards them all. An empty
// spots array is accepted and gives an area without spots.
void ReadSpots(const Json& root, const char* key, std::vector<WorldSpots>& out, std::vector<std::string>& problems) {
    const Json* list = List(root, key, problems);
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& j = (*list)[i];
        Reader r{problems, Where(key, i)};
        WorldSpots spots;
        bool ok = r.Enum(j, "area", spots.area, true);
        if (ok && (!j.contains("spots") || !j.at("spots").is_array())) {
            r.Problem("no \"spots\" list");
            ok = false;
        }
        if (ok) {
            for (const Json& spot : j.at("spots")) {
                engine::Vec2 at;
                if (!r.Vec(Json{{"at", spot}}, "at", at, true)) {
                    ok = false;
                    break;
                }
                spots.spots.push_back(at);
            }
        }
        if (ok) out.push_back(std::move(spots));
    }
}

WorldData& Cache() {
    static WorldData data;
    return data;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

}  // namespace

// Answers nullopt only when the text is not a JSON object; otherwise the data holds what could be
// read, and problems tells the caller what was left out.
std::optional<WorldData> WorldData::Parse(std::string_view text, std::vector<std::string>& problems) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("not a JSON object");
        return std::nullopt;
    }
    WorldData data;
    if (const Json* list = List(root, "areas", problems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("areas", i)};
            WorldAreaData a;
            // The && chain stops at the first fault, so an entry adds one problem at most.
            if (r.Enum(j, "id", a.id, true) && r.Vec(j, "position", a.position, true) &&
                r.Text(j, "backdrop", a.backdrop, true) && r.Vec(j, "hero", a.hero, true))
                data.areas.push_back(std::move(a));
        }
    }
    if (const Json* list = List(root, "locations", problems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("locations", i)};
            WorldLocationData l;
            if (r.Enum(j, "id", l.id, true) && r.Enum(j, "area", l.area, true) &&
                r.Vec(j, "position", l.position, true) && r.Vec(j, "size", l.size, false) &&
                r.Text(j, "sprite", l.sprite, true) && r.Locations(j, "lockingLocations", l.lockingLocations) &&
                r.Flag(j, "requireOne", l.requireOne) && r.Enum(j, "icon", l.icon, false) &&
                r.Vec(j, "plate", l.plate, false))
                data.locations.push_back(std::move(l));
        }
    }
    if (const Json* list = List(root, "removables", problems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("removables", i)};
            WorldRemovableData d;
            if (r.Enum(j, "area", d.area, true) && r.Vec(j, "position", d.position, true) &&
                r.Vec(j, "size", d.size, false) && r.Text(j, "sprite", d.sprite, true) &&
                r.Enum(j, "location", d.location, true))
                data.removables.push_back(std::move(d));
        }
    }
    if (const Json* list = List(root, "arrows", problems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("arrows", i)};
            WorldArrowData a;
            if (r.Enum(j, "area", a.area, true) && r.Enum(j, "target", a.target, true) &&
                r.Enum(j, "requirement", a.requirement, false) && r.Vec(j, "position", a.position, true))
                data.arrows.push_back(a);
        }
    }
    if (const Json* list = List(root, "sounds", problems)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("sounds", i)};
            WorldSoundData s;
            bool ok = r.Enum(j, "area", s.area, true) && r.Vec(j, "position", s.position, true) &&
                      r.Vec(j, "size", s.size, false) && r.Text(j, "sprite", s.sprite, true);
            // A sound needs at least one clip, and a single unknown clip drops the entry.
            if (ok && (!j.contains("clips") || !j.at("clips").is_array() || j.at("clips").empty())) {
                r.Problem("no \"clips\" list");
                ok = false;
            }
            if (ok) {
                for (const Json& clip : j.at("clips")) {
                    AudioClipID id = AudioClipID::None;
                    if (!r.Enum(Json{{"clip", clip}}, "clip", id, true)) {
                        ok = false;
                        break;
                    }
                    s.sounds.push_back(id);
                }
            }
            if (ok) data.sounds.push_back(std::move(s));
        }
    }
    // The lore secrets' scenery is optional: a map without secrets is still a map.
    if (const Json* list = root.contains("lore") ? List(root, "lore", problems) : nullptr) {
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& j = (*list)[i];
            Reader r{problems, Where("lore", i)};
            WorldLoreData d;
            // An absent banner keeps its default; one that is present but empty drops the entry.
            if (r.Enum(j, "area", d.area, true) && r.Enum(j, "location", d.location, true) &&
                r.Vec(j, "position", d.position, true) && r.Vec(j, "size", d.size, false) &&
                r.Text(j, "sprite", d.sprite, true) && (!j.contains("banner") || r.Text(j, "banner", d.banner, true)))
                data.lore.push_back(std::move(d));
        }
    }
    ReadSpots(root, "treasureSpots", data.treasureSpots, problems);
    ReadSpots(root, "advertSpots", data.advertSpots, problems);
    return data;
}

const WorldData& WorldData::Get() {
    if (!Loaded()) Reload();
    return Cache();
}

void WorldData::Reload() {
    // Set before the file is read, so after a missing or broken file the data stays empty and
    // later Get calls don't try again. An explicit Reload does.
    Loaded() = true;
    // Cleared first, so a failed reload leaves nothing of the old data. Pointers from FindArea and
    // FindLocation lead into the vectors replaced here and must not be kept across a reload.
    Cache() = WorldData{};
    auto text = engine::Assets::LoadText(kFile);
    if (!text) return;
    std::vector<std::string> problems;
    auto data = Parse(*text, problems);
    for (const std::string& problem : problems) engine::Log::Error(std::string(kFile) + ": " + problem);
    if (data) Cache() = std::move(*data);
}

const WorldAreaData* WorldData::FindArea(WorldID id) const {
    // Parse doesn't reject duplicates; the first entry with the id wins.
    for (const WorldAreaData& a : areas)
        if (a.id == id) return &a;
    return nullptr;
}

const WorldLocationData* WorldData::FindLocation(LocationID id) const {
    for (const WorldLocationData& l : locations)
        if (l.id == id) return &l;
    return nullptr;
}

// Turns spots given in pixels from the area's position into world positions: an x equal to
// kPixelsPerUnit lies one unit further along x. Lists naming the same area are joined, and an
// unknown area gives an empty result.
std::vector<engine::Vec3> WorldData::WorldSpotsOf(const std::vector<WorldSpots>& lists, WorldID area) const {
    std::vector<engine::Vec3> out;
    const WorldAreaData* place = FindArea(area);
    if (!place) return out;
    for (const WorldSpots& list : lists) {
        if (list.area != area) continue;
        for (engine::Vec2 spot : list.spots) {
            out.push_back({place->position.x + spot.x / kPixelsPerUnit, place->position.y + spot.y / kPixelsPerUnit, 0.0f});
        }
    }
    return out;
}

}  // namespace game
