/*
 * Holds what the skill classes share: numbers, a per-fight counter, texts, the icon and the test
 * whether a skill may be offered. SetValue stores the table's numbers, and
 * ApplyLevelDependantValue must run after it before Value and Chance reflect them; the
 * descriptions and GetValue read those two results, not the base numbers. Each counter change goes
 * through SetCountValue, which keeps the labels on screen in step.
 */
#include "game/skills/Skill.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleImageCache.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/battle/BattleInterface.h"
#include "game/skills/SkillServices.h"
#include "platform/translation/Translations.h"

namespace game {
namespace {

// The highest card tier of the meta progression: card levels above it count as it.
constexpr int kHighestCardTier = 5;

constexpr std::string_view kFallbackIcon = "Glyph/question";

// Both paths look up the same key; only the forced English one bypasses the LocalizationManager
// lookup. There a missing or empty text is logged and replaced by the missing-translation text, so
// callers get a string to show either way.
std::string TranslateKey(const std::string& key, bool forceEnglish) {
    if (!forceEnglish) return LocalizationManager::Instance().GetTranslation(key);
    platform::Translations::LookupOptions options;
    options.fixRightToLeft = true;
    options.language = "English";
    auto text = platform::Translations::Shared().TryGetTranslation(key, options);
    if (!text || text->empty()) {
        engine::Log::Error("Failed to get translation for: " + key + " English");
        return LocalizationManager::kMissingTranslation;
    }
    return *text;
}

// "<color="red"><U>" + text + "</U></color>": the numbers a card upgrade raises.
std::string Underlined(const std::string& text) {
    return "<color=\"red\"><U>" + text + "</U></color>";
}

}  // namespace

std::string Skill::GetSkillCountText() const {
    return Count <= 0 ? std::string() : std::to_string(Count);
}

std::string Skill::GetValueForDescription() const {
    return engine::FormatFloat(Value);
}

std::string Skill::GetChanceForDescription() const {
    return engine::FormatFloat(Chance);
}

std::string Skill::PercentOfValue() const {
    // A Value of 0.25 is shown as 25; the percent sign is not added here.
    return engine::FormatFloat(Value * 100.0f);
}

void Skill::ResetSkillAtStart() {
    SetCountValue(0);
}

void Skill::PerformSkill(BattleContext&) {}

void Skill::SetValue(float value, float chance, float upgradeValue, float upgradeChance) {
    BaseValue = value;
    BaseChance = chance;
    UpgradeValue = upgradeValue;
    UpgradeChance = upgradeChance;
}

void Skill::ResetToBaseValues() {
    Value = BaseValue;
    Chance = BaseChance;
}

void Skill::ApplyLevelDependantValue() {
    // Starting from the base each time keeps repeated calls from adding the upgrade twice. With
    // base 10, upgrade 2 and card level 3 the value is 16; card level 7 counts as 5 and gives 20.
    ResetToBaseValues();
    const int level = GetLevel();
    // An upgrade amount of zero or less leaves the base number as it is, matching CanBeUpgraded.
    if (UpgradeValue > 0.0f) Value = BaseValue + UpgradeValue * static_cast<float>(level);
    if (UpgradeChance > 0.0f) Chance = BaseChance + UpgradeChance * static_cast<float>(level);
}

int Skill::GetLevel() const {
    const int level = Party::Instance().GetHeroCharacter().GetUpgradedSkillsLevel(ID);
    return level > kHighestCardTier ? kHighestCardTier : level;
}

float Skill::GetValue(BattleAct* act) {
    if (act) act->AddSkillsAffecting(ID);
    return Value;
}

int Skill::GetValueAsInt(BattleAct* act) {
    // Rounds 2.9 to 2 and -2.9 to -2.
    return static_cast<int>(std::trunc(GetValue(act)));
}

void Skill::SetCountValue(int value) {
    Count = value;
    // Comes after the store so that the labels are refreshed with the new number.
    BattleInterface::Get().UpdateTextCountAll();
}

void Skill::AddCount(int n) {
    SetCountValue(Count + n);
    // A negative n can push the counter under zero: 2 with -5 is first stored as -3, then set to
    // 0, refreshing the labels twice.
    if (Count < 0) SetCountValue(0);
}

engine::Sprite Skill::GetSprite() const {
    BattleImageCache* cache = BattleImageCache::Instance();
    // The cache may be absent; the icon then comes straight from the library and is not kept.
    if (cache) {
        if (const engine::Sprite* cached = cache->GetFromCache(ID)) return *cached;
    }
    const std::string name = "Skill_" + std::string(engine::EnumName(ID));
    // A library entry without pixels counts as missing.
    if (const engine::Sprite* found = engine::SpriteLibrary::Find(name); found && found->pixels) {
        if (cache) cache->AddToCache(ID, found);
        // The pivot is centred on a copy, because the library's own sprite is shared and const.
        engine::Sprite sprite = *found;
        sprite.pivot = {0.5f, 0.5f};
        return sprite;
    }
    // A missing picture must not stop a fight: one error per skill, then a drawn stand-in.
    static std::set<SkillID> reported;
    // The insert succeeds only the first time an id is seen, which limits the log to one error per
    // skill for the whole process.
    if (reported.insert(ID).second) engine::Log::Error("Failed to create sprite " + name);
    return engine::SpriteLibrary::Get(kFallbackIcon);
}

std::string Skill::GetName(bool forceEnglish) const {
    return TranslateKey("Skills.Name." + std::string(engine::EnumName(ID)), forceEnglish);
}

std::string Skill::GetDescription(bool forceEnglish) const {
    return TranslateKey("Skills.Description." + std::string(engine::EnumName(ID)), forceEnglish);
}

std::string Skill::GetFormattedDescription(bool colorize, bool forceEnglish, bool boldValue) const {
    std::string valueText = GetValueForDescription();
    std::string chanceText = GetChanceForDescription();
    if (boldValue) {
        if (UpgradeValue > 0.0f) valueText = Underlined(valueText);
        if (UpgradeChance > 0.0f) chanceText = Underlined(chanceText);
    }
    // The numbers are marked up before they are inserted, so the underline covers them alone and
    // not the sentence around them.
    std::string text = engine::Format(GetDescription(forceEnglish), valueText, chanceText);
    // Must follow the insertion, so that the tags Underlined put around the numbers are converted
    // too.
    text = ExtensionMethods::ToColorString(text);
    if (colorize) text = ExtensionMethods::ToHexString(Rarity) + text + "</color>";
    return text;
}

bool Skill::CanGiveSkill() const {
    switch (Requirment) {
        case SkillRequirment::None:
            return true;
        case SkillRequirment::PotionSlot:
            return CharacterLevelUpManager::HasUnlockedAnyPotion();
        case SkillRequirment::AngelOfDeath:
            return CharacterLevelUpManager::IsUnlocked(LevelUnlockID::UnlockAngelOfDeath);
        case SkillRequirment::Armor:
            // Armor skills need a base maximum of 3 or more; exactly 2 is not enough.
            return SkillServices::Get().GetHeroBaseMaxArmor() > 2;
        case SkillRequirment::SkillLocation:
            return CharacterLevelUpManager::IsUnlocked(LevelUnlockID::UnlockSkillLocations);
        case SkillRequirment::Anvil:
            return CharacterLevelUpManager::IsUnlocked(LevelUnlockID::UnlockSmithLocation);
    }
    // Reached only by a value outside the listed requirements, which withholds the skill.
    return false;
}

void Skill::PlaySkillFX() const {
    if (ParticleType == ::game::ParticleType::None) return;
    SkillServices::Get().PlayParticleEffectOnHero(ParticleType);
}

}  // namespace game
