/*
 * Builds one skill card and fills it from a skill. Create lays out the art, labels, badge and key
 * cap once, with the common art as a start; SetButton then replaces the content for each offer and
 * can be called again on the same card. It also remembers the skill, which
 * SetForcedSkillDescrtiption needs to rewrite the description in another language without touching
 * the rest.
 */
#include "game/battle_ui/LevelUpButton.h"

#include <string>

#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"

namespace game {

namespace {
constexpr engine::Color kNameColor{0.98f, 0.95f, 0.88f, 1.0f};
constexpr engine::Color kTextColor{0.9f, 0.87f, 0.8f, 1.0f};
constexpr engine::Color kBadgeColor = Colors::CRITICALCOLORRGB.ToColor();
constexpr engine::Color kKeyCap{0.1f, 0.09f, 0.09f, 0.95f};
}  // namespace

LevelUpButton* LevelUpButton::Create(engine::GameObject& parent, engine::Vec2 position, int keyNumber) {
    engine::RectTransform* rect =
        battleui::Rect(parent, "LevelUpButton" + std::to_string(keyNumber), kSize, position);
    engine::GameObject& o = rect->gameObject();
    auto* card = o.AddComponent<LevelUpButton>();
    // Larger than the card by 36 in both directions, so the highlight shows as a rim 18 wide on
    // every side.
    card->Highlight =
        battleui::Picture(o, "Highlight", card->CommonHighlight, {kSize.x + 36.0f, kSize.y + 36.0f});
    card->CardBackground = battleui::Picture(o, "CardBackground", card->CommonCard, kSize);
    // The card object gets no graphic of its own here, so the background art serves as both the
    // raycast target and the button's target graphic.
    card->CardBackground->SetRaycastTarget(true);
    card->button = o.AddComponent<engine::Button>();
    card->button->SetTargetGraphic(card->CardBackground);

    card->Name = battleui::Text(o, "Name", {kSize.x - 40.0f, 44.0f}, {0.0f, 160.0f}, 30.0f, kNameColor);
    card->Name->SetBold(true);
    card->Name->SetAutoSizing(true);
    card->Name->SetFontSizeMax(30.0f);
    card->Name->SetFontSizeMin(20.0f);
    card->Rarity = battleui::Text(o, "Rarity", {kSize.x - 40.0f, 28.0f}, {0.0f, 126.0f}, 22.0f, kTextColor);
    card->Rarity->SetBold(true);
    card->Image = battleui::Picture(o, "Image", "", {112.0f, 112.0f}, {0.0f, 48.0f});
    card->Image->SetPreserveAspect(true);
    card->Description = battleui::Text(o, "Description", {kSize.x - 36.0f, 170.0f}, {0.0f, -88.0f}, 24.0f,
                                       kTextColor, engine::Label::AlignH::Center, true);
    // Long descriptions shrink from 24 down to 16 to fit the 294 by 170 area; what still does not
    // fit at 16 is truncated.
    card->Description->SetAutoSizing(true);
    card->Description->SetFontSizeMax(24.0f);
    card->Description->SetFontSizeMin(16.0f);
    card->Description->SetOverflow(engine::Label::Overflow::Truncate);

    // The catalogue number in a disc at the top left.
    engine::Image* order = battleui::Picture(o, "Order", "Shape/Circle", {52.0f, 52.0f},
                                             {-kSize.x / 2.0f + 12.0f, kSize.y / 2.0f - 12.0f}, kKeyCap);
    card->OrderInUi = battleui::Text(order->gameObject(), "OrderInUi", {52.0f, 52.0f}, {}, 20.0f, kTextColor);
    card->OrderInUi->SetBold(true);

    // Centred at (135, 190) on a card whose corner is (165, 196), so the badge hangs over the
    // right edge, and the rotation below tilts it.
    engine::Image* badge = battleui::Picture(o, "NewText", "Panel/plain", {96.0f, 38.0f},
                                             {kSize.x / 2.0f - 30.0f, kSize.y / 2.0f - 6.0f}, kBadgeColor);
    badge->transform().SetLocalRotation(-12.0f);
    battleui::Text(badge->gameObject(), "Text", {96.0f, 38.0f}, {}, 22.0f, engine::Color::White())
        ->SetText(battleui::Tr("Fight.New"));
    card->NewText = &badge->gameObject();

    // The key that picks the card.
    engine::Image* key =
        battleui::Picture(o, "Key", "Panel/plain", {46.0f, 46.0f}, {0.0f, -kSize.y / 2.0f}, kKeyCap);
    battleui::Text(key->gameObject(), "Text", {46.0f, 46.0f}, {}, 28.0f, Colors::GOLDUICOLOR.ToColor())
        ->SetText(std::to_string(keyNumber));
    return card;
}

void LevelUpButton::SetButton(Skill& skill, bool showNewText) {
    // Only the address is kept, so the skill must outlive its time on this card, or at least the
    // last call to SetForcedSkillDescrtiption.
    currentSkill = &skill;
    ExtensionMethods::SetTranslatedText(*Name, skill.GetName(true));
    ExtensionMethods::SetTranslatedText(*Description, skill.GetFormattedDescription(false, false, false));
    ExtensionMethods::SetTranslatedText(*Rarity, ExtensionMethods::TranslatedString(skill.Rarity));
    Rarity->SetColor(ExtensionMethods::ToColor(skill.Rarity));
    Image->SetSprite(skill.GetSprite());
    NewText->SetActive(false);
    ExtensionMethods::SetTranslatedText(*OrderInUi, std::to_string(skill.OrderInUI));

    const bool firstStoryFight = SceneHandOver::Level == BattleLevelUp::kTutorialLocation;
    // A tried skill loses the badge only when showNewText is set; with it false the hero is not
    // asked at all. In the other cases the badge depends solely on whether this is the first story
    // fight.
    if (showNewText && Party::Instance().GetHeroCharacter().HasTriedSkill(skill.ID)) {
        NewText->SetActive(false);
    } else {
        NewText->SetActive(!firstStoryFight);
    }
    // The number's parent is the disc drawn behind it, so switching the parent hides both and
    // leaves no empty disc.
    if (engine::GameObject* holder = OrderInUi->transform().parentObject())
        holder->SetActive(!firstStoryFight);

    // Card and highlight change together so that they match in rarity. There is no default branch:
    // a value outside these three would keep the art the card already has.
    switch (skill.Rarity) {
        case SkillRarity::Common:
            CardBackground->SetSprite(CommonCard);
            Highlight->SetSprite(CommonHighlight);
            break;
        case SkillRarity::Rare:
            CardBackground->SetSprite(RareCard);
            Highlight->SetSprite(RareHighlight);
            break;
        case SkillRarity::Epic:
            CardBackground->SetSprite(EpicCard);
            Highlight->SetSprite(EpicHighlight);
            break;
    }
}

// Does nothing until SetButton has given the card a skill. Passing false yields the same
// description SetButton wrote, so it also switches back from English.
void LevelUpButton::SetForcedSkillDescrtiption(bool showEnglish) {
    if (!currentSkill) return;
    ExtensionMethods::SetTranslatedText(*Description,
                                        currentSkill->GetFormattedDescription(false, showEnglish, false));
}

}  // namespace game
