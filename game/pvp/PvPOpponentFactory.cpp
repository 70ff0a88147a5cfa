/*
 * Supplies the opponents of a league race, first from the server's reply and then, where that
 * falls short, from generated records. CreateEnemiesFromServerData reads the reply entry by entry
 * and drops the ones it cannot use; FillListWithIsDoneEnemies tops the list up to kRaceSize. A
 * generated opponent's body type, looks and card tier are seeded from its name, while its items,
 * trophies, level and end point are drawn afresh, within limits set by the player's league. The
 * names already given out are shared by all races until a process reset clears them.
 */
#include "game/pvp/PvPOpponentFactory.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Enemy.h"
#include "game/battle/EnemyRegistry.h"
#include "game/common/CSVReader.h"
#include "game/common/ProcessReset.h"
#include "game/common/RandomHelper.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/intro/CharacterApperanceFactory.h"
#include "game/levels/Level.h"

namespace game {

namespace {

using platform::DataValue;
using platform::SlotCategory;

// The league is the player's own, read from his present trophies at each call; an opponent's
// trophies play no part in it.
PvPLeagueType PlayerLeague() { return PvPGameBalancer::GetLeagueFromTrophyCount(Party::Instance().GetTrophies()); }

// One row per league, Wooden .. Obsidian, and the row for any other value.
struct LeagueDraws {
    // Both ranges are drawn from with RangeRandom. The tier pool is weighted by repeats: in {1, 1,
    // 1, 1, 2} tier 2 holds one place of five. The last number is how many enemies at the front of
    // the road are passed over when an end point is chosen.
    int itemMin, itemMax, levelMin, levelMax;
    std::vector<int> tierPool;
    int skipped;
};

const LeagueDraws& Draws(PvPLeagueType league) {
    static const std::vector<LeagueDraws> rows = {
        {1, 2, 2, 10, {0, 0, 0, 0, 0}, 3},      {2, 3, 8, 16, {0, 0, 0, 0, 0}, 5},
        {2, 4, 13, 24, {0, 0, 0, 0, 1}, 6},     {3, 5, 18, 30, {0, 0, 0, 1, 1}, 7},
        {4, 5, 25, 39, {1, 1, 1, 1, 2}, 7},     {5, 6, 32, 50, {1, 1, 2, 2, 2}, 8},
        {5, 7, 40, 60, {2, 2, 2, 2, 3}, 8},     {6, 7, 50, 90, {2, 2, 3, 3, 3}, 9},
        {3, 3, 10, 10, {0, 0, 0, 0, 0}, 0},
    };
    // Any value outside the eight leagues lands on the last row, so a bad league cannot index past
    // the table.
    const int index = static_cast<int>(league);
    return rows[index >= 0 && index < 8 ? static_cast<size_t>(index) : rows.size() - 1];
}

// A value of a record, with the type the key must carry.
const DataValue& Required(const DataValue& entry, const char* key) {
    // A null counts as missing. The exception gives up the whole record, and
    // CreateEnemiesFromServerData catches it for that entry alone.
    auto it = entry.find(key);
    if (it == entry.end()) throw std::invalid_argument(std::string("missing \"") + key + "\"");
    if (it->is_null()) throw std::invalid_argument(std::string("null \"") + key + "\"");
    return *it;
}

std::string Text(const DataValue& entry, const char* key) {
    return platform::DataValueToText(Required(entry, key));
}

// Keeps the low 32 bits instead of refusing a wide number: 4294967301 becomes 5, and 2147483648
// becomes -2147483648, which the record's constructor then raises to 0 if it is a trophy count.
// Fractions and texts are refused.
int32_t LowBits(const DataValue& entry, const char* key) {
    const DataValue& value = Required(entry, key);
    if (!value.is_number_integer()) throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    const auto wide = value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

std::string Trim(std::string text) {
    // The character has to arrive as unsigned, because std::isspace is undefined for the negative
    // values that bytes above 127 can have as plain char.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
    return text.substr(start);
}

// Accepts "true" and "false" in any case with blanks around them, so " True " passes. Anything
// else, "1" included, throws and costs the record.
bool ReadBool(const std::string& raw) {
    std::string text = Trim(raw);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw std::invalid_argument("not a boolean: " + raw);
}

engine::Color ColorOr(std::string_view hex, engine::Color fallback) {
    return ParseHtmlColor(hex).value_or(fallback);
}

// The record's keys in reading order, each with its slot.
struct EquipmentKey {
    const char* key;
    SlotCategory slot;
};
// ReadRecord needs all seven keys to be present; an empty text is how a record says that a slot is
// bare.
constexpr EquipmentKey kEquipmentKeys[] = {
    {"chest", SlotCategory::Armor},      {"helmet", SlotCategory::Helmet},   {"legs", SlotCategory::Pants},
    {"boots", SlotCategory::Boots},      {"weapon", SlotCategory::MainHand}, {"shield", SlotCategory::OffHand},
    {"cape", SlotCategory::Cape},
};

PvPOpponentDTO ReadRecord(const DataValue& entry) {
    if (!entry.is_object()) throw std::invalid_argument("the entry is not a map");
    const DataValue& distance = Required(entry, "distance");
    // The type is checked strictly: 100.0 passes, while a whole number stored as an integer is
    // refused.
    if (!distance.is_number_float()) throw std::invalid_argument("\"distance\" is not a float");
    // Narrowed before the finite check, because a double such as 1e39 is finite itself but lies
    // beyond the range of a float.
    const auto x = static_cast<float>(distance.get<double>());
    // A NaN or an infinity would break every sort and placement that reads it.
    if (!std::isfinite(x)) throw std::invalid_argument("\"distance\" is not a finite 32-bit number");
    const int32_t trophies = LowBits(entry, "trophyCount");
    const int32_t ascension = LowBits(entry, "ascension");
    std::string name = Text(entry, "name");

    PvPOpponentApperance look;
    look.isMale = ReadBool(Text(entry, "isMale"));
    look.HairStyle = Text(entry, "hairStyle");
    // An unreadable colour is not an error: the look keeps its default white and the record stays
    // in the race.
    look.HairColor = ColorOr(Text(entry, "hairColor"), look.HairColor);
    look.skinColor = ColorOr(Text(entry, "skinColor"), look.skinColor);
    look.eye = Text(entry, "eye");
    look.eyeBrow = Text(entry, "eyeBrow");
    look.nose = Text(entry, "nose");
    look.mouth = Text(entry, "mouth");

    std::vector<PvPOpponentEquipment> equip;
    for (const EquipmentKey& key : kEquipmentKeys) {
        if (auto part = PvPOpponentFactory::ParseEquipment(entry, key.key, key.slot)) equip.push_back(std::move(*part));
    }
    PvPOpponentDTO record(x, trophies, ascension, std::move(name), std::move(equip), std::move(look), false);
    return record;
}

}  // namespace

// The text comes without its "#"; with one it is refused, either for its length or because "#" is
// no hex digit. Alpha stays 1 unless the text has a fourth channel.
std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const bool shortForm = n <= 4;
    const size_t count = shortForm ? n : n / 2;
    for (size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = digit(text[i]);
            if (d < 0) return std::nullopt;
            // Times 17 doubles the digit, as HTML's short form does: 8 becomes 136, which is 88 in
            // hex, and F becomes 255. So "F80" reads the same as "FF8800".
            value = d * 17;
        } else {
            const int hi = digit(text[2 * i]);
            const int lo = digit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            value = hi * 16 + lo;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

PvPOpponentEquipment::PvPOpponentEquipment(const Item& item, bool /*isMale*/)
    : slotCategory(ExtensionMethods::ToSlotCategory(item.ItemCategory)),
      PartName(item.PrefabPartName),
      Color1(item.colorPreset.Color1.ToColor()),
      Color2(item.colorPreset.Color2.ToColor()),
      Color3(item.colorPreset.Color3.ToColor()) {}

PvPOpponentEquipment::PvPOpponentEquipment(SlotCategory slot, std::string_view serverString) : slotCategory(slot) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // Empty fields are kept, and the last one is stored before the loop ends. "cap;;;" therefore
    // gives four fields, a part with three white colours, while "cap" gives one and is refused
    // below.
    while (true) {
        const size_t cut = serverString.find(';', start);
        fields.push_back(serverString.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (fields.size() < 4) throw std::invalid_argument("an equipment text needs four fields: " + std::string(serverString));
    PartName = std::string(fields[0]);
    Color1 = ColorOr(fields[1], Color1);
    Color2 = ColorOr(fields[2], Color2);
    Color3 = ColorOr(fields[3], Color3);
}

PvPOpponentDTO::PvPOpponentDTO(float xposResult, int trophyCount, int ascension, std::string name,
                               std::vector<PvPOpponentEquipment> equip, PvPOpponentApperance oppApperance, bool isDone)
    : xPosResult(xposResult),
      Ascension(ascension),
      Name(std::move(name)),
      equipment(std::move(equip)),
      apperance(std::move(oppApperance)),
      IsDone(isDone) {
    const PvPLeagueType league = PlayerLeague();
    const int low = PvPGameBalancer::GetCountRequiredForPrevious(league);
    // Obsidian uses a fixed ceiling of 20000 instead of the count the next league asks for.
    const int high = league == PvPLeagueType::Obsidian ? 20000 : PvPGameBalancer::GetCountRequiredForNext(league);
    int count = trophyCount;
    // A count above the band is drawn again instead of cut to the top, so that several strong
    // opponents do not all show the same number. With a band of 200 to 400, 900 becomes some value
    // in the band, 150 stays and -5 turns into 0.
    if (count > high) count = RandomHelper::RangeRandom(low, high);
    TrophyCount = count < 0 ? 0 : count;
}

// One seed drives all the draws, so a name gets the same face each time it turns up. The body type
// must be set beforehand, since hair and face are picked by it. If the face text cannot be split,
// eyes, brows, nose and mouth stay as they were.
void PvPOpponentDTO::SetIsDoneApperance() {
    const int32_t seed = PvPOpponentFactory::NameSeed(Name);
    apperance.skinColor = CharacterApperanceFactory::GetRandomSkinColor(seed);
    const bool male = apperance.isMale;
    apperance.HairStyle =
        male ? CharacterApperanceFactory::GetRandomMaleHair(seed) : CharacterApperanceFactory::GetRandomFemaleHair(seed);
    const std::string face =
        male ? CharacterApperanceFactory::GetRandomMaleFace(seed) : CharacterApperanceFactory::GetRandomFemaleFace(seed);
    apperance.HairColor = CharacterApperanceFactory::GetRandomHairColor(seed);
    if (auto parts = CharacterApperanceFactory::SplitFace(face)) {
        apperance.eye = parts->eyes;
        apperance.eyeBrow = parts->eyebrow;
        apperance.nose = parts->nose;
        apperance.mouth = parts->mouth;
    }
}

// Body type, looks and card tier all hang on this value, so another hash would change how every
// generated name appears.
int32_t PvPOpponentFactory::NameSeed(const std::string& name) { return engine::StableHash(name); }

// The set is created on first use and handed out by reference, so callers add to the one shared
// copy. It outlives a race, which is what keeps names from coming back in the next one.
std::set<std::string>& PvPOpponentFactory::UsedDoneNames() {
    static std::set<std::string> names;
    return names;
}

namespace {
// Exists for the registration it performs at start-up; the value itself is not read.
[[maybe_unused]] const bool kReset =
    ProcessReset::Register("PvPUsedDoneNames", [] { PvPOpponentFactory::UsedDoneNames().clear(); });
}  // namespace

std::optional<PvPOpponentEquipment> PvPOpponentFactory::ParseEquipment(const DataValue& sd,
                                                                       const std::string& parseString,
                                                                       SlotCategory slot) {
    // A missing or null key throws here, whereas an empty text is a valid answer and means no
    // part.
    const std::string text = Text(sd, parseString.c_str());
    if (text.empty()) return std::nullopt;
    return PvPOpponentEquipment(slot, text);
}

std::optional<std::vector<PvPOpponentDTO>> PvPOpponentFactory::CreateEnemiesFromServerData(const DataValue& result) {
    // A reply that is no list gives nullopt, which the caller can tell apart from a list with no
    // usable entry, an empty vector.
    if (!result.is_array()) return std::nullopt;
    std::vector<PvPOpponentDTO> records;
    const std::string& ownName = Party::Instance().GetPvPPlayerName();
    size_t index = 0;
    for (const DataValue& entry : result) {
        // Counted before anything is skipped, so the number in the log is the entry's place in the
        // reply, starting at 1.
        ++index;
        try {
            // The player's own run is dropped by name before the full read, so a damaged record of
            // his own is not reported as an error.
            if (entry.is_object()) {
                if (auto name = entry.find("name"); name != entry.end() && !name->is_null() &&
                                                    platform::DataValueToText(*name) == ownName)
                    continue;
            }
            PvPOpponentDTO record = ReadRecord(entry);
            // Names are unique within the result, and the first entry with a name wins. Only
            // records that were kept count, so an unreadable one does not block a later one of the
            // same name.
            const bool repeat = std::any_of(records.begin(), records.end(),
                                            [&](const PvPOpponentDTO& kept) { return kept.Name == record.Name; });
            if (repeat) continue;
            records.push_back(std::move(record));
        } catch (const std::exception& error) {
            // The loop goes on after an error, so one broken entry costs only itself.
            engine::Log::Error("Unreadable league opponent " + std::to_string(index) + ": " + error.what());
        }
    }
    return records;
}

std::vector<PvPOpponentDTO>& PvPOpponentFactory::FillListWithIsDoneEnemies(std::vector<PvPOpponentDTO>& list) {
    const int need = kRaceSize - static_cast<int>(list.size());
    // A full list returns untouched, without the name table being read.
    if (need < 1) return list;
    std::vector<std::string> rows;
    // Read afresh for every race that needs it.
    if (auto table = CSVReader::Read(kNameTable)) {
        for (const BalancingRow& row : *table) rows.push_back(row.GetString(kNameColumn));
    }
    return FillListWithIsDoneEnemies(list, std::move(rows));
}

std::vector<PvPOpponentDTO>& PvPOpponentFactory::FillListWithIsDoneEnemies(std::vector<PvPOpponentDTO>& list,
                                                                           std::vector<std::string> nameRows) {
    const int need = kRaceSize - static_cast<int>(list.size());
    if (need >= 1) {
        // This copy stays whole, while draw() removes each name it takes from rows; it refills
        // rows when they run out.
        const std::vector<std::string> table = nameRows;
        std::vector<std::string> rows = std::move(nameRows);
        // One budget serves the whole race. Once it is spent a name used before is accepted, so
        // the redraw loop ends even when every name in the table, or the lone "Ghost", is already
        // taken.
        int redraws = kNameRedraws;
        auto draw = [&]() -> std::string {
            // A table spent within a race starts over, so every opponent still gets a name.
            if (rows.empty()) rows = table;
            if (rows.empty()) return "Ghost";
            const int at = RandomHelper::RangeRandom(0, static_cast<int32_t>(rows.size()) - 1);
            std::string name = rows[static_cast<size_t>(at)];
            rows.erase(rows.begin() + at);
            return name;
        };
        std::vector<std::string> names;
        for (int i = 0; i < need; ++i) {
            std::string name = draw();
            while (UsedDoneNames().count(name) > 0 && redraws > 0) {
                --redraws;
                name = draw();
            }
            UsedDoneNames().insert(name);
            names.push_back(std::move(name));
        }
        while (static_cast<int>(list.size()) < kRaceSize) {
            // names holds exactly as many entries as the list lacks, and both sides move by one
            // per turn, so there is always a name left to draw here.
            const int at = RandomHelper::RangeRandom(0, static_cast<int32_t>(names.size()) - 1);
            const std::string name = names[static_cast<size_t>(at)];
            names.erase(names.begin() + at);
            list.push_back(CreatePvPOpponent(name));
        }
    }
    // CreatePvPOpponent leaves hair, skin and face blank, and they are filled in here. Server
    // records keep the looks they came with.
    for (PvPOpponentDTO& record : list) {
        if (record.IsDone) record.SetIsDoneApperance();
    }
    return list;
}

// Called once per item, so the pieces one opponent wears can differ in level.
int PvPOpponentFactory::GetItemLevelForEnemy(PvPLeagueType league) {
    const LeagueDraws& row = Draws(league);
    return RandomHelper::RangeRandom(row.itemMin, row.itemMax);
}

int PvPOpponentFactory::GetFakeLevelFromLeague(PvPLeagueType league) {
    const LeagueDraws& row = Draws(league);
    return RandomHelper::RangeRandom(row.levelMin, row.levelMax);
}

// Seeded by name, so a name keeps its tier as long as the league, and with it the pool, stays the
// same.
int PvPOpponentFactory::GetFakeAscension(PvPLeagueType league, const std::string& name) {
    return RandomHelper::GetRandomParamWithSeed(NameSeed(name), Draws(league).tierPool);
}

int PvPOpponentFactory::EnemiesSkipped(PvPLeagueType league) { return Draws(league).skipped; }

PvPOpponentEquipment PvPOpponentFactory::CreatePvPItem(ItemCategory category, int itemLevel, bool isMale) {
    const std::shared_ptr<Item> item = ItemsFactory::CreateNewItem(itemLevel, category, ItemRarity::Common, 0, 0);
    if (!item) {
        // With no item to copy, the part keeps its slot but has an empty name, which the ghost
        // skips when it dresses.
        PvPOpponentEquipment none;
        none.slotCategory = ExtensionMethods::ToSlotCategory(category);
        return none;
    }
    return PvPOpponentEquipment(*item, isMale);
}

PvPOpponentDTO PvPOpponentFactory::CreatePvPOpponent(const std::string& name) {
    const PvPLeagueType league = PlayerLeague();
    const int32_t seed = NameSeed(name);
    PvPOpponentApperance look;
    // Seeded, so that a name always has the same body type: 41 to 100 is male, 0 to 40 female.
    look.isMale = RandomHelper::RangeRandom(0, 100, seed) > 40;
    std::vector<PvPOpponentEquipment> equip;
    for (ItemCategory category : {ItemCategory::Boots, ItemCategory::Chest, ItemCategory::Gloves, ItemCategory::Helmet,
                                  ItemCategory::Legs, ItemCategory::Shield, ItemCategory::Weapon}) {
        equip.push_back(CreatePvPItem(category, GetItemLevelForEnemy(league), look.isMale));
    }
    const float x = GetFakeXPosition(league);
    const int trophies = RandomHelper::RangeRandom(PvPGameBalancer::GetCountRequiredForPrevious(league),
                                                   PvPGameBalancer::GetCountRequiredForNext(league));
    const int tier = GetFakeAscension(league, name);
    // The last argument marks the record as generated, which is what makes the fill step give it
    // looks. The level is no constructor argument and has to be set afterwards.
    PvPOpponentDTO record(x, trophies, tier, name, std::move(equip), std::move(look), true);
    record.Level = GetFakeLevelFromLeague(league);
    return record;
}

std::vector<PvPOpponentFactory::RoadEnemy> PvPOpponentFactory::FilterEnemies(const std::vector<RoadEnemy>& enemies,
                                                                             float removePercentageFromStart,
                                                                             float removePercentageFromEnd) {
    const auto n = static_cast<float>(enemies.size());
    // Both cuts round down. Ten enemies with 0.25 and 0.2 lose two at the front and two at the
    // back, which leaves the third to the eighth.
    const auto front = static_cast<size_t>(std::floor(n * removePercentageFromStart));
    const auto back = static_cast<size_t>(std::floor(n * removePercentageFromEnd));
    // Must come before the iterators are built, since cuts that meet or cross would give an
    // invalid range.
    if (front + back >= enemies.size()) return {};
    return {enemies.begin() + static_cast<std::ptrdiff_t>(front), enemies.end() - static_cast<std::ptrdiff_t>(back)};
}

float PvPOpponentFactory::GetFakeXPosition(PvPLeagueType league) {
    std::vector<RoadEnemy> road;
    if (const EnemyRegistry* registry = EnemyRegistry::Current()) {
        for (Enemy* enemy : registry->GetAllEnemies()) {
            if (enemy != nullptr) road.push_back({enemy->transform().position().x, enemy->IsRanged()});
        }
    }
    // Used only when the road has no enemies: the ghost then ends at the level's end chest, or at
    // kLevelEnd if there is no chest to be found.
    float fallback = kLevelEnd;
    if (Battlefield* fight = Battlefield::Instance()) {
        if (const Level* level = fight->ActiveLevel.Get()) {
            if (const engine::GameObject* chest = level->EndChest.Get()) fallback = chest->transform().position().x;
        }
    }
    return GetFakeXPosition(league, road, fallback);
}

// Picks an enemy for the ghost to fall to and returns a spot just before it. The skip and the cuts
// go by position in the list, so the enemies are expected in road order.
float PvPOpponentFactory::GetFakeXPosition(PvPLeagueType league, const std::vector<RoadEnemy>& enemies,
                                           float fallbackX) {
    if (enemies.empty()) return fallbackX;
    const auto skip = static_cast<size_t>(EnemiesSkipped(league));
    std::vector<RoadEnemy> left;
    // If the skip takes in the whole list, left stays empty: six enemies with a skip of 8 leave
    // none, and the choice falls back to all six below.
    if (skip < enemies.size()) left.assign(enemies.begin() + static_cast<std::ptrdiff_t>(skip), enemies.end());

    const int L = static_cast<int>(league);
    int band = L;
    // The rolls are chained, so at most one of them shifts the band, by one or two leagues. From
    // league 4 it can become 3, 2, 5 or 6. A roll that hits where its shift is not allowed still
    // ends the chain and keeps the league's own band.
    if (RandomHelper::Roll(10)) {
        band = league == PvPLeagueType::Wooden ? 0 : L - 1;
    } else if (RandomHelper::Roll(5)) {
        if (L >= static_cast<int>(PvPLeagueType::Copper)) band = L - 2;
    } else if (RandomHelper::Roll(10)) {
        band = league == PvPLeagueType::Obsidian ? 7 : L + 1;
    } else if (RandomHelper::Roll(5)) {
        if (league != PvPLeagueType::Sapphire && league != PvPLeagueType::Obsidian) band = L + 2;
    }
    // Shares cut from the start and the end, by band. Of 20 enemies, band 0 keeps the first ten,
    // while band 7 drops five at the front and two at the back, so higher bands tend to end
    // further along.
    static constexpr float kCuts[8][2] = {{0.0f, 0.5f},   {0.1f, 0.4f},  {0.1f, 0.3f},  {0.2f, 0.2f},
                                          {0.2f, 0.2f},   {0.25f, 0.2f}, {0.25f, 0.2f}, {0.25f, 0.1f}};
    // Keeps the table index valid even for a league value outside the eight rows.
    band = std::clamp(band, 0, 7);
    // No band cuts more than half, so the pool comes back empty only when the skip has already
    // used up the list.
    std::vector<RoadEnemy> pool = FilterEnemies(left, kCuts[band][0], kCuts[band][1]);
    // Nothing left after the skip and the band: any registered enemy will do.
    if (pool.empty()) pool = enemies;
    const RoadEnemy& enemy = pool[static_cast<size_t>(RandomHelper::RangeRandom(0, static_cast<int32_t>(pool.size()) - 1))];
    // The gap is subtracted because runners come from the left. A ranged enemy at 100 puts the end
    // between 95 and 99, any other one close to 99.
    const float gap = enemy.ranged ? RandomHelper::RangeRandomFloat(1.0f, 5.0f) : RandomHelper::RangeRandomFloat(0.99f, 1.01f);
    return enemy.x - gap;
}

}  // namespace game
