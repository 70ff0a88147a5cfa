/*
 * Dresses an enemy's rig in two stages: tables are read from JSON once, then a look is picked and
 * applied each time an enemy is set up. The three-argument CreateVariant drives the second stage:
 * it stores the rig in currentViewer, copies the kind's variants into a shared list, and lets the
 * two-argument CreateVariant choose an index and equip and colour the parts. The helper steps work
 * on that shared rig and list, so one rig is dressed at a time and the steps that equip parts need
 * currentViewer set. The last index per kind outlives the call, which is how the next pick avoids
 * it. Table faults are collected as text and reject the whole table set rather than single rows.
 */
#include "game/battle/EnemyVariantManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/ProcessReset.h"
#include "game/common/RandomHelper.h"
#include "platform/rig/RigPartIndex.h"

namespace game {
namespace {

using platform::SlotCategory;
using Json = nlohmann::json;

// Also the prefix of each logged table problem, so a message names the file to correct.
constexpr const char* kTablesFile = "templates/enemyvariants.json";

// The loaded flag records that a load was attempted, not that it succeeded; after a failed load it
// is true while the tables stay empty.
struct TablesState {
    EnemyVariantTables tables;
    bool loaded = false;
};

// Built on first use and never destroyed, so it can be reached during static initialisation and
// shutdown whatever order other globals are built or torn down in.
TablesState& State() {
    static auto* state = new TablesState();
    return *state;
}

// The 19 part channels the obsidian look greys, in their fixed order.
constexpr std::array<std::pair<SlotCategory, std::string_view>, 19> kObsidianChannels{{
    {SlotCategory::Hair, "_Color1"},     {SlotCategory::Eyebrow, "_Color1"}, {SlotCategory::FacialHair, "_Color1"},
    {SlotCategory::Mouth, "_Color1"},    {SlotCategory::MainHand, "_Color1"}, {SlotCategory::OffHand, "_Color1"},
    {SlotCategory::Helmet, "_Color1"},   {SlotCategory::Helmet, "_Color2"},  {SlotCategory::Armor, "_Color1"},
    {SlotCategory::Armor, "_Color2"},    {SlotCategory::Armor, "_Color3"},   {SlotCategory::Boots, "_Color1"},
    {SlotCategory::Boots, "_Color2"},    {SlotCategory::Pants, "_Color1"},   {SlotCategory::Pants, "_Color2"},
    {SlotCategory::Pants, "_Color3"},    {SlotCategory::Gloves, "_Color1"},  {SlotCategory::Gloves, "_Color2"},
    {SlotCategory::Cape, "_Color1"},
}};

// The pick history lives for the process; a second start in one process begins it anew.
[[maybe_unused]] const bool kReset =
    ProcessReset::Register("EnemyVariantManager", [] { EnemyVariantManager::ResetForTests(); });

// All four channels must be 0, so opaque black (0, 0, 0, 255) still counts as a real colour.
bool IsNone(engine::Color32 c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

// Reads single values for Parse and appends a message for each fault instead of stopping, so one
// run reports them together. After a fault it hands back an empty value, which is harmless because
// Parse discards the tables once a problem was added. It keeps a reference to the caller's list,
// which must outlive it.
class TableReader {
public:
    explicit TableReader(std::vector<std::string>& problems) : problems_(problems) {}

    // None is a valid enum name but not an enemy, so it is refused just like a name that does not
    // parse.
    std::optional<EnemyPrefab> Kind(const std::string& name, const std::string& where) {
        auto kind = engine::EnumParse<EnemyPrefab>(name);
        if (!kind || *kind == EnemyPrefab::None) {
            problems_.push_back(where + ": no enemy kind \"" + name + "\"");
            return std::nullopt;
        }
        return kind;
    }
    // An entry that is not a JSON object contains no key, so it ends up here as a missing text
    // rather than as an exception. An empty text that is present is accepted, since it has a
    // meaning of its own for parts and colours.
    std::string Text(const Json& entry, const char* key, const std::string& where) {
        if (!entry.contains(key) || !entry.at(key).is_string()) {
            problems_.push_back(where + ": \"" + key + "\" is missing or no text");
            return {};
        }
        return entry.at(key).get<std::string>();
    }
    // An empty name is no colour; any other must be a palette colour.
    engine::Color32 Colour(const std::string& name, const std::string& where) {
        if (name.empty()) return {};
        // An unknown name is reported, and the lookup below then yields the all-zero colour.
        if (!EnemyVariantManager::Palette().contains(name)) problems_.push_back(where + ": no palette colour \"" + name + "\"");
        return EnemyVariantManager::PaletteColor(name);
    }
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

private:
    std::vector<std::string>& problems_;
};

}  // namespace

// Walks both tables to the end even after a fault, then decides by whether the problem list has
// grown. Faulty values may therefore sit in the local tables for a while, but they never reach the
// caller.
std::optional<EnemyVariantTables> EnemyVariantTables::Parse(std::string_view json, std::vector<std::string>& problems) {
    // The caller's list may already hold messages; only those added here count. With 2 on entry, 2
    // at the end means success and 3 means failure.
    const std::size_t before = problems.size();
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("variants") || !root.contains("pvpColors") ||
        !root.at("variants").is_object() || !root.at("pvpColors").is_object()) {
        problems.push_back("the variant tables need the objects \"variants\" and \"pvpColors\"");
        return std::nullopt;
    }
    TableReader r(problems);
    EnemyVariantTables tables;
    for (const auto& [name, list] : root.at("variants").items()) {
        const auto kind = r.Kind(name, "variants");
        if (!kind || !list.is_array()) continue;
        auto& out = tables.variants[*kind];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index in the message counts from 0, as in the JSON array, while the look index
            // used when picking is one higher because 0 is the template's look.
            const std::string where = "variants " + name + "[" + std::to_string(i) + "]";
            const Json& e = list[i];
            Variant v;
            v.Hair = r.Text(e, "Hair", where);
            v.Nose = r.Text(e, "Nose", where);
            v.Eyebrow = r.Text(e, "Eyebrow", where);
            v.Eyes = r.Text(e, "Eyes", where);
            v.FacialHair = r.Text(e, "FacialHair", where);
            v.Mouth = r.Text(e, "Mouth", where);
            v.HairColor = r.Colour(r.Text(e, "HairColor", where), where);
            v.SkinColor = r.Colour(r.Text(e, "SkinColor", where), where);
            out.push_back(std::move(v));
        }
    }
    for (const auto& [name, list] : root.at("pvpColors").items()) {
        const auto kind = r.Kind(name, "pvpColors");
        if (!kind || !list.is_array()) continue;
        auto& out = tables.pvpColors[*kind];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "pvpColors " + name + "[" + std::to_string(i) + "]";
            const Json& e = list[i];
            // The size is tested before the elements, so the indexing never goes past the end of a
            // short array.
            if (!e.is_array() || e.size() != 3 || !e[0].is_string() || !e[1].is_string() || !e[2].is_string()) {
                r.Problem(where + ": needs [slot, channel, colour]");
                continue;
            }
            PvPColorSetting setting;
            const auto slot = platform::ParseSlotCategory(e[0].get<std::string>());
            if (!slot) r.Problem(where + ": no rig slot \"" + e[0].get<std::string>() + "\"");
            // Armor only fills the field so that the channel and colour of the same row can still
            // be checked; the problem just recorded makes Parse return nothing.
            setting.slot = slot.value_or(SlotCategory::Armor);
            setting.channel = e[1].get<std::string>();
            if (setting.channel != platform::CharacterRig::kColor1 && setting.channel != platform::CharacterRig::kColor2 &&
                setting.channel != platform::CharacterRig::kColor3) {
                r.Problem(where + ": no colour channel \"" + setting.channel + "\"");
            }
            // Colour accepts an empty name as no colour, which suits a variant but would make a
            // PvP row pointless, so it is refused separately here.
            if (e[2].get<std::string>().empty()) r.Problem(where + ": needs a colour");
            setting.color = r.Colour(e[2].get<std::string>(), where);
            out.push_back(std::move(setting));
        }
    }
    if (problems.size() != before) return std::nullopt;
    return tables;
}

// The transparent comparator std::less<> lets PaletteColor search with a string_view without
// building a string for each lookup.
const std::map<std::string, engine::Color32, std::less<>>& EnemyVariantManager::Palette() {
    static const std::map<std::string, engine::Color32, std::less<>> palette{
        {"SkinColor2", {255, 195, 163}}, {"SkinColor3", {227, 154, 115}}, {"SkinColor4", {146, 85, 52}},
        {"SkinColor5", {96, 55, 32}},    {"SkinColor14", {184, 126, 126}}, {"BleekGreen2", {115, 130, 115}},
        {"BleekGreen3", {97, 110, 97}},  {"BleekGreen4", {79, 90, 79}},    {"BleekBrown6", {50, 44, 44}},
        {"BleekBrown4", {90, 79, 79}},   {"BleekBlue2", {115, 115, 130}},  {"BleekBlue4", {79, 79, 90}},
        {"BleekBlue5", {62, 62, 70}},    {"BleekBlue6", {44, 44, 50}},     {"BleekYellow4", {70, 70, 62}},
        {"BleekYellow5", {90, 90, 79}},  {"BleekYellow6", {50, 50, 44}},   {"BleekRed1", {150, 132, 132}},
        {"BleekYellow3", {110, 110, 97}}, {"HairColor1", {56, 40, 32}},    {"HairColor2", {77, 49, 49}},
        {"HairColor3", {152, 56, 34}},   {"HairColor4", {112, 59, 30}},    {"HairColor5", {131, 95, 16}},
        {"HairColor6", {218, 167, 58}},  {"HairColor7", {223, 218, 144}},  {"HairColor8", {212, 212, 212}},
        {"HairColor9", {56, 56, 56}},    {"HairColor10", {56, 56, 56}},    {"HairColor11", {37, 41, 54}},
        {"Fabric4", {130, 86, 47}},      {"Fabric5", {206, 184, 125}},     {"Leather1", {106, 92, 70}},
        {"Leather2", {88, 66, 33}},      {"Leather3", {107, 71, 18}},      {"Leather4", {84, 67, 60}},
        {"Leather5", {67, 42, 31}},      {"Leather6", {118, 51, 16}},      {"Leather7", {80, 38, 15}},
        {"Metal2", {93, 93, 93}},        {"greyscale1", {255, 255, 255}},  {"greyscale2", {215, 215, 215}},
        {"greyscale3", {175, 175, 175}}, {"greyscale4", {130, 130, 130}},  {"greyscale5", {85, 85, 85}},
        {"greyscale6", {40, 40, 40}},
    };
    return palette;
}

// The all-zero result for an unknown name is the same value IsNone tests for, so colouring with it
// changes nothing.
engine::Color32 EnemyVariantManager::PaletteColor(std::string_view name) {
    auto it = Palette().find(name);
    return it == Palette().end() ? engine::Color32{} : it->second;
}

void EnemyVariantManager::LoadTables() {
    TablesState& state = State();
    if (state.loaded) return;
    // Set before reading, so a missing or faulty file is tried and logged once instead of again
    // for each enemy.
    state.loaded = true;
    auto text = engine::Assets::TryLoadText(kTablesFile);
    if (!text) {
        engine::Log::Error(std::string("Could not load: ") + kTablesFile);
        return;
    }
    std::vector<std::string> problems;
    auto tables = EnemyVariantTables::Parse(*text, problems);
    for (const std::string& problem : problems) engine::Log::Error(std::string(kTablesFile) + ": " + problem);
    // Leaves the stored tables empty: SetupVariant and SetPvPColor then find no row for the kind,
    // and the enemy keeps its template parts.
    if (!tables) return;
    // Every face part the variants name is a part of the rig.
    auto& index = platform::RigPartIndex::Shared();
    for (const auto& [kind, list] : tables->variants) {
        for (const Variant& v : list) {
            for (auto [slot, part] : {std::pair{SlotCategory::Hair, &v.Hair}, {SlotCategory::Nose, &v.Nose},
                                      {SlotCategory::Eyebrow, &v.Eyebrow}, {SlotCategory::Eyes, &v.Eyes},
                                      {SlotCategory::FacialHair, &v.FacialHair}, {SlotCategory::Mouth, &v.Mouth}}) {
                // Empty names mean a part removed or kept and are no part at all, so they must not
                // enter the index; names it already has are left alone.
                if (!part->empty() && !index.Contains(slot, *part)) index.Register(slot, *part);
            }
        }
    }
    // Stored last, after the loop above has finished reading the names from the local copy.
    state.tables = std::move(*tables);
}

// Loads on demand, so callers need no earlier LoadTables. The reference points into the shared
// state, whose contents ResetForTests replaces.
const EnemyVariantTables& EnemyVariantManager::Tables() {
    LoadTables();
    return State().tables;
}

std::optional<int> EnemyVariantManager::LastUsedVariant(EnemyPrefab prefab) {
    auto it = lastUsedVariant.find(prefab);
    if (it == lastUsedVariant.end()) return std::nullopt;
    return it->second;
}

// Replacing the state also clears its loaded flag, so the next call to Tables reads the file
// again.
void EnemyVariantManager::ResetForTests() {
    lastUsedVariant.clear();
    variants.clear();
    currentViewer = nullptr;
    State() = TablesState();
}

// The list is cleared first because SetupVariant only appends; otherwise the looks of the
// previously dressed kind could be picked. The rig pointer is dropped at the end so that it cannot
// dangle once the rig is gone.
void EnemyVariantManager::CreateVariant(platform::CharacterRig& rig, EnemyPrefab prefab, LocationID location) {
    currentViewer = &rig;
    variants.clear();
    SetupVariant(prefab);
    CreateVariant(prefab, location);
    currentViewer = nullptr;
}

// A kind without a row leaves the list empty, which the next step takes as having only the
// template's look.
void EnemyVariantManager::SetupVariant(EnemyPrefab prefab) {
    const auto& table = Tables().variants;
    auto it = table.find(prefab);
    if (it == table.end()) return;
    for (const Variant& v : it->second) {
        AddVariant(v.Hair, v.Nose, v.Eyebrow, v.Eyes, v.FacialHair, v.Mouth, v.HairColor, v.SkinColor);
    }
}

void EnemyVariantManager::AddVariant(std::string hair, std::string nose, std::string eyebrow, std::string eyes,
                                     std::string facialHair, std::string mouth, engine::Color32 hairColor,
                                     engine::Color32 skinColor) {
    variants.push_back(Variant{std::move(hair), std::move(nose), std::move(eyebrow), std::move(eyes),
                               std::move(facialHair), std::move(mouth), hairColor, skinColor});
}

// Look 0 is the template's own and look i is variants[i - 1]. With 2 variants the indices are 0, 1
// and 2; if the kind's last enemy got 1, the candidates are 0 and 2. With a single variant the
// looks simply alternate.
void EnemyVariantManager::CreateVariant(EnemyPrefab prefab, LocationID location) {
    // Without variants index 0 would be the only candidate, and from the second enemy on it would
    // be excluded, leaving nothing to pick from. This exit avoids that and records no history.
    // Below it there are at least two indices and at most one is excluded, so the candidate list
    // is never empty.
    if (variants.empty()) {
        TryMakeObsidian(location);
        SetPvPColor(prefab, location);
        return;
    }
    std::vector<int> candidates;
    // The bound is inclusive because the template's look adds one index to the variants.
    for (int i = 0; i <= static_cast<int>(variants.size()); ++i) {
        if (!JustUsedThisVariant(prefab, i)) candidates.push_back(i);
    }
    const int pick = ExtensionMethods::GetRandomFromList(candidates);
    KeepTrackOfVariantused(prefab, pick);
    if (pick == 0) {
        TryMakeObsidian(location);
    } else {
        const Variant& v = variants[static_cast<std::size_t>(pick - 1)];
        currentViewer->PrepareForChanges();
        // The last argument says whether an empty name is applied. Hair, eyebrow and facial hair
        // pass true, so an empty name takes the template's part off; nose, eyes and mouth pass
        // false and keep it.
        EquipPartIfNotNull(SlotCategory::Hair, v.Hair, true);
        EquipPartIfNotNull(SlotCategory::Nose, v.Nose, false);
        EquipPartIfNotNull(SlotCategory::Eyebrow, v.Eyebrow, true);
        EquipPartIfNotNull(SlotCategory::Eyes, v.Eyes, false);
        EquipPartIfNotNull(SlotCategory::FacialHair, v.FacialHair, true);
        EquipPartIfNotNull(SlotCategory::Mouth, v.Mouth, false);
        // The greys take the place of the variant's hair and skin colours, while its parts stay.
        // MakeObsidian is called directly because PrepareForChanges has already run in this
        // branch.
        if (ExtensionMethods::IsObsidianLevel(location)) {
            MakeObsidian();
        } else {
            SetPartColorIfNotNull(SlotCategory::Hair, v.HairColor, platform::CharacterRig::kColor1);
            SetPartColorIfNotNull(SlotCategory::Eyebrow, v.HairColor, platform::CharacterRig::kColor1);
            SetPartColorIfNotNull(SlotCategory::FacialHair, v.HairColor, platform::CharacterRig::kColor1);
            // The mouth follows the skin colour, not the hair colour, so that it matches the face.
            SetPartColorIfNotNull(SlotCategory::Mouth, v.SkinColor, platform::CharacterRig::kColor1);
            SetPartColorIfNotNull(SlotCategory::BodySkin, v.SkinColor, platform::CharacterRig::kColor1);
        }
    }
    // Runs after the other colouring so that the PvP colours are the last ones set.
    SetPvPColor(prefab, location);
}

// A kind with no history answers false for each index, so its first enemy may get any look, the
// template's included.
bool EnemyVariantManager::JustUsedThisVariant(EnemyPrefab prefab, int index) {
    auto it = lastUsedVariant.find(prefab);
    return it != lastUsedVariant.end() && it->second == index;
}

void EnemyVariantManager::KeepTrackOfVariantused(EnemyPrefab prefab, int index) { lastUsedVariant[prefab] = index; }

void EnemyVariantManager::EquipPartIfNotNull(SlotCategory slot, const std::string& part, bool applyEmpty) {
    if (part.empty() && !applyEmpty) return;
    currentViewer->EquipPart(slot, part);
}

// Channels go from 0..255 to 0..1, so 85 becomes about 0.333. The body skin has its own setter and
// ignores the channel argument.
void EnemyVariantManager::SetPartColorIfNotNull(SlotCategory slot, engine::Color32 color, std::string_view channel) {
    if (IsNone(color) || currentViewer == nullptr) return;
    const engine::Color value{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    if (slot == SlotCategory::BodySkin) {
        currentViewer->SetSkinColor(value);
    } else {
        currentViewer->SetPartColor(slot, channel, value);
    }
}

// For enemies that keep the template's parts: here nothing has prepared the rig yet, so it is done
// before greying.
void EnemyVariantManager::TryMakeObsidian(LocationID location) {
    if (!ExtensionMethods::IsObsidianLevel(location)) return;
    currentViewer->PrepareForChanges();
    MakeObsidian();
}

// The skin gets the lighter grey (85) each time. Each listed channel makes its own roll between 85
// and 40, so one part can mix both: a helmet may have a dark _Color1 and a light _Color2.
void EnemyVariantManager::MakeObsidian() {
    const engine::Color32 light = PaletteColor("greyscale5");
    const engine::Color32 dark = PaletteColor("greyscale6");
    SetPartColorIfNotNull(SlotCategory::BodySkin, light, platform::CharacterRig::kColor1);
    for (const auto& [slot, channel] : kObsidianChannels) {
        SetPartColorIfNotNull(slot, RandomHelper::Roll(50) ? dark : light, channel);
    }
}

// Does nothing outside PvP levels or for a kind without a row; otherwise applies the kind's
// settings in the order of the file.
void EnemyVariantManager::SetPvPColor(EnemyPrefab prefab, LocationID location) {
    if (!ExtensionMethods::IsOfLevelType(location, LevelType::PvP)) return;
    const auto& table = Tables().pvpColors;
    auto it = table.find(prefab);
    if (it == table.end()) return;
    for (const PvPColorSetting& setting : it->second) SetPartColorIfNotNull(setting.slot, setting.color, setting.channel);
}

}  // namespace game
