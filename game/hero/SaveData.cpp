/*
 * Turns a SaveData record into JSON text and turns such text back into a checked record. Writing
 * appends straight to one string through the Put overloads, picked by value type; reading parses a
 * document first and hands its parts to the matching In overloads, each given a Where that can
 * name the field in an error. One macro list per record drives both directions, so names agree by
 * construction. FromJson runs in a fixed order: nesting check, parse, fields over start values,
 * dropping unknown entries, validation. A failure on this path is thrown as SaveRecordError, and
 * the half-filled record is abandoned.
 */
#include "game/hero/SaveData.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/BreweryManager.h"
#include "platform/common/OutsideJson.h"

namespace game {
namespace {

using Read = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Records in and out of their live objects.

}  // namespace

// An idle slot returns before either member is set, so the record keeps PotionType::None, which
// LoadPotion takes to mean there is nothing to put back.
PersistPotion::PersistPotion(const BrewerySlot& slot) {
    if (!slot.potionBeingBrewed) return;
    potionType = *slot.potionBeingBrewed;
    finsihedAt = slot.potionFinishedAt;
}

void PersistPotion::LoadPotion(BrewerySlot& slot) const {
    // None does not clear the slot: one that is already brewing when the record is loaded goes on
    // brewing.
    if (potionType == PotionType::None) return;
    slot.potionBeingBrewed = potionType;
    slot.potionFinishedAt = finsihedAt;
}

PersistAchievement::PersistAchievement(const Achievement& achievement)
    : ID(achievement.ID),
      CurrentProgress(achievement.CurrentProgress),
      RewardCollected(achievement.RewardCollected) {}

void PersistAchievement::LoadAchievement(
    const std::vector<std::shared_ptr<Achievement>>& achievements) const {
    // Null entries are skipped and the scan does not stop at the first match. An ID that matches
    // nothing changes nothing.
    for (const auto& achievement : achievements) {
        if (achievement && achievement->ID == ID) achievement->LoadProgress(CurrentProgress, RewardCollected);
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Writing: straight into the text, in stored order (a save moment must stay cheap on the main
// thread, so no document is built first).

void Put(std::string& out, int value) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room
    // and its error code needs no look. to_chars writes no closing zero, hence the append by
    // range.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
// Without this overload a bool would be promoted to int and written as 1 or 0, which the reader
// for bool refuses.
void Put(std::string& out, bool value) {
    out += value ? "true" : "false";
}
// The shortest text that reads back as the same number. A number that is not finite would be
// no JSON and make the whole copy unreadable: it is written as 0.
void Put(std::string& out, double value) {
    if (!std::isfinite(value)) value = 0.0;
    // The longest shortest-form double has 24 characters, for instance -2.2250738585072014e-308. A
    // whole value loses its point, 2.0 becoming 2, which is why the reader for double takes
    // integers too.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
void Put(std::string& out, float value) {
    Put(out, static_cast<double>(value));
}
// Bytes that are no UTF-8 (a name typed on another device) must not make every save fail:
// each such byte is written as U+FFFD.
void Put(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    // The step differs by case: one byte for ASCII and for a bad byte, the whole sequence for
    // valid UTF-8. So i stands at the start of a character or at a byte still to be judged.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out.push_back(kHex[c >> 4]);
                        out.push_back(kHex[c & 15]);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        // The lead byte tells how long the sequence is. 0 marks a byte from 0x80 to 0xBF, which
        // can only continue a character and never start one.
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        // Lead bytes from 0xF5 up would lie beyond the last code point. The length test comes
        // before the loop reads ahead, so a sequence cut off by the end of the text is refused
        // without reading past it.
        bool valid = length != 0 && c < 0xF5 && i + length <= text.size();
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9 that leaves 3, and the loop adds six bits: 3 << 6 | 0x29 =
        // 0xE9.
        char32_t codePoint = c & (0x7F >> length);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point each length may carry, indexed by length. It refuses overlong
        // forms: C0 80 decodes to 0, below 0x80. Surrogates, 0xD800 to 0xDFFF, are no characters
        // in UTF-8 and are refused as well.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= kSmallest[length] && codePoint <= 0x10FFFF &&
                (codePoint < 0xD800 || codePoint > 0xDFFF);
        if (valid) {
            out.append(text.data() + i, length);
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Only the one byte is passed over, so whatever follows is judged afresh and a good
            // character after a broken one survives: E2 82 41 becomes two U+FFFD and then A.
            ++i;
        }
    }
    out.push_back('"');
}
void Put(std::string& out, const std::string& text) {
    Put(out, std::string_view(text));
}
// The round-trip form is the one TryParseRoundTrip takes when the date is read; the two must stay
// a pair.
void Put(std::string& out, const engine::DateTime& value) {
    Put(out, value.ToRoundTripString());
}
template <class E>
requires std::is_enum_v<E>
void Put(std::string& out, E value) {
    // The stored text knows an enumerator only by its number, so renumbering one would change the
    // meaning of copies already stored.
    Put(out, static_cast<int>(value));
}

// One JSON object: "{", then each field with its name, then "}".
class ObjectWriter {
public:
    // The braces follow the object's lifetime: the closing one is written on destruction. A nested
    // writer must therefore end before the outer one writes its next key, which the scopes of the
    // Put functions see to.
    explicit ObjectWriter(std::string& out) : out_(out) { out_.push_back('{'); }
    ~ObjectWriter() { out_.push_back('}'); }
    // A copy would write a second closing brace when it was destroyed.
    ObjectWriter(const ObjectWriter&) = delete;
    ObjectWriter& operator=(const ObjectWriter&) = delete;
    // The name of the next field; its value follows through Put.
    void Key(std::string_view name) {
        // The comma goes before every field but the first, so none trails at the end. Names are
        // not escaped here: callers pass member names or decimal numbers, which hold no quote or
        // backslash.
        if (!first_) out_.push_back(',');
        first_ = false;
        out_.push_back('"');
        out_ += name;
        out_ += "\":";
    }

private:
    std::string& out_;
    bool first_ = true;
};

// The four names must match those the reader for Color32 asks for; a channel under another name
// would be passed over and silently keep its old value.
void Put(std::string& out, const engine::Color32& c) {
    ObjectWriter o(out);
    for (auto [name, channel] : {std::pair{"r", c.r}, std::pair{"g", c.g}, std::pair{"b", c.b}, std::pair{"a", c.a}}) {
        o.Key(name);
        Put(out, static_cast<int>(channel));
    }
}

// ---------------------------------------------------------------------------------------------
// Reading. A path to the field being read, turned into text only when something is wrong.

struct Where {
    // Points at the caller's Where, usually a local or a temporary, so a path is valid only while
    // the calls it describes are running. Nothing may store one.
    const Where* parent = nullptr;
    std::string_view name;
    int index = -1;

    // Builds the path from the outermost parent inwards. The unnamed root, then inventoryItems,
    // element 2 and Armor give "inventoryItems[2].Armor": the point is set only between names, and
    // an index follows its list directly.
    std::string Text() const {
        std::string text = parent ? parent->Text() : std::string();
        if (!name.empty()) {
            if (!text.empty()) text += '.';
            text += name;
        }
        if (index >= 0) {
            text += '[';
            text += std::to_string(index);
            text += ']';
        }
        return text;
    }
    Where Field(std::string_view field) const { return Where{this, field, -1}; }
    Where Element(int i) const { return Where{this, {}, i}; }
};

// Since this never returns, callers go straight on after a failed check as if the value were good.
// The value being read may be left partly filled.
[[noreturn]] void Fail(const Where& where, std::string_view what) {
    throw SaveRecordError(where.Text() + ": " + std::string(what));
}

const char* TypeName(const Read& j) {
    return j.type_name();
}

// A number with a fraction or exponent is refused even when its value is whole: 2.0 is a
// floating-point number to the parser.
void In(const Read& j, int& out, const Where& where) {
    if (!j.is_number_integer()) Fail(where, std::string("a whole number was expected, not ") + TypeName(j));
    // The parser holds integers without a minus sign as unsigned, so they are compared as
    // unsigned. 3000000000 fits uint64_t but exceeds 2147483647 and is refused instead of wrapping
    // to a negative int.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            Fail(where, "the number is too large");
        out = static_cast<int>(v);
        return;
    }
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(where, "the number is too large");
    out = static_cast<int>(v);
}
void In(const Read& j, bool& out, const Where& where) {
    if (!j.is_boolean()) Fail(where, std::string("true or false was expected, not ") + TypeName(j));
    out = j.get<bool>();
}
void In(const Read& j, double& out, const Where& where) {
    if (!j.is_number()) Fail(where, std::string("a number was expected, not ") + TypeName(j));
    out = j.get<double>();
}
void In(const Read& j, float& out, const Where& where) {
    double value = 0.0;
    In(j, value, where);
    // Tested before the cast, because converting a double outside the range of float is undefined.
    // 1e39 is refused here, as the largest float is about 3.4e38.
    if (std::fabs(value) > std::numeric_limits<float>::max()) Fail(where, "the number is too large");
    out = static_cast<float>(value);
}
void In(const Read& j, std::string& out, const Where& where) {
    if (!j.is_string()) Fail(where, std::string("a text was expected, not ") + TypeName(j));
    out = j.get<std::string>();
}
void In(const Read& j, engine::DateTime& out, const Where& where) {
    if (!j.is_string()) Fail(where, std::string("a date text was expected, not ") + TypeName(j));
    auto parsed = engine::DateTime::TryParseRoundTrip(j.get_ref<const std::string&>());
    // The message quotes the text that was found, so a damaged date can be recognised from the
    // error alone.
    if (!parsed) Fail(where, "\"" + j.get<std::string>() + "\" is no date");
    out = *parsed;
}
template <class E>
requires std::is_enum_v<E>
void In(const Read& j, E& out, const Where& where) {
    int value = 0;
    In(j, value, where);
    // Any int passes here, whether or not it names an enumerator. That question is left to
    // DropUnknownEntries: failing at this point would refuse the whole copy for one unknown entry.
    out = static_cast<E>(value);
}

// Hands back its argument, so a reader can check the value and bind it in one statement.
const Read& Object(const Read& j, const Where& where) {
    if (!j.is_object()) Fail(where, std::string("a record was expected, not ") + TypeName(j));
    return j;
}

// A field the copy lacks (or holds as null) keeps what `out` holds.
template <class T>
void Field(const Read& object, std::string_view name, T& out, const Where& where) {
    // Null counts as missing because an empty optional is written as null. This holds for fields
    // only: list elements go to In directly, where a null is refused as the wrong type.
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    In(*it, out, where.Field(name));
}

void In(const Read& j, engine::Color32& out, const Where& where) {
    const Read& o = Object(j, where);
    const auto channel = [&o, &where](std::string_view name, uint8_t& c) {
        // The channel is read as an int so that its range can be tested before narrowing; 256 cast
        // at once would turn into 0. Starting from the present value lets an absent channel keep
        // it.
        int value = c;
        Field(o, name, value, where);
        if (value < 0 || value > 255) Fail(where.Field(name), "a colour byte must lie in 0 to 255");
        c = static_cast<uint8_t>(value);
    };
    channel("r", out.r);
    channel("g", out.g);
    channel("b", out.b);
    channel("a", out.a);
}
// ---------------------------------------------------------------------------------------------
// The smaller records, each written and read by one list of its fields in stored order.

template <class T>
void Put(std::string& out, const std::vector<T>& list);
// Both list overloads are declared ahead because the record writers below are no templates: a list
// member needs its Put to be known at that point already.
template <class T>
void In(const Read& j, std::vector<T>& out, const Where& where);

// The member's spelling becomes the stored key. Renaming finsihedAt, for example, would make Field
// miss it in existing copies and leave the start value without an error. The macro relies on
// locals called o, out and record where it is expanded.
#define ASHROAD_WRITE_MEMBER(name) \
    o.Key(#name);                  \
    Put(out, record.name);
#define ASHROAD_READ_MEMBER(name) Field(o, #name, out.name, where);
// FIELDS is itself a macro that receives the write or the read macro as X, so one use of this
// yields both functions. Writing follows the list's order; reading looks fields up by name and
// does not depend on it.
#define ASHROAD_RECORD(Type, FIELDS)                        \
    void Put(std::string& out, const Type& record) {        \
        ObjectWriter o(out);                                \
        FIELDS(ASHROAD_WRITE_MEMBER)                        \
    }                                                       \
    void In(const Read& j, Type& out, const Where& where) { \
        const Read& o = Object(j, where);                   \
        FIELDS(ASHROAD_READ_MEMBER)                         \
    }

// A member left out of its list still compiles, but is neither stored nor read back.
#define ASHROAD_COLOR_FIELDS(X) X(r) X(g) X(b) X(a)
#define ASHROAD_ITEM_BONUS_FIELDS(X) X(type) X(ItemBonusLevel)
#define ASHROAD_ITEM_FIELDS(X)                                                                     \
    X(Seed)                                                                                        \
    X(Armor) X(IndexNameFile) X(MinDamage) X(MaxDamage) X(ItemLevel) X(Color1) X(Color2) X(Color3) \
        X(PrefabPartName) X(ItemCategory) X(ItemType) X(ItemRarity) X(itembonuses)
#define ASHROAD_STORE_ITEM_FIELDS(X) X(Seed) X(ItemCategory) X(ItemLevel) X(IndexFileName) X(ItemRarity)
#define ASHROAD_POTION_FIELDS(X) X(potionType) X(finsihedAt)
#define ASHROAD_ACHIEVEMENT_FIELDS(X) X(ID) X(CurrentProgress) X(RewardCollected)
#define ASHROAD_PURCHASE_FIELDS(X) X(ID) X(purchaseDate) X(estimatedDollarCost)
#define ASHROAD_PVP_CHEST_FIELDS(X) X(ChestTypeToGive) X(ChestStatus) X(DateTimeLastChest)

// These must stand ahead of PutList, which finds Put for its elements by ordinary lookup from
// where it is defined: argument-dependent lookup on the element's type does not reach into this
// unnamed namespace. In has no such limit, because its Where argument belongs to that namespace.
ASHROAD_RECORD(engine::Color, ASHROAD_COLOR_FIELDS)
ASHROAD_RECORD(PersistItemBonus, ASHROAD_ITEM_BONUS_FIELDS)
ASHROAD_RECORD(PersistItem, ASHROAD_ITEM_FIELDS)
ASHROAD_RECORD(PersistStoreItem, ASHROAD_STORE_ITEM_FIELDS)
ASHROAD_RECORD(PersistPotion, ASHROAD_POTION_FIELDS)
ASHROAD_RECORD(PersistAchievement, ASHROAD_ACHIEVEMENT_FIELDS)
ASHROAD_RECORD(IAPPurchaseHistory, ASHROAD_PURCHASE_FIELDS)
ASHROAD_RECORD(PersistPvPChest, ASHROAD_PVP_CHEST_FIELDS)

#undef ASHROAD_PVP_CHEST_FIELDS
#undef ASHROAD_PURCHASE_FIELDS
#undef ASHROAD_ACHIEVEMENT_FIELDS
#undef ASHROAD_POTION_FIELDS
#undef ASHROAD_STORE_ITEM_FIELDS
#undef ASHROAD_ITEM_FIELDS
#undef ASHROAD_ITEM_BONUS_FIELDS
#undef ASHROAD_COLOR_FIELDS
#undef ASHROAD_RECORD
#undef ASHROAD_READ_MEMBER
#undef ASHROAD_WRITE_MEMBER

// The chest has no start state of its own: a copy without it keeps none.
void In(const Read& j, std::optional<PersistPvPChest>& out, const Where& where) {
    // The record has no default constructor, so these values stand in for fields that a stored
    // chest lacks. The optional is filled only after the whole chest has been read; a null never
    // gets here, since Field returns first.
    PersistPvPChest chest(PvPLeagueType::Wooden, ChestStatus::CanNotBeOpened, engine::DateTime::MinValue());
    In(j, chest, where);
    out = chest;
}

// ---------------------------------------------------------------------------------------------
// Lists, sets and maps of values and records.

template <class List>
void PutList(std::string& out, const List& list) {
    // Sets are walked in ascending order, so equal sets give equal text. An empty list gives [].
    out.push_back('[');
    bool first = true;
    for (const auto& element : list) {
        if (!first) out.push_back(',');
        first = false;
        Put(out, element);
    }
    out.push_back(']');
}
template <class T>
void Put(std::string& out, const std::vector<T>& list) {
    PutList(out, list);
}
template <class T>
void Put(std::string& out, const std::set<T>& set) {
    PutList(out, set);
}
template <class K, class V>
void Put(std::string& out, const std::map<K, V>& map) {
    ObjectWriter o(out);
    // JSON keys must be text, so the key's number is written in decimal: key 3 with value 5
    // becomes "3":5. The buffer can serve every entry because Key copies the digits at once.
    char buffer[16];
    for (const auto& [key, value] : map) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int>(key));
        o.Key(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
        Put(out, value);
    }
}
template <class T>
void Put(std::string& out, const std::optional<T>& value) {
    if (value) {
        Put(out, *value);
    } else {
        // Keeps the field present in the text; Field treats the null as missing when it is read.
        out += "null";
    }
}

template <class T>
void In(const Read& j, std::vector<T>& out, const Where& where) {
    if (!j.is_array()) Fail(where, std::string("a list was expected, not ") + TypeName(j));
    // The list replaces what was there and is not merged with it. Clearing comes after the type
    // check, so a value of the wrong type leaves the old content alone.
    out.clear();
    out.reserve(j.size());
    int i = 0;
    for (const Read& element : j) {
        T value{};
        In(element, value, where.Element(i++));
        out.push_back(std::move(value));
    }
}
template <class T>
void In(const Read& j, std::set<T>& out, const Where& where) {
    if (!j.is_array()) Fail(where, std::string("a list was expected, not ") + TypeName(j));
    out.clear();
    int i = 0;
    for (const Read& element : j) {
        T value{};
        In(element, value, where.Element(i++));
        // Duplicates in the stored list fold into one entry without an error.
        out.insert(value);
    }
}
template <class K, class V>
void In(const Read& j, std::map<K, V>& out, const Where& where) {
    if (!j.is_object()) Fail(where, std::string("a map was expected, not ") + TypeName(j));
    out.clear();
    for (const auto& [key, value] : j.items()) {
        int number = 0;
        // The whole key must be a number: "12x" stops early and is refused, as are "+12", an empty
        // key and one too large for int. Should two keys spell the same number, such as "07" and
        // "7", the one read later wins.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
        if (error != std::errc() || end != key.data() + key.size() || key.empty()) {
            Fail(where, "the key \"" + key + "\" is no whole number");
        }
        V element{};
        In(value, element, where.Field(key));
        out[static_cast<K>(number)] = element;
    }
}

// ---------------------------------------------------------------------------------------------
// Checks of a whole record.

std::string Number(int value) {
    return std::to_string(value);
}

template <class E>
std::optional<std::string> CheckEnum(std::string_view field, E value) {
    // Like the helpers below, answers nothing when the value is good and otherwise a message that
    // starts with the field, so callers can pass it on as it is.
    if (engine::EnumIsDefined(value)) return std::nullopt;
    return std::string(field) + ": " + Number(static_cast<int>(value)) + " is no value of its list";
}

std::optional<std::string> AtLeastZero(std::string_view field, int value) {
    if (value >= 0) return std::nullopt;
    return std::string(field) + ": " + Number(value) + " is below 0";
}

std::optional<std::string> InRange(std::string_view field, int value, int low, int high) {
    // Both ends belong to the range.
    if (value >= low && value <= high) return std::nullopt;
    return std::string(field) + ": " + Number(value) + " lies outside " + Number(low) + " to " + Number(high);
}

std::optional<std::string> Finite(std::string_view field, float value) {
    if (std::isfinite(value)) return std::nullopt;
    return std::string(field) + ": not a finite number";
}

std::optional<std::string> CheckColor(std::string_view field, const engine::Color& c) {
    for (float channel : {c.r, c.g, c.b, c.a}) {
        if (auto problem = Finite(field, channel)) return problem;
    }
    return std::nullopt;
}

std::string Indexed(std::string_view field, std::size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

// Counts are at least 0; best runs are finite numbers.
template <class K, class V>
std::optional<std::string> CheckMapValues(std::string_view field, const std::map<K, V>& map) {
    for (const auto& [key, value] : map) {
        const std::string where = std::string(field) + "[" + Number(static_cast<int>(key)) + "]";
        // The value type picks the check at compile time. A float handed to AtLeastZero would be
        // cut to int, -0.5 passing as 0; with Finite a best run may be any finite number, negative
        // ones included.
        if constexpr (std::is_same_v<V, float>) {
            if (auto problem = Finite(where, value)) return problem;
        } else {
            if (auto problem = AtLeastZero(where, value)) return problem;
        }
    }
    return std::nullopt;
}

// Collects the log lines of what the drop pass takes out.
struct Dropped {
    // The lines are gathered and not logged here, so the caller decides whether they reach the
    // log.
    std::vector<std::string> lines;
    void Note(std::string where, std::string_view why) { lines.push_back(std::move(where) + ": " + std::string(why)); }
};

std::string NoValue(int value) {
    return Number(value) + " is no value of its list";
}

// Entries of a set or the keys of a map that name no value of their enumeration.
template <class E>
void DropUndefined(std::set<E>& set, std::string_view field, Dropped& dropped) {
    std::erase_if(set, [&](E value) {
        if (engine::EnumIsDefined(value)) return false;
        dropped.Note(std::string(field), NoValue(static_cast<int>(value)));
        return true;
    });
}
template <class K, class V>
void DropUndefinedKeys(std::map<K, V>& map, std::string_view field, Dropped& dropped) {
    // Only the key is judged; its value goes with it. A bad value under a known key stays for
    // Validate to refuse.
    std::erase_if(map, [&](const auto& entry) {
        if (engine::EnumIsDefined(entry.first)) return false;
        dropped.Note(std::string(field), "the key " + NoValue(static_cast<int>(entry.first)));
        return true;
    });
}
template <class T, class Unknown>
void DropFromList(std::vector<T>& list, std::string_view field, Dropped& dropped, Unknown unknown) {
    // Counts every entry tested, dropped or not, so the lines name positions in the list as
    // stored. If the first and third of three entries go, they are reported as [0] and [2].
    std::size_t index = 0;
    std::erase_if(list, [&](const T& entry) {
        const std::optional<std::string> why = unknown(entry);
        if (why) dropped.Note(Indexed(field, index), *why);
        ++index;
        return why.has_value();
    });
}

}  // namespace

// The fields in their stored order, each with its name; one list serves writing and reading.
#define ASHROAD_SAVE_DATA_FIELDS(X)                                                                          \
    X(saveCount)                                                                                             \
    X(gold) X(rubies) X(purchasedPremiumCurrency) X(trophies) X(xp) X(cardPieces) X(level)                   \
        X(currentHardMode) X(commonKeys) X(rareKeys) X(epicKeys) X(setKeys) X(timesOpenedCommonChest) X(     \
            timesOpenedRareChest) X(timesOpenedEpicChest) X(timesOpenedSetChest)                             \
            X(NumberOfTimesMiscQueueShown) X(isInPvpFight) X(isPvPDone) X(isMale) X(hairStyle) X(hairColor)  \
                X(eyes) X(nose) X(eyebrows) X(mouth) X(skinColor) X(localTimeAtSave) X(localTimeAtAdRefresh) \
                    X(finishedLevels) X(skillsTried) X(inventoryItems) X(breweryPotions) X(achievements)     \
                        X(contracts) X(purchaseHistory) X(equippedToSlot) X(numberOfUnlockedPotionSlots)     \
                            X(itemsInStore) X(blackMarketSlot) X(BlackMarketNextRefresh)                     \
                                X(numberOfTiresWhenCreatingItemsInStore) X(lastRefreshDailyContracts)        \
                                    X(lastRefreshWeeklyContracts) X(currentWorld)                            \
                                        X(dayOfLastTryTreasureGuards) X(numberOfTries) X(upgradedSkills)     \
                                            X(levelLocationCount) X(personalBest) X(treeSkillUnlocks)        \
                                                X(adData) X(PvPEndResults) X(inGameChoices)                  \
                                                    X(lastFreeIAPCollected) X(LastTimeBoughtCardOffer)       \
                                                        X(localCreateDate) X(serverCreateDate)               \
                                                            X(PvPPlayerName) X(PlayerID) X(pvpChest)            \
                                                                X(grantedPurchaseTransactions)

const std::vector<std::string_view>& SaveData::FieldNames() {
#define ASHROAD_FIELD_NAME(name) #name,
    // Built once, on the first call. The views point at string literals, so they stay valid for
    // the life of the program.
    static const std::vector<std::string_view> names = {ASHROAD_SAVE_DATA_FIELDS(ASHROAD_FIELD_NAME)};
#undef ASHROAD_FIELD_NAME
    return names;
}

std::string SaveData::ToJson() const {
    std::string text;
    // Room up front to spare repeated regrowth while appending; a longer record still grows the
    // string.
    text.reserve(128 * 1024);
    {
        // The inner block ends the writer, and with it writes the closing brace, before the text
        // is returned.
        ObjectWriter o(text);
#define ASHROAD_WRITE_FIELD(name) \
    o.Key(#name);                 \
    Put(text, name);
        ASHROAD_SAVE_DATA_FIELDS(ASHROAD_WRITE_FIELD)
#undef ASHROAD_WRITE_FIELD
    }
    return text;
}

SaveData SaveData::FromJson(std::string_view text, bool logDropped) {
    // Comes before the parse, so text nested too deeply is never built into a document.
    if (!platform::JsonNestingWithin(text)) {
        throw SaveRecordError("the save text is nested deeper than any record (" +
                              std::to_string(platform::kMaxJsonNesting) + " levels)");
    }
    Read j;
    try {
        // The library's own exceptions are turned into SaveRecordError, so callers have one type
        // to catch for an unusable copy.
        j = Read::parse(text);
    } catch (const Read::exception& e) {
        throw SaveRecordError(std::string("the save text is no JSON: ") + e.what());
    }
    // The root has no name, so paths start at the field itself. Only the check below needs a name
    // for the whole, and it uses "record".
    const Where root;
    if (!j.is_object())
        Fail(Where{nullptr, "record"}, std::string("a record was expected, not ") + TypeName(j));
    SaveData record;
#define ASHROAD_READ_FIELD(name) Field(j, #name, record.name, root);
    // Each field is read over the start value of a new record, which is what remains when the text
    // lacks it.
    ASHROAD_SAVE_DATA_FIELDS(ASHROAD_READ_FIELD)
#undef ASHROAD_READ_FIELD
    // One entry this build does not know costs that entry, never the whole save.
    for (const std::string& line : record.DropUnknownEntries()) {
        // The flag governs the log only; the entries are taken out either way.
        if (logDropped) engine::Log::Error("The save names something unknown; left out: " + line);
    }
    // Must follow the drop pass. Validate refuses unknown skills and items too, so in the other
    // order a single one would cost the whole copy.
    if (auto problem = record.Validate()) throw SaveRecordError(*problem);
    return record;
}

#undef ASHROAD_SAVE_DATA_FIELDS

std::vector<std::string> SaveData::DropUnknownEntries() {
    Dropped dropped;
    // The map has eight areas; anything else (None included) would leave it without one to show.
    if (!ExtensionMethods::IsInFirstWorld(currentWorld)) {
        // The line tells two cases apart: a number that names no world at all, and a defined world
        // that is not among the map's areas.
        dropped.Note("currentWorld", (engine::EnumIsDefined(currentWorld) ? std::string("no area of the map")
                                                                          : NoValue(static_cast<int>(currentWorld))) +
                                         "; the map opens on the first area");
        currentWorld = WorldID::World1;
    }
    // The list holds plain ints, so each is cast to LocationID to be judged. None is tested by
    // itself, since an enumerator of that name would not be caught by the test for undefined
    // numbers.
    DropFromList(finishedLevels, "finishedLevels", dropped, [](int id) -> std::optional<std::string> {
        const auto location = static_cast<LocationID>(id);
        if (location == LocationID::None) return "no location";
        if (!engine::EnumIsDefined(location)) return NoValue(id);
        return std::nullopt;
    });
    DropUndefined(skillsTried, "skillsTried", dropped);
    // Bonuses are taken out before whole items, so an item stays when only a bonus is unknown.
    // This order also keeps the positions right: erasing items first would shift the later ones,
    // and the two kinds of line would number them differently.
    for (std::size_t i = 0; i < inventoryItems.size(); ++i) {
        for (const std::string& line : inventoryItems[i].DropUnknownBonuses()) {
            dropped.Note(Indexed("inventoryItems", i), line);
        }
    }
    DropFromList(inventoryItems, "inventoryItems", dropped, [](const PersistItem& item) { return item.UnknownKind(); });
    // Erasing a record here would move each later potion one slot down, so an unknown one is
    // overwritten with an idle record.
    for (std::size_t i = 0; i < breweryPotions.size(); ++i) {
        if (engine::EnumIsDefined(breweryPotions[i].potionType)) continue;
        // Slots go by position: the slot stays, empty.
        dropped.Note(Indexed("breweryPotions", i) + ".potionType",
                     NoValue(static_cast<int>(breweryPotions[i].potionType)) + "; the slot brews nothing");
        breweryPotions[i] = PersistPotion();
    }
    const auto unknownAchievement = [](const PersistAchievement& a) -> std::optional<std::string> {
        if (engine::EnumIsDefined(a.ID)) return std::nullopt;
        return "the id " + NoValue(static_cast<int>(a.ID));
    };
    DropFromList(achievements, "achievements", dropped, unknownAchievement);
    DropFromList(contracts, "contracts", dropped, unknownAchievement);
    // None is refused along with undefined numbers, as nothing can be worn there. Only the slot is
    // judged, not the seed stored for it.
    std::erase_if(equippedToSlot, [&](const auto& entry) {
        if (engine::EnumIsDefined(entry.first) && entry.first != ItemSlot::None) return false;
        dropped.Note("equippedToSlot", "the slot " + Number(static_cast<int>(entry.first)) + " is no item slot");
        return true;
    });
    DropFromList(itemsInStore, "itemsInStore", dropped, [](const PersistStoreItem& item) {
        // Unlike the black market below, this list is erased from, and an empty offer goes too.
        // The explicit optional gives both returns the same type, which the lambda needs to deduce
        // its result.
        if (item.IsEmptySlot()) return std::optional<std::string>("an empty offer");
        return item.UnknownKind();
    });
    for (std::size_t i = 0; i < blackMarketSlot.size(); ++i) {
        if (auto why = blackMarketSlot[i].UnknownKind()) {
            // Slots go by position: the slot stays, empty.
            dropped.Note(Indexed("blackMarketSlot", i), *why + "; the slot is empty");
            blackMarketSlot[i] = PersistStoreItem();
        }
    }
    // The profile counts whatever location it is handed, None included; an id this build has no
    // level for is only dropped.
    DropUndefinedKeys(numberOfTries, "numberOfTries", dropped);
    // For the maps, an undefined key costs just its own entry. The counts and times under the
    // remaining keys are not looked at until Validate.
    DropUndefinedKeys(personalBest, "personalBest", dropped);
    DropUndefinedKeys(upgradedSkills, "upgradedSkills", dropped);
    DropUndefinedKeys(levelLocationCount, "levelLocationCount", dropped);
    DropUndefinedKeys(adData, "adData", dropped);
    DropUndefinedKeys(PvPEndResults, "PvPEndResults", dropped);
    DropUndefined(treeSkillUnlocks, "treeSkillUnlocks", dropped);
    DropUndefined(inGameChoices, "inGameChoices", dropped);
    if (pvpChest && (!engine::EnumIsDefined(pvpChest->ChestTypeToGive) || !engine::EnumIsDefined(pvpChest->ChestStatus))) {
        dropped.Note("pvpChest", "a league or state of no value; the season chest keeps its start");
        // The optional then reads as if the stored copy had held no chest.
        pvpChest.reset();
    }
    return dropped.lines;
}

std::optional<std::string> SaveData::Validate() const {
    using Check = std::optional<std::string>;
    // All checks in the list are evaluated before the loop starts; the order decides only which
    // problem is answered when there are several. The bounds are inclusive, so having all
    // kNumberOfSlots potion slots unlocked passes.
    for (Check problem :
         {AtLeastZero("saveCount", saveCount),
          AtLeastZero("purchasedPremiumCurrency", purchasedPremiumCurrency), AtLeastZero("xp", xp),
          InRange("currentHardMode", currentHardMode, 0, 1),
          AtLeastZero("timesOpenedCommonChest", timesOpenedCommonChest),
          AtLeastZero("timesOpenedRareChest", timesOpenedRareChest),
          AtLeastZero("timesOpenedEpicChest", timesOpenedEpicChest),
          AtLeastZero("timesOpenedSetChest", timesOpenedSetChest),
          AtLeastZero("NumberOfTimesMiscQueueShown", NumberOfTimesMiscQueueShown),
          CheckColor("hairColor", hairColor), CheckColor("skinColor", skinColor),
          InRange("numberOfUnlockedPotionSlots", numberOfUnlockedPotionSlots, 0,
                  BreweryManager::kNumberOfSlots),
          AtLeastZero("numberOfTiresWhenCreatingItemsInStore", numberOfTiresWhenCreatingItemsInStore),
          CheckEnum("currentWorld", currentWorld)}) {
        if (problem) return problem;
    }
    // What the drop pass takes out is refused here too, for records that did not come through it.
    for (SkillID id : skillsTried) {
        if (auto problem = CheckEnum("skillsTried", id)) return problem;
    }
    for (std::size_t i = 0; i < inventoryItems.size(); ++i) {
        // An unknown kind is asked about first, so it is the reason given when the item also fails
        // its own check.
        if (auto problem = inventoryItems[i].UnknownKind()) return Indexed("inventoryItems", i) + ": " + *problem;
        if (auto problem = inventoryItems[i].Validate()) return Indexed("inventoryItems", i) + ": " + *problem;
    }
    // Fewer records than slots are accepted. More are refused, because records go by position and
    // the extra ones would have no slot.
    if (breweryPotions.size() > static_cast<std::size_t>(BreweryManager::kNumberOfSlots)) {
        return "breweryPotions: " + std::to_string(breweryPotions.size()) + " records for " +
               Number(BreweryManager::kNumberOfSlots) + " slots";
    }
    for (const auto* list : {&achievements, &contracts}) {
        // Both lists hold the same record type, so the address of the list is what tells which
        // field name belongs in the message.
        const std::string_view field = list == &achievements ? "achievements" : "contracts";
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (auto problem = AtLeastZero(Indexed(field, i) + ".CurrentProgress", (*list)[i].CurrentProgress))
                return problem;
        }
    }
    for (std::size_t i = 0; i < purchaseHistory.size(); ++i) {
        if (!std::isfinite(purchaseHistory[i].estimatedDollarCost)) {
            return Indexed("purchaseHistory", i) + ".estimatedDollarCost: not a finite number";
        }
    }
    for (std::size_t i = 0; i < itemsInStore.size(); ++i) {
        if (auto problem = itemsInStore[i].Validate()) return Indexed("itemsInStore", i) + ": " + *problem;
    }
    if (blackMarketSlot.size() > static_cast<std::size_t>(BlackMarketManager::kNumberOfSlots)) {
        return "blackMarketSlot: " + std::to_string(blackMarketSlot.size()) + " records for " +
               Number(BlackMarketManager::kNumberOfSlots) + " slots";
    }
    // Reached only once the number of records fits the slots. An offer that fails its own check
    // here refuses the whole copy, whereas an unknown kind was merely emptied by the drop pass.
    for (std::size_t i = 0; i < blackMarketSlot.size(); ++i) {
        if (auto problem = blackMarketSlot[i].Validate()) return Indexed("blackMarketSlot", i) + ": " + *problem;
    }
    if (auto p = CheckMapValues("numberOfTries", numberOfTries)) return p;
    if (auto p = CheckMapValues("upgradedSkills", upgradedSkills)) return p;
    if (auto p = CheckMapValues("levelLocationCount", levelLocationCount)) return p;
    // The one map of floats among these, so its values need only be finite; the others hold counts
    // that must not be negative.
    if (auto p = CheckMapValues("personalBest", personalBest)) return p;
    if (auto p = CheckMapValues("adData", adData)) return p;
    if (auto p = CheckMapValues("PvPEndResults", PvPEndResults)) return p;
    return std::nullopt;
}

}  // namespace game
