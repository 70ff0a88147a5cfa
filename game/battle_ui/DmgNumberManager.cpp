/*
 * Shows floating texts by reusing a fixed pool of widgets in turn. The entry points choose
 * wording, colour, size, icons and motion type, pack them into a DmgNumberText and pass it to
 * ShowNumbers. That method takes the widget at pointer, clears what its last text left behind,
 * places it below texts already rising over the same head, starts its tweens and moves pointer on.
 * CreatePool has to run before anything can appear, and Start before heal texts, since it loads
 * their colour and pattern.
 */
#include "game/battle_ui/DmgNumberManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/TextExtensions.h"

namespace game {

namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr engine::Color kWhite = engine::Color::White();

constexpr float kHealIconOffset = 6.6f;
constexpr float kIconOffset = 5.8f;
constexpr float kArmorIconOffset = 2.0f;
// The growth values are added to the font size and are not factors: a critical number of 11 grows
// to 13.6, a normal one of 8 to 9.45.
constexpr float kGrowth = 1.45f;
constexpr float kCriticalGrowth = 2.6f;
constexpr float kCriticalLabelGrowth = 1.3f;
constexpr float kGrowthTime = 0.7f;
// Has to match the icon size DmgNumber::Create uses, since SetIcons puts the first icon back to
// this size.
constexpr float kIconSide = 7.0f;
constexpr engine::Vec2 kObsidianIconSize{18.0f, 19.0f};
constexpr float kObsidianIconShift = 2.35f;
constexpr float kObsidianNudge = -0.1f;
constexpr float kCardIconSide = 11.0f;
// The same alpha the shadows are created with; it has to be written again for each text because
// the previous fade took it to zero.
constexpr float kShadowAlpha = 0.75f;
// Together with one picture this fills the six slots of DmgNumber::kIcons exactly. A higher value
// would let SetIcons run past the array.
constexpr size_t kMaxSkillIcons = 5;

// The returned object gives the text its height and also identifies whose texts stack together. A
// being without a head uses its own object for both.
engine::GameObject* HeadOf(Being& being) {
    if (engine::GameObject* head = being.head.Get()) return head;
    return &being.gameObject();
}

bool IsEnemy(Being* being) {
    return being && being->IsEnemy();
}

std::string Translated(std::string_view key) {
    return battleui::Tr(key);
}

template <class T>
std::string TranslatedWith(std::string_view key, T value) {
    return engine::Format(battleui::Tr(key), value);
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    graphic.SetColor(graphic.color().WithAlpha(alpha));
}

}  // namespace

// The values are positional and follow the member order of DmgNumberMotion, so reordering that
// struct changes these motions silently. Misc and Chest differ in their first value alone. None
// gets the default motion, and ShowNumbers doesn't stack it.
DmgNumberMotion DmgNumberManager::MotionOf(DmgNumbersType type) {
    switch (type) {
        case DmgNumbersType::Damage:
            return {0.35f, 0.7f, 1.0f, 0.8f, 0.75f, 0.65f, 0.6f};
        case DmgNumbersType::Misc:
            return {1.0f, 0.5f, 0.5f, 0.7f, 0.78f, 1.65f, 1.0f};
        case DmgNumbersType::RageBonus:
            return {0.0f, 0.0f, 0.0f, 0.1f, 0.0f, 0.3f, 0.6f};
        case DmgNumbersType::Chest:
            return {1.8f, 0.5f, 0.5f, 0.7f, 0.78f, 1.65f, 1.0f};
        case DmgNumbersType::None:
            break;
    }
    return {};
}

// Raises a count below one to one. A second call adds to the pool instead of replacing it.
void DmgNumberManager::CreatePool(engine::GameObject& parent, int count) {
    if (count < 1) count = 1;
    for (int i = 0; i < count; ++i) {
        dmgNumbers.emplace_back(DmgNumber::Create(parent, "DmgNumber" + std::to_string(i)));
    }
}

// healString is a pattern with a place for the amount, which ShowHealNumber fills in.
void DmgNumberManager::Start() {
    for (auto& number : dmgNumbers) {
        if (DmgNumber* n = number.Get()) n->gameObject().SetActive(false);
    }
    HealColor = Colors::HEALCOLORRGB.ToColor();
    healString = battleui::Tr("Fight.HealHP");
}

// Takes the next widget in turn even if its old text is still visible, so a small pool cuts texts
// short in busy moments. The order of steps matters: old tweens stop before values are reset, the
// text is set before it is measured, and icons come after the general reset.
void DmgNumberManager::ShowNumbers(const DmgNumberText& r) {
    if (dmgNumbers.empty()) return;
    if (pointer < 0 || pointer >= static_cast<int>(dmgNumbers.size())) pointer = 0;
    DmgNumber* number = dmgNumbers[static_cast<size_t>(pointer)].Get();
    engine::GameObject* head = r.beingTarget ? HeadOf(*r.beingTarget) : r.alternativTarget;
    if (!number || !head) {
        if (!head) engine::Log::Warning("A floating text without a being or object to show it over");
        // The turn moves on even when nothing is shown, so a destroyed widget doesn't block the
        // pool.
        pointer = (pointer + 1) % static_cast<int>(dmgNumbers.size());
        return;
    }

    engine::Label* label = r.useDmgLabel ? number->text : number->statustext;
    engine::Label* other = r.useDmgLabel ? number->statustext : number->text;
    // The unused main label and its shadow may still hold the previous text, which would show
    // through the new one.
    other->SetText("");
    number->ShadowOf(other)->SetText("");
    number->target = head;

    const float anchorY = head->transform().position().y;
    // The height comes from the head but x comes from the being itself, the same kind of x that
    // Update uses for following texts.
    const float anchorX =
        r.beingTarget ? r.beingTarget->transform().position().x : head->transform().position().x;
    const DmgNumberMotion motion = MotionOf(r.type);
    const float top = anchorY + motion.startOffset;
    float y = top;
    if (r.type != DmgNumbersType::None) {
        // Below the lowest text of the same type still rising over the same head.
        const DmgNumber* lowest = nullptr;
        float lowestY = 0.0f;
        for (const auto& ref : dmgNumbers) {
            const DmgNumber* n = ref.Get();
            if (!n || !n->IsPlaying || n->type != r.type || n->target.Get() != head) continue;
            const float ny = n->transform().position().y;
            if (!lowest || ny < lowestY) {
                lowest = n;
                lowestY = ny;
            }
        }
        if (lowest) {
            const float step = r.IsCritical ? motion.criticalStackStep : motion.stackStep;
            // Take anchorY 2, startOffset 0.4 and step 0.7, so top is 2.4. A lowest text at 2.5
            // gives 2.5 - 0.7 + 0.4 = 2.2, which is kept. One that has risen to 3.0 gives 2.7,
            // above top, so the new text starts at 2.4 - 0.7 = 1.7.
            y = lowestY - step + motion.startOffset;
            if (y > top) y = top - step;
        }
    }
    // Has to come before the sizes, colours and position are set, or a tween of the previous text
    // would overwrite them.
    number->StopAnimations();

    if (r.IsCritical) {
        number->extraText->gameObject().SetActive(true);
        // An earlier critical text left this label enlarged by its growth tween, so the size goes
        // back to the default first.
        number->extraText->SetFontSize(number->critTextDefault);
        // Built on the widget's first critical text and kept, so later ones skip the lookup and
        // the joining.
        if (number->criticalString.empty()) {
            number->criticalString = std::string("<color=") + Colors::CRITICALCOLOR + ">" +
                                     battleui::Tr("Fight.CriticalCapital") + "</color>";
        }
        number->extraText->SetText(number->criticalString);
    } else {
        number->extraText->gameObject().SetActive(false);
    }
    if (r.IsDrain) {
        number->text->SetColor(Colors::DRAINCOLORRGB.ToColor());
        number->drainText->gameObject().SetActive(true);
    } else {
        number->drainText->gameObject().SetActive(false);
    }
    number->ArmorImage->gameObject().SetActive(r.IsArmor);
    number->IsPlaying = true;
    number->type = r.type;

    // The previous fade left these at alpha zero, so they have to be made visible again.
    for (engine::Label* l : {label, number->extraText, number->drainText}) SetAlpha(*l, 1.0f);
    SetAlpha(*number->ShadowOf(label), kShadowAlpha);
    number->ArmorImage->SetColor(kWhite);
    for (int i = 0; i < DmgNumber::kIcons; ++i) {
        number->Images[static_cast<size_t>(i)]->SetColor(kWhite);
        // SetIcons may have cleared the first frame's colour for the previous text; white brings
        // it back. The frames need no switching off, since each is a child of its icon.
        number->Frames[static_cast<size_t>(i)]->SetColor(kWhite);
        number->Images[static_cast<size_t>(i)]->gameObject().SetActive(false);
    }

    label->SetFontSize(r.fontSize);
    number->gameObject().SetActive(true);
    ExtensionMethods::SetTranslatedText(*label, r.text);
    // Copies both text and size, so it has to follow the two calls that set them.
    number->SyncShadow(*label);
    number->transform().SetPosition({anchorX + r.xNudge, y, 0.0f});
    // The bounds read below have to belong to the new text, not the one shown before.
    number->text->ForceMeshUpdate();
    number->statustext->ForceMeshUpdate();

    // The icons start past the right half of the text. A heal 10 units wide gives 6.6 + 5 = 11.6,
    // a repair of the same width 5.8 + 5 + 2 = 12.8.
    float offset = (r.IsHeal ? kHealIconOffset : kIconOffset) + label->TextBounds().width / 2.0f;
    if (r.IsArmor) {
        offset += kArmorIconOffset;
    } else {
        // The number label grows together with its shadow, so the two stay aligned. For a word
        // this label is empty, so status texts keep their size on screen; armor texts skip the
        // growth altogether.
        engine::Label* grown = number->text;
        engine::Label* grownShadow = number->textShadow;
        const float from = grown->fontSize();
        number->Keep(engine::Tween::Value(from, from + (r.IsCritical ? kCriticalGrowth : kGrowth),
                                          kGrowthTime,
                                          [grown, grownShadow](float v) {
                                              grown->SetFontSize(v);
                                              grownShadow->SetFontSize(v);
                                          })
                         .SetLink(grown));
        if (r.IsCritical) {
            engine::Label* critical = number->extraText;
            const float cfrom = critical->fontSize();
            number->Keep(
                engine::Tween::Value(cfrom, cfrom + kCriticalLabelGrowth, kGrowthTime, [critical](float v) {
                    critical->SetFontSize(v);
                }).SetLink(critical));
        }
    }
    number->iconRow->SetAnchoredPosition({offset, 0.0f});

    // The rise may end after the widget is gone, so the callback holds a reference it can check
    // instead of a plain pointer.
    engine::Ref<DmgNumber> self(number);
    if (motion.riseTime > 0.0f) {
        number->Keep(
            engine::Tween::MoveY(number->transform(), y + motion.rise, motion.riseTime).OnComplete([self] {
                if (DmgNumber* n = self.Get()) n->IsPlaying = false;
            }));
    } else {
        // A motion without rise time is put at its end point at once and counts as finished, so
        // later texts don't stack below it.
        number->transform().SetPosition({anchorX + r.xNudge, y + motion.rise, 0.0f});
        number->IsPlaying = false;
    }
    // Fades start after the delay and are kept with the widget, so the next text can stop them.
    // Hidden parts are faded too, which saves tracking which ones are in use.
    auto fade = [&](engine::Graphic& g) {
        number->Keep(engine::Tween::Fade(g, 0.0f, motion.fadeTime).SetDelay(motion.fadeDelay));
    };
    for (engine::Label* l : {number->text, number->statustext, number->extraText, number->drainText,
                             number->textShadow, number->statustextShadow}) {
        fade(*l);
    }
    for (int i = 0; i < DmgNumber::kIcons; ++i) {
        fade(*number->Images[static_cast<size_t>(i)]);
        fade(*number->Frames[static_cast<size_t>(i)]);
    }
    fade(*number->ArmorImage);

    // Set before SetIcons, which replaces xNudge for an obsidian point.
    number->xNudge = r.xNudge;
    number->followCharacter = r.followCharacter;
    if (r.displaySprites) SetIcons(*number, *r.displaySprites);

    // The chosen colour goes on last, at full alpha, and replaces whatever the steps above gave
    // the label.
    label->SetColor(r.color.WithAlpha(1.0f));
    number->statustext->SetColor(r.color.WithAlpha(1.0f));
    pointer = (pointer + 1) % static_cast<int>(dmgNumbers.size());
}

// Fills the slots from the left: the named picture first if it loads, then the skills. ShowNumbers
// has hidden each slot beforehand, so only the ones filled here appear.
void DmgNumberManager::SetIcons(DmgNumber& number, DmgDisplaySprite& icons) {
    engine::Image* first = number.Images[0];
    engine::RectTransform& firstRect = first->rectTransform();
    const engine::Vec2 home = number.firstIconHome;
    // An earlier text may have enlarged or moved the first icon, so its size and place are reset
    // before anything else.
    firstRect.SetSizeDelta({kIconSide, kIconSide});
    firstRect.SetAnchoredPosition(home);

    size_t next = 0;
    if (!icons.resourceString.empty()) {
        // Loaded before anything is shown: a missing picture leaves its slot out, nothing half done.
        if (std::optional<engine::Sprite> sprite =
                HelperMethods::LoadSpriteFromResources(icons.resourceString)) {
            first->SetSprite(*sprite);
            first->gameObject().SetActive(true);
            if (icons.IsObsidianPoint) {
                firstRect.SetSizeDelta({kObsidianIconSize.x, kObsidianIconSize.y});
                // The larger picture is moved right to make room for its width: from -21.7 to
                // -19.35.
                firstRect.SetAnchoredPosition({home.x + kObsidianIconShift, 0.0f});
                number.xNudge = kObsidianNudge;
            } else if (icons.IsCard) {
                firstRect.SetSizeDelta({kCardIconSide, kCardIconSide});
                // This clears the flag in the caller's own object, so one that is used for a
                // second text needs it set again.
                icons.IsCard = false;
            }
            // The frame is hidden by colour because it is a child of the icon and would otherwise
            // appear with it.
            if (!icons.ShowFrame) number.Frames[0]->SetColor(engine::Color::Clear());
            next = 1;
        }
    }
    if (!icons.skillIDs) return;
    // Five skills at most, after the picture when there is one.
    const size_t end = next + kMaxSkillIcons;
    for (SkillID id : *icons.skillIDs) {
        if (next >= end) break;
        engine::Image* image = number.Images[next++];
        image->SetSprite(battleui::SkillSprite(id));
        image->gameObject().SetActive(true);
    }
}

// ---- entry points ----

namespace {

// One text over a being: the fields every entry point sets.
DmgNumberText Over(Being* target, std::string text, engine::Color color, float size, DmgNumbersType type,
                   DmgDisplaySprite* icons, bool number = false, bool follow = false) {
    DmgNumberText r;
    r.text = std::move(text);
    r.beingTarget = target;
    r.color = color;
    r.fontSize = size;
    r.type = type;
    r.displaySprites = icons;
    r.useDmgLabel = number;
    r.followCharacter = follow;
    return r;
}

}  // namespace

// Common path for worded texts: looks up the key and shows it on the status label, so these
// neither grow nor count as numbers.
void DmgNumberManager::ShowStatus(std::string_view key, Being* target, const SkillList& skills,
                                  engine::Color color, float size, bool follow, DmgNumbersType type) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(target, Translated(key), color, size, type, &icons, false, follow));
}

// The amount is rounded to a whole number, so 7.6 shows as 8. Critical hits start at size 11
// instead of 8 and also grow more.
void DmgNumberManager::ShowDmgNumber(const Damage& damage, Being* target, bool isArmorDamage) {
    DmgDisplaySprite icons(damage.GetSharedSkillsAffecting());
    if (damage.IsArmorPiercing) icons.resourceString = "ArmorPiercing";
    // Drain takes precedence over armor: a draining hit on armor has the drain colour, not grey.
    const engine::Color color =
        damage.IsDrain ? Colors::DRAINCOLORRGB.ToColor() : (isArmorDamage ? kGrey : kRed);
    DmgNumberText r = Over(target, std::to_string(engine::mathf::RoundToInt(damage.Amount)), color,
                           damage.IsCritical ? 11.0f : 8.0f, DmgNumbersType::Damage, &icons, true);
    r.IsCritical = damage.IsCritical;
    r.IsDrain = damage.IsDrain;
    ShowNumbers(r);
}

// Takes text that is ready to show, not a key. It uses the Damage type, so dodges stack in one
// column with damage numbers over the same head.
void DmgNumberManager::ShowDodgeText(const std::string& text, Being* target,
                                     const SkillList& skillsAffecting) {
    DmgDisplaySprite icons(skillsAffecting);
    ShowNumbers(Over(target, text, kGrey, 5.0f, DmgNumbersType::Damage, &icons));
}

// Follows the hero unless the target is an enemy, because a following text takes its x from the
// hero and would leave an enemy. The nudge applies both when the text is placed and while it
// follows.
void DmgNumberManager::ShowHealNumber(const Heal& heal, Being* target) {
    DmgDisplaySprite icons(heal.GetSharedSkillsAffecting());
    DmgNumberText r = Over(target, engine::Format(healString, heal.Amount), HealColor, 7.0f,
                           DmgNumbersType::Damage, &icons, true, !IsEnemy(target));
    r.xNudge = -0.1f;
    r.IsHeal = true;
    ShowNumbers(r);
}

// IsArmor shows the shield, pushes the icons 2 units further out and leaves the number at a
// constant size. The text follows the hero whatever the target is.
void DmgNumberManager::ShowRepairNumber(const Repair& repair, Being* target) {
    DmgDisplaySprite icons(repair.GetSharedSkillsAffecting());
    DmgNumberText r = Over(target, battleui::Number(repair.Amount), kWhite, 6.0f, DmgNumbersType::Damage,
                           &icons, true, true);
    r.IsArmor = true;
    ShowNumbers(r);
}

// Explode, execute and marked texts share the Damage type, so they line up below the damage
// numbers of the same being. They don't follow the hero and stay where the being was when they
// appeared.
void DmgNumberManager::ShowExplodeText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.Explode", target, skills, Colors::EXPLODECOLORRGB.ToColor(), 7.0f, false,
               DmgNumbersType::Damage);
}

void DmgNumberManager::ShowExecuteText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.Execute", target, skills, Colors::EXECUTECOLORRGB.ToColor(), 7.0f, false,
               DmgNumbersType::Damage);
}

void DmgNumberManager::ShowMarkedText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.Marked", target, skills, Colors::MARKEDCOLORRGB.ToColor(), 7.0f, false,
               DmgNumbersType::Damage);
}

// The potion texts use the Misc type, so they stack among themselves and with other Misc texts,
// apart from damage and heals. The colour here is set by Start.
void DmgNumberManager::ShowRefillPotionText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.PotionRefilled", target, skills, HealColor, 7.0f, true, DmgNumbersType::Misc);
}

void DmgNumberManager::ShowUpgradePotionsMessage(Being* target, const SkillList& skills) {
    ShowStatus("Fight.PotionsUpgraded", target, skills, Colors::POTIONCOLORRGB.ToColor(), 7.0f, true,
               DmgNumbersType::Misc);
}

// Has no target parameter, since the text belongs to the hero; without one nothing is shown.
void DmgNumberManager::AddNewPotionSlot(const SkillList& skills) {
    if (Being* hero = battleui::Hero())
        ShowStatus("Fight.NewPotionSlot", hero, skills, HealColor, 7.0f, true, DmgNumbersType::Misc);
}

// The same text serves both ends of the damage range, with isMaxDmg choosing the wording. It
// follows the hero unless the target is an enemy.
void DmgNumberManager::ShowDmgIncreaseNumbers(int value, Being* target, bool isMaxDmg,
                                              const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(target, TranslatedWith(isMaxDmg ? "Fight.MaxDmg" : "Fight.MinDmg", value), kRed, 6.0f,
                     DmgNumbersType::Misc, &icons, false, !IsEnemy(target)));
}

void DmgNumberManager::ShowIncreaseAttackSpeed(int value, Being* target, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(target, TranslatedWith("Fight.AttackSpeed", value), Colors::ATTACKSPEEDRGB.ToColor(),
                     7.0f, DmgNumbersType::Misc, &icons, false, !IsEnemy(target)));
}

// Picks the singular wording for exactly 1; 0 and larger values get the plural.
void DmgNumberManager::ShowRerollText(int value, const SkillList& skills) {
    Being* hero = battleui::Hero();
    if (!hero) return;
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(hero, TranslatedWith(value == 1 ? "Fight.SkillReroll" : "Fight.SkillRerolls", value),
                     kWhite, 5.0f, DmgNumbersType::Misc, &icons, false, true));
}

void DmgNumberManager::ShowStunText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.Stunned", target, skills, Colors::STUNCOLORRGB.ToColor(), 6.0f, false,
               DmgNumbersType::Misc);
}

// Follows the hero even though the target is passed in: the target sets the starting place and the
// stack, the hero the x from then on.
void DmgNumberManager::ShowAngelOfDeathText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.AngelOfDeath", target, skills, kGrey, 7.0f, true, DmgNumbersType::Misc);
}

void DmgNumberManager::ShowLevelUpText(Being* target, const SkillList& skills) {
    ShowStatus("Fight.RageLevelUp", target, skills, Colors::RAGECOLORRGB.ToColor(), 9.0f, true,
               DmgNumbersType::Misc);
}

namespace {
// A stat gain on the hero: the key's text with the amount, following him.
template <class T>
DmgNumberText Bonus(std::string_view key, Being* target, T amount, DmgDisplaySprite* icons,
                    engine::Color color) {
    return Over(target, TranslatedWith(key, amount), color, 7.0f, DmgNumbersType::Misc, icons, false, true);
}
}  // namespace

void DmgNumberManager::ShowIncreaseMaxHP(Being* target, int amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.MaxHP", target, amount, &icons, Colors::MAXHPCOLORRGB.ToColor()));
}

void DmgNumberManager::ShowIncreaseMaxArmor(Being* target, int amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.MaxArmor", target, amount, &icons, Colors::ARMORCOLORRGB.ToColor()));
}

void DmgNumberManager::ShowIncreaseMeleeDodge(Being* target, float amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.MeleeDodge", target, amount, &icons, Colors::DODGECOLORRGB.ToColor()));
}

void DmgNumberManager::ShowIncreaseRangedDodge(Being* target, float amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.RangedDodge", target, amount, &icons, Colors::DODGECOLORRGB.ToColor()));
}

// Passes no icons, so SetIcons is skipped and the row stays empty, because ShowNumbers has already
// hidden the slots.
void DmgNumberManager::ShowGoldBuffText(Being* target, float amount) {
    ShowNumbers(Bonus("Fight.GoldDropChance", target, amount, nullptr, Colors::GOLDRGB));
}

void DmgNumberManager::ShowIncreasedCriticalChance(Being* target, float amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.CritChance", target, amount, &icons, Colors::CRITICALCOLORRGB.ToColor()));
}

void DmgNumberManager::ShowIncreasedCriticalDamage(Being* target, float amount, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Bonus("Fight.CritDamage", target, amount, &icons, Colors::CRITICALCOLORRGB.ToColor()));
}

// The target is a plain object and not a being, so it goes into alternativTarget and supplies both
// x and height. A null target ends in the warning of ShowNumbers. The Chest type keeps it out of
// the Misc stack.
void DmgNumberManager::ShowBountyChest(engine::GameObject* target) {
    DmgNumberText r =
        Over(nullptr, Translated("Fight.BountyChest"), Colors::GOLDRGB, 7.0f, DmgNumbersType::Chest, nullptr);
    r.alternativTarget = target;
    ShowNumbers(r);
}

// The general entry for a ready text over any object. The icons may be null; if given, the object
// has to live until the call returns, and its IsCard flag may be cleared.
void DmgNumberManager::ShowMiscHappeningText(engine::GameObject* target, const std::string& text,
                                             engine::Color color, float fontSize, bool followCharacter,
                                             DmgDisplaySprite* icons) {
    DmgNumberText r =
        Over(nullptr, text, color, fontSize, DmgNumbersType::Misc, icons, false, followCharacter);
    r.alternativTarget = target;
    ShowNumbers(r);
}

// Although these are words, they go on the number label, so they grow from 5.0 to 6.45. The
// RageBonus type gives them a stack and motion of their own, shared with the tripled version
// below.
void DmgNumberManager::ShowExtraXpOnKillNumbers(Being* target, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(target, "<B>" + Translated("Fight.Ragex2") + "</B>", Colors::RAGECOLORRGB.ToColor(),
                     5.0f, DmgNumbersType::RageBonus, &icons, true));
}

// Starts one size larger than the doubled version and grows from 6.0 to 7.45.
void DmgNumberManager::ShowSuperExtraXpOnKillNumbers(Being* target, const SkillList& skills) {
    DmgDisplaySprite icons(skills);
    ShowNumbers(Over(target, "<B>" + Translated("Fight.Ragex3") + "</B>", Colors::RAGECOLORRGB.ToColor(),
                     6.0f, DmgNumbersType::RageBonus, &icons, true));
}

// An amount of 5 shows as +5 beside the named picture, without a frame. The nudge moves the text
// to the right once, since it doesn't follow anyone.
void DmgNumberManager::ShowRageFountainLabel(Being* target, int amount) {
    DmgDisplaySprite icons("Rage_Skill", false);
    DmgNumberText r = Over(target, engine::Format("+{0}", amount), Colors::RAGECOLORRGB.ToColor(), 8.0f,
                           DmgNumbersType::Misc, &icons, true);
    r.xNudge = 1.25f;
    ShowNumbers(r);
}

void DmgNumberManager::ShowCardPieceDrop(Being* target, int amount) {
    DmgDisplaySprite icons("cardicon_inbattle", false);
    // The flag makes SetIcons draw the picture at 11 by 11 instead of 7 by 7. It is set on a fresh
    // object each time because SetIcons clears it.
    icons.IsCard = true;
    DmgNumberText r = Over(target, engine::Format("+{0}", amount), Colors::CARDENEMYCOLOR, 9.0f,
                           DmgNumbersType::Misc, &icons, true, true);
    // The text follows the hero, so Update keeps this shift to the left for as long as it is
    // shown.
    r.xNudge = -0.4f;
    ShowNumbers(r);
}

}  // namespace game
