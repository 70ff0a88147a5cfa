#pragma once
// Text on its way into labels: the game's own markup tags ("<HEAL>12</HEAL>") turned into colour
// markup, Arabic digits, and the small formatters for rarities, leagues, chests and currency.
// Texts reach labels only through SetTranslatedText, which converts digits for Arabic.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/common/ItemRarity.h"
#include "game/common/PvPLeagueType.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

// A skill's rarity belongs to the skill list, above this folder; these helpers know it by the
// numbers below, which the start-up checks against the real list when it compiles.
enum class SkillRarity : int;
struct SkillRarityNumbers {
    static constexpr int Common = 0;
    static constexpr int Rare = 1;
    static constexpr int Epic = 2;
};

namespace ExtensionMethods {

// The one way texts reach labels: in Arabic the digits outside tags turn Arabic-Indic first.
// Nothing else on the label changes.
void SetTranslatedText(engine::Label& label, std::string_view value);

// Placeholder that RemoveStringsWithValues leaves where it cut a tag out.
inline constexpr std::string_view kTagPlaceholder = "\u00A4\u00A4";

// Every ASCII digit outside markup tags as an Extended Arabic-Indic digit. Tags ("<color=#FF0000>",
// "<size=40>", "<sprite index=0>") keep their digits, whatever their number.
std::string FixArabicNumbers(std::string_view value);
// Cuts up to 32 tags starting with `stringToRemove` out of `value`, each replaced by "¤¤", and
// answers them in text order. An opening without a closing ">" ends the cutting.
std::vector<std::string> RemoveStringsWithValues(std::string& value, std::string_view stringToRemove);
// The first occurrence replaced; the text itself when `search` does not occur.
std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace);
// The characters in reverse order, counted in UTF-16 units like the original platform.
std::string Reverse(std::string_view s);

// The 30 markup tags of the translations replaced by colour markup, in their fixed order.
std::string ToColorString(std::string_view text);
// The names of those 30 tags in that order ("HEAL" .. "POTION"), without brackets.
std::vector<std::string_view> MarkupTagNames();
// Whole bracketed tags only: "<GOLD>" never touches "<GOLDUI>". Arabic texts come reversed from
// the right-to-left fix, so there "<R>" (R the reversed tag) closes and "<R/>" opens.
std::string ReplaceWithColorString(std::string_view text, std::string_view searchTag, std::string_view color);

std::string ItemRarityToColorString(ItemRarity rarity, std::string_view middlestring);
std::string GetItemRarityColoredString(ItemRarity ir);
// The English word in the rarity's colour.
std::string ToColorString(ItemRarity rarity);

std::string ToColorString(SkillRarity rarity, std::string_view middleString);
std::string TranslatedString(SkillRarity rarity);
std::string ToColorString(SkillRarity rarity);
// Only the opening colour tag.
std::string ToHexString(SkillRarity rarity);
engine::Color ToColor(SkillRarity rarity);

std::string ToColorString(PvPLeagueType leagueType);
// The sprite name of a league's chest ("PVPChest_1" .. "PVPChest_8"), "_Open" appended for an
// open one.
std::string ToChestString(PvPLeagueType leagueType, bool closedChest);
// The packaged container sprite of a rarity ("Item_Container_Rare"); empty for other values.
std::string ItemContainerSpriteName(ItemRarity rarity);
// Puts the rarity's container sprite on the image. With `useDefaultForCommon` a common item
// leaves the image as it was; so do other values and a sprite that cannot be loaded.
void ToItemContainerBackground(ItemRarity rarity, engine::Image& background, bool useDefaultForCommon);

// Grouped thousands ("1,234,567"), plain digits in Arabic.
std::string ToCurrencyString(int64_t value);
// Every occurrence of `searchTag` becomes "<sprite index=0>", whatever `spriteIndex` says.
std::string ReplaceWithInlineSprite(std::string_view text, std::string_view searchTag, std::string_view spriteIndex);

}  // namespace ExtensionMethods
}  // namespace game
