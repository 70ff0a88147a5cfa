/*
 * Prepares text for labels: the game's tags become colour markup, digits outside tags become
 * Arabic ones, and rarities, leagues, chests and amounts become coloured words, sprite names or
 * grouped numbers. Whole texts pass through the tag table one tag at a time, each pass working on
 * the result of the last. The formatters that build text from an enum answer an empty text for a
 * value they do not know. The chosen language is read anew at each call and decides how tags are
 * matched and whether amounts are grouped.
 */
#include "game/common/TextExtensions.h"

#include <array>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Text.h"
#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "platform/device/Device.h"

namespace game::ExtensionMethods {
namespace {

bool IsArabic() { return LocalizationManager::Instance().ChoosenLanguage == LanguageGame::Arabic; }

std::string InColor(std::string_view color, std::string_view text) {
    std::string out = "<color=";
    out += color;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The markup tag starting at `pos` ("<" then a letter or "/", up to the first ">" with no "<"
// before it): its length, or 0 when no tag starts there.
std::size_t TagLengthAt(std::string_view text, std::size_t pos) {
    // `pos` must lie inside the text, since the character there is read before any length test.
    // "<size=40>" answers 9; "<3" answers 0 because a digit cannot start a tag, so a bare
    // less-than sign stays ordinary text.
    if (text[pos] != '<' || pos + 1 >= text.size()) return 0;
    const char first = text[pos + 1];
    if (!IsAsciiLetter(first) && first != '/') return 0;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == '>') return i - pos + 1;
        // A second "<" means the first one was plain text: in "<b <i>" position 0 answers 0 and
        // position 3 answers 3.
        if (text[i] == '<') return 0;
    }
    return 0;
}

// Change the 30 together with the rows. One row too many does not compile; one too few leaves an
// entry with an empty name and a null colour, which ToColorString would try to turn into a
// string_view.
constexpr std::array<std::pair<std::string_view, const char*>, 30> kMarkupTags{{
    {"HEAL", Colors::HEALCOLOR},
    {"NOW", Colors::NOWCOLOR},
    {"DRAIN", Colors::DRAINCOLOR},
    {"CRITICAL", Colors::CRITICALCOLOR},
    {"DODGE", Colors::DODGECOLOR},
    {"INBACK", Colors::INTHEBACK},
    {"EXPLODE", Colors::EXPLODECOLOR},
    {"RAGE", Colors::RAGECOLOR},
    {"ARMOR", Colors::ARMOR},
    {"SPEED", Colors::ATTACKSPEED},
    {"RARE", Colors::RARECOLOR},
    {"EPIC", Colors::EPICCOLOR},
    {"COMMON", Colors::COMMONCOLOR},
    {"COMMONSKILL", Colors::COMMONSKILLCOLOR},
    {"ONSIGHT", Colors::ONSIGHTCOLOR},
    {"LEVELUP", Colors::LEVELUPCOLOR},
    {"MAXHP", Colors::MAXHPCOLOR},
    {"MARKED", Colors::MARKEDCOLOR},
    {"GOLD", Colors::GOLDCOLOR},
    {"GOLDUI", Colors::GOLDUI},
    {"STUN", Colors::STUNCOLOR},
    {"MISS", Colors::MISSCOLOR},
    {"REFLECT", Colors::REFLECTCOLOR},
    {"DEFLECT", Colors::DEFLECTCOLOR},
    {"EXECUTE", Colors::EXECUTECOLOR},
    {"XP", Colors::XPCOLOR},
    {"RUBY", Colors::RUBYUI},
    {"SET", Colors::SETCOLOR},
    {"HP", Colors::HPCOLOR},
    {"POTION", Colors::POTIONCOLOR},
}};

// Null for a number outside the four rarities. Callers test the colour or the range before
// InColor, because a string_view cannot be built from null.
const char* ItemRarityColor(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Common: return Colors::COMMONCOLOR;
        case ItemRarity::Rare: return Colors::RARECOLOR;
        case ItemRarity::Epic: return Colors::EPICCOLOR;
        case ItemRarity::Set: return Colors::SETCOLOR;
    }
    return nullptr;
}

const char* SkillRarityColor(SkillRarity rarity) {
    // The header declares SkillRarity without its enumerators, so the switch has to compare plain
    // numbers.
    switch (static_cast<int>(rarity)) {
        case SkillRarityNumbers::Common: return Colors::COMMONCOLOR;
        case SkillRarityNumbers::Rare: return Colors::RARECOLOR;
        case SkillRarityNumbers::Epic: return Colors::EPICCOLOR;
        default: return nullptr;
    }
}

const char* SkillRarityKey(SkillRarity rarity) {
    switch (static_cast<int>(rarity)) {
        case SkillRarityNumbers::Common: return "Item.Rarity.Common";
        case SkillRarityNumbers::Rare: return "Item.Rarity.Rare";
        case SkillRarityNumbers::Epic: return "Item.Rarity.Epic";
        default: return nullptr;
    }
}

const char* LeagueColor(PvPLeagueType league) {
    switch (league) {
        case PvPLeagueType::Wooden: return Colors::LEAGUEWOODEN;
        case PvPLeagueType::Stone: return Colors::LEAGUESTONE;
        case PvPLeagueType::Copper: return Colors::LEAGUECOPPER;
        case PvPLeagueType::Iron: return Colors::LEAGUEIRON;
        case PvPLeagueType::Silver: return Colors::LEAGUESILVER;
        case PvPLeagueType::Gold: return Colors::LEAGUEGOLD;
        case PvPLeagueType::Sapphire: return Colors::LEAGUESAPPHIRE;
        case PvPLeagueType::Obsidian: return Colors::LEAGUEOBSIDIAN;
        // None gets the same null as an undefined number. With no default here, compilers can warn
        // when a new league has no colour.
        case PvPLeagueType::None: break;
    }
    return nullptr;
}

}  // namespace

std::string FixArabicNumbers(std::string_view value) {
    // Digits inside tags are markup (colours, sizes, sprite indices), not text: they stay.
    std::string out;
    // A converted digit takes two bytes of UTF-8 instead of one, so twice the input length is
    // enough even for a text of digits alone.
    out.reserve(value.size() * 2);
    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t tag = TagLengthAt(value, i);
        if (tag == 0) {
            ++i;
            continue;
        }
        // The text since `textStart` is still unwritten, so it goes out converted before the tag
        // is copied unchanged. "Lv 5<size=40>7" is written as "Lv 5" converted, then the tag, then
        // "7" by the call after the loop, which also handles a text without tags in one go.
        out += HelperMethods::GetTranslatedNumber(value.substr(textStart, i - textStart));
        out += value.substr(i, tag);
        i += tag;
        textStart = i;
    }
    out += HelperMethods::GetTranslatedNumber(value.substr(textStart));
    return out;
}

std::vector<std::string> RemoveStringsWithValues(std::string& value, std::string_view stringToRemove) {
    std::vector<std::string> removed;
    // An empty search would match at position 0 and cut everything up to the first ">".
    if (stringToRemove.empty()) return removed;
    for (int i = 0; i < 32; ++i) {
        const auto start = value.find(stringToRemove);
        if (start == std::string::npos) break;
        const auto end = value.find('>', start);
        if (end == std::string::npos) break;
        std::string tag = value.substr(start, end - start + 1);
        // The first occurrence of `tag` is the one at `start`, since an earlier one would have
        // been found by the search above. With "<size=" the text "<size=40>Hi<size=20>" becomes
        // "¤¤Hi¤¤" and both tags are answered.
        value = ReplaceFirst(value, tag, kTagPlaceholder);
        removed.push_back(std::move(tag));
    }
    return removed;
}

// Builds a new string, so RemoveStringsWithValues can assign the result to the very text it passed
// in as a view. An empty `search` matches at the start and puts `replace` in front.
std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace) {
    const auto pos = text.find(search);
    if (pos == std::string_view::npos) return std::string(text);
    std::string out(text.substr(0, pos));
    out += replace;
    out += text.substr(pos + search.size());
    return out;
}

std::string Reverse(std::string_view s) { return engine::ReverseUtf16(s); }

std::string ReplaceWithColorString(std::string_view text, std::string_view searchTag, std::string_view color) {
    const std::string opening = "<color=" + std::string(color) + ">";
    // Reversing a whole text moves its closing tag to the front, which is why the form with the
    // slash opens here: "<LAEH/>21<LAEH>" becomes an opening colour tag, "21" and "</color>".
    if (IsArabic()) {
        const std::string reversed = Reverse(searchTag);
        std::string out = engine::ReplaceAll(text, "<" + reversed + ">", "</color>");
        return engine::ReplaceAll(out, "<" + reversed + "/>", opening);
    }
    std::string out = engine::ReplaceAll(text, "<" + std::string(searchTag) + ">", opening);
    return engine::ReplaceAll(out, "</" + std::string(searchTag) + ">", "</color>");
}

std::string ToColorString(std::string_view text) {
    std::string out(text);
    // Each search includes the brackets, so a pass leaves other tags alone and coloured parts may
    // nest. Tags missing from the table stay as written.
    for (const auto& [tag, color] : kMarkupTags) out = ReplaceWithColorString(out, tag, color);
    return out;
}

std::vector<std::string_view> MarkupTagNames() {
    std::vector<std::string_view> names;
    names.reserve(kMarkupTags.size());
    // The views point at string literals, so they stay valid for the whole process.
    for (const auto& [tag, color] : kMarkupTags) names.push_back(tag);
    return names;
}

std::string ItemRarityToColorString(ItemRarity rarity, std::string_view middlestring) {
    const char* color = ItemRarityColor(rarity);
    return color ? InColor(color, middlestring) : std::string();
}

std::string GetItemRarityColoredString(ItemRarity ir) {
    static constexpr std::array<const char*, 4> kKeys{"Item.Rarity.Common", "Item.Rarity.Rare", "Item.Rarity.Epic",
                                                      "Item.Rarity.Set"};
    const int index = static_cast<int>(ir);
    // The number indexes the key table, so it is tested first; this also keeps a null colour away
    // from InColor. The table relies on Common, Rare, Epic and Set being numbered 0 to 3 in that
    // order.
    if (index < 0 || index > 3) return {};
    return InColor(ItemRarityColor(ir), LocalizationManager::Instance().GetTranslation(kKeys[index]));
}

std::string ToColorString(ItemRarity rarity) {
    static constexpr std::array<const char*, 4> kWords{"Common", "Rare", "Epic", "Set"};
    const int index = static_cast<int>(rarity);
    if (index < 0 || index > 3) return {};
    return InColor(ItemRarityColor(rarity), kWords[index]);
}

std::string ToColorString(SkillRarity rarity, std::string_view middleString) {
    const char* color = SkillRarityColor(rarity);
    return color ? InColor(color, middleString) : std::string();
}

std::string TranslatedString(SkillRarity rarity) {
    const char* key = SkillRarityKey(rarity);
    return key ? LocalizationManager::Instance().GetTranslation(key) : std::string();
}

std::string ToColorString(SkillRarity rarity) { return ToColorString(rarity, TranslatedString(rarity)); }

std::string ToHexString(SkillRarity rarity) {
    const char* color = SkillRarityColor(rarity);
    return color ? "<color=" + std::string(color) + ">" : std::string();
}

engine::Color ToColor(SkillRarity rarity) {
    switch (static_cast<int>(rarity)) {
        case SkillRarityNumbers::Epic: return Colors::EPICCOLORRGB.ToColor();
        case SkillRarityNumbers::Rare: return Colors::RARECOLORRGB.ToColor();
        // Common shares white with unknown numbers here, whereas the text versions give it a
        // colour of its own and leave unknown numbers empty.
        default: return engine::Color::White();
    }
}

std::string ToColorString(PvPLeagueType leagueType) {
    const char* color = LeagueColor(leagueType);
    if (!color) return {};
    // Translation keys count leagues from 1, so the league numbered 2 reads "PvP.League3". None
    // has already left through the null colour.
    const std::string key = "PvP.League" + std::to_string(static_cast<int>(leagueType) + 1);
    return InColor(color, LocalizationManager::Instance().GetTranslation(key));
}

std::string ToChestString(PvPLeagueType leagueType, bool closedChest) {
    const int league = static_cast<int>(leagueType);
    // Rejects undefined numbers before a name is built from them. Of the defined ones, 0 gives
    // "PVPChest_1" and 7 with an open chest gives "PVPChest_8_Open".
    if (!engine::EnumIsDefined(leagueType)) return {};
    // No league yet shows the first league's chest.
    std::string name = "PVPChest_" + std::to_string(league < 0 ? 1 : league + 1);
    if (!closedChest) name += "_Open";
    return name;
}

std::string ItemContainerSpriteName(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Common: return "Item_Container_Common";
        case ItemRarity::Rare: return "Item_Container_Rare";
        case ItemRarity::Epic: return "Item_Container_Epic";
        case ItemRarity::Set: return "Item_Container_Set";
    }
    return {};
}

std::string ToCurrencyString(int64_t value) {
    if (IsArabic()) return std::to_string(value);
    // "#,0" groups with the invariant ","; the device's own separator takes its place.
    const std::string grouped = engine::FormatNumber(value, "#,0");
    // The format has no decimals, so every "," in the result separates groups and can be swapped:
    // 1234567 with "." as separator becomes "1.234.567".
    const std::string separator = platform::Device::NumberGroupSeparator();
    return separator == "," ? grouped : engine::ReplaceAll(grouped, ",", separator);
}

std::string ReplaceWithInlineSprite(std::string_view text, std::string_view searchTag, std::string_view spriteIndex) {
    (void)spriteIndex;  // every inline sprite of the game is the label's first
    return engine::ReplaceAll(text, searchTag, "<sprite index=0>");
}

}  // namespace game::ExtensionMethods
