/*
 * Builds the card screen once and refills it from the catalogue and the party each time something
 * changes. A filter or page press leads to ShowGrid, which sorts one rarity and fills a fixed set
 * of cells; pressing a cell fills the single enlarged card. The upgrade button pays for the picks
 * of CardUpgradeManager and hands them to the reveal, and OnAnimationDone then redraws and saves.
 * The labels don't follow the party or the skills by themselves, so code that changes pieces,
 * levels or currentUpgradeCount must call the matching setter afterwards.
 */
#include "game/meta/CardView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleImageCache.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/GlobalShaders.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/CardAnimation.h"
#include "game/meta/CardUpgradeManager.h"
#include "game/meta/CardViewOffer.h"
#include "game/meta/MetaRedDots.h"
#include "game/meta/MetaScreens.h"
#include "game/meta/RubyBurst.h"
#include "game/skills/SkillFactory.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/views/ViewPager.h"

namespace game {
namespace {

using MetaScreens::Play;
using MetaScreens::SetAlpha;
using MetaScreens::T;

using engine::Vec2;

constexpr Vec2 kPanelSize{1250.0f, 700.0f};
// The filter buttons, the pager and the page number take their x from this centre too, so they
// move with the grid.
constexpr Vec2 kGridCentre{-262.0f, 8.0f};
constexpr float kGridYSpacing = 5.0f;
// Centre of the right column, shared by the tier, pieces, upgrade, lock and offer blocks.
constexpr float kRightX = 372.0f;
// Alpha of the crowns that are not the current tier's.
constexpr float kDimCrown = 0.2f;
constexpr engine::Color kRed = Colors::CRITICALCOLORRGB.ToColor();
constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kGreyTint{0.5f, 0.5f, 0.5f, 1.0f};
// The frame's tint by rarity.
constexpr engine::Color kRareFrame{0.396f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kEpicFrame{1.0f, 0.522f, 0.0f, 1.0f};
// The crowns of tiers 1 to 5: bronze, silver, gold, royal purple and obsidian glass.
constexpr std::array<engine::Color, 5> kCrownColors = {{{0.80f, 0.50f, 0.24f, 1.0f},
                                                        {0.80f, 0.84f, 0.90f, 1.0f},
                                                        {1.00f, 0.80f, 0.18f, 1.0f},
                                                        {0.72f, 0.38f, 0.98f, 1.0f},
                                                        {0.36f, 0.90f, 0.86f, 1.0f}}};
// Indexed by tier minus 1, and the middle part of the translation keys for both the tier's name
// and its ascend text.
constexpr std::array<const char*, 5> kTierKeys = {"Warden", "Chancellor", "Imperial", "Regent", "Obsidian"};

// Gives null while there is no view manager, so callers have to check the result.
CardView* TheCardView() {
    auto* views = ViewManagerWorld::Instance();
    return views ? views->GetView<CardView>(ViewType::CardView) : nullptr;
}

// Applies or removes the grey material only when the image's state differs, so refreshes can call
// it again and again on the same image. Without GlobalShaders it works with a default
// GreyMaterial.
void SetGrey(engine::Image& image, bool grey) {
    const GlobalShaders* shaders = GlobalShaders::Instance();
    const GreyMaterial material = shaders ? shaders->greyShader : GreyMaterial{};
    if (grey) {
        if (!GreyMaterial::IsApplied(image)) material.Apply(image);
    } else if (GreyMaterial::IsApplied(image)) {
        material.Remove(image);
    }
}

// Common, and any value without its own case, gets white.
engine::Color FrameColor(SkillRarity rarity) {
    switch (rarity) {
        case SkillRarity::Rare:
            return kRareFrame;
        case SkillRarity::Epic:
            return kEpicFrame;
        default:
            return kWhite;
    }
}

// The catalogue of one rarity in display order (ties keep catalogue order).
std::vector<Skill*> CardsOf(SkillRarity rarity) {
    // The list holds pointers to the catalogue's own skills; sorting it reorders this copy and
    // leaves the catalogue alone.
    std::vector<Skill*> cards;
    for (Skill* skill : SkillFactory::GetAllSkills()) {
        if (skill->Rarity == rarity) cards.push_back(skill);
    }
    std::stable_sort(cards.begin(), cards.end(), [](const Skill* a, const Skill* b) { return a->OrderInUI < b->OrderInUI; });
    return cards;
}

}  // namespace

// --- SimpleCardUI ---------------------------------------------------------------------------------

SimpleCardUI* SimpleCardUI::Create(engine::GameObject& parent, std::string name, Vec2 position) {
    // Builds the parts with placeholder sprites and empty texts; SetCard or SetHidden must fill
    // them before the card means anything.
    engine::RectTransform* root = UiStyle::Rect(parent, std::move(name), kSize, position);
    auto* card = root->gameObject().AddComponent<SimpleCardUI>();
    engine::GameObject& o = root->gameObject();
    card->CardBackgroundImage = battleui::Picture(o, "Background", CardView::GetBackgroundSprite(SkillRarity::Common), kSize);
    card->CardName = battleui::Text(o, "CardName", {kSize.x - 90.0f, 40.0f}, {-22.0f, 175.0f}, 28.0f, UiStyle::kTextColor);
    card->CardName->SetBold(true);
    card->CardName->SetFontSizeMax(28.0f);
    card->CardName->SetFontSizeMin(16.0f);
    // The name shrinks from 28 down to 16 to fit its box, which leaves room for the crown on the
    // right.
    card->CardName->SetAutoSizing(true);
    card->CardImage = battleui::Picture(o, "CardImage", "Skill_None", {140.0f, 140.0f}, {0.0f, 75.0f});
    card->CardCrown = battleui::Picture(o, "CardCrown", CardView::GetCrownSpriteFromLevel(1), {52.0f, 52.0f}, {112.0f, 175.0f});
    card->CardRarity = battleui::Text(o, "CardRarity", {kSize.x - 30.0f, 30.0f}, {0.0f, -15.0f}, 22.0f,
                                      UiStyle::kTextColor);
    card->CardDescription = battleui::Text(o, "CardDescription", {kSize.x - 36.0f, 120.0f}, {0.0f, -95.0f}, 22.0f,
                                           UiStyle::kTextColor, engine::Label::AlignH::Center, true);
    card->OnDrawText = battleui::Text(o, "OnDrawText", {kSize.x - 36.0f, 34.0f}, {0.0f, -178.0f}, 22.0f,
                                      UiStyle::kTextColor);
    // The bursts repeat the positions of the crown and the description above; if one of those is
    // moved, its burst has to be moved with it.
    for (auto [fx, sprite, at] : {std::tuple{&card->crownFX, "Icon/star", Vec2{112.0f, 175.0f}},
                                  std::tuple{&card->descriptionFX, "Icon/star", Vec2{0.0f, -95.0f}}}) {
        *fx = UiStyle::Rect(o, "FX", {10.0f, 10.0f}, at)->gameObject().AddComponent<RubyBurst>();
        (*fx)->sprite = sprite;
    }
    return card;
}

void SimpleCardUI::SetBackground(const Skill& skill) {
    CardBackgroundImage->SetSprite(CardView::GetBackgroundSprite(skill.Rarity));
}

void SimpleCardUI::SetCard(Skill& skill) {
    SetBackground(skill);
    // One card object is refilled for different skills, so what SetHidden may have left behind is
    // undone first: the grey tint, the grey background and, further down, the switched-off
    // picture.
    CardImage->SetColor(kWhite);
    SetGrey(*CardBackgroundImage, false);
    OnDrawText->SetText("");
    skillInUse = &skill;
    skill.ApplyLevelDependantValue();
    gameObject().SetActive(true);
    CardImage->gameObject().SetActive(true);
    CardImage->SetSprite(skill.GetSprite());
    SetCrown(skill.GetLevel());
    CardName->SetText(skill.GetName(true));
    ExtensionMethods::SetTranslatedText(*CardDescription, skill.GetFormattedDescription(false, false, false));
    CardRarity->SetText(ExtensionMethods::TranslatedString(skill.Rarity));
    CardRarity->SetColor(ExtensionMethods::ToColor(skill.Rarity));
    // A raised skill that can't be upgraded shows its level in the on-draw line, so at level 2 the
    // text is filled with 2. At level 0 the line stays empty, as cleared above.
    if (!skill.CanBeUpgraded() && skill.GetLevel() > 0) {
        OnDrawText->SetText(engine::Format(ExtensionMethods::ToColorString(T("Skills.OnDraw")), skill.GetLevel()));
    }
}

// The version for a card the hero has not tried: rarity and crown stay readable, while name and
// description become question marks and the picture is switched off. SetCard reverses this.
void SimpleCardUI::SetHidden(Skill& skill) {
    skillInUse = &skill;
    SetBackground(skill);
    gameObject().SetActive(true);
    CardRarity->SetText(ExtensionMethods::TranslatedString(skill.Rarity));
    CardRarity->SetColor(ExtensionMethods::ToColor(skill.Rarity));
    CardDescription->SetText(HelperMethods::GetQuestionMark());
    CardName->SetText(HelperMethods::GetQuestionMark());
    CardImage->gameObject().SetActive(false);
    CardImage->SetColor(kGreyTint);
    // Clears the line a previous SetCard may have written for another skill.
    OnDrawText->SetText("");
    SetCrown(skill.GetLevel());
    SetGrey(*CardBackgroundImage, true);
}

// Level 0 has no crown sprite, so the whole object is switched off rather than given an empty
// name. The other branch switches it on again, as the card is reused.
void SimpleCardUI::SetCrown(int level) {
    if (level <= 0) {
        CardCrown->gameObject().SetActive(false);
        return;
    }
    CardCrown->gameObject().SetActive(true);
    CardCrown->SetSprite(CardView::GetCrownSpriteFromLevel(level));
}

// Reads the level at the moment of the call, so the skill must already have been raised or the old
// crown is shown again.
void SimpleCardUI::SetCrownWithFX() {
    crownFX->Play();
    if (skillInUse) SetCrown(skillInUse->GetLevel());
}

// Needs a skill from SetCard or SetHidden and does nothing without one. An upgradable skill has
// its description written again with the last flag set, unlike in SetCard; any other skill shows
// its new level in the on-draw line.
void SimpleCardUI::SetDescriptionWithFX() {
    if (!skillInUse) return;
    if (skillInUse->CanBeUpgraded()) {
        descriptionFX->Play();
        ExtensionMethods::SetTranslatedText(*CardDescription, skillInUse->GetFormattedDescription(false, false, true));
        return;
    }
    descriptionFX->transform().SetLocalPosition(OnDrawText->transform().localPosition());
    descriptionFX->Play();
    OnDrawText->SetText(engine::Format(ExtensionMethods::ToColorString(T("Skills.OnDraw")),
                                       "<U>" + std::to_string(skillInUse->GetLevel()) + "</U>"));
}

void SimpleCardUI::SetInvisible() {
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{CardBackgroundImage, CardImage, CardCrown, CardName,
                                                                      CardDescription, CardRarity, OnDrawText}) {
        // Labels lose only their alpha and keep their colour, such as the rarity's. Pictures go to
        // transparent white, which also drops a grey tint left by SetHidden. The objects stay
        // active, so TweenAlpha can fade them in afterwards.
        if (dynamic_cast<engine::Label*>(g)) {
            SetAlpha(*g, 0.0f);
        } else {
            g->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        }
    }
}

// Fades the same seven graphics that SetInvisible clears; a graphic added to the card belongs in
// both lists, or it will stay visible while the rest fades. A target of 1 shows the card and 0
// hides it.
void SimpleCardUI::TweenAlpha(int target, float duration) {
    for (engine::Graphic* g : std::initializer_list<engine::Graphic*>{CardBackgroundImage, CardImage, CardCrown, CardName,
                                                                      CardDescription, CardRarity, OnDrawText}) {
        engine::Tween::Fade(*g, static_cast<float>(target), duration);
    }
}

// --- Card -----------------------------------------------------------------------------------------

Card* Card::Create(engine::GameObject& parent, int index) {
    engine::Button* button = UiStyle::TextButton(parent, "Card" + std::to_string(index + 1), "", kSize, {},
                                                 UiStyle::ButtonKind::Neutral);
    engine::GameObject& o = button->gameObject();
    // The card draws itself: the button's own face stays clear.
    if (auto* face = dynamic_cast<engine::Image*>(button->targetGraphic())) face->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    auto* card = o.AddComponent<Card>();
    card->button = button;
    // Two faces of the same size lie on one another, and SetCard and SetCardLocked keep exactly
    // one of them active. The picture and the name are children of the open face, the question
    // mark of the locked one, so they switch along with it.
    card->cardBackground = &battleui::Picture(o, "CardBackground", CardView::GetBackgroundSprite(SkillRarity::Common), kSize)->gameObject();
    card->cardBackgroundLocked = &battleui::Picture(o, "CardBackgroundLocked", "Panel/dark", kSize)->gameObject();
    card->lockedImage = battleui::Picture(*card->cardBackgroundLocked, "LockedImage", "Panel/plain", {kSize.x - 16.0f, kSize.y - 16.0f},
                                          {}, {0.18f, 0.17f, 0.2f, 1.0f});
    card->questionMark = battleui::Text(*card->cardBackgroundLocked, "QuestionMark", {80.0f, 70.0f}, {0.0f, 8.0f}, 56.0f,
                                        {0.7f, 0.7f, 0.72f, 1.0f});
    card->questionMark->SetBold(true);
    card->cardImage = battleui::Picture(*card->cardBackground, "CardImage", "Skill_None", {70.0f, 70.0f}, {0.0f, 16.0f});
    card->cardText = battleui::Text(*card->cardBackground, "CardText", {kSize.x - 10.0f, 36.0f}, {0.0f, -46.0f}, 15.0f,
                                    UiStyle::kTextColor, engine::Label::AlignH::Center, true);
    card->cardText->SetFontSizeMax(15.0f);
    card->cardText->SetFontSizeMin(11.0f);
    card->cardText->SetAutoSizing(true);
    // Frame, number and crown hang on the cell itself and not on a face, which is why they show on
    // locked cards as well.
    card->frame = battleui::Picture(o, "Frame", "Panel/outline", kSize);
    card->orderInUi = battleui::Text(o, "OrderInUi", {40.0f, 20.0f}, {-kSize.x / 2.0f + 20.0f, kSize.y / 2.0f - 14.0f}, 15.0f,
                                     {0.85f, 0.85f, 0.8f, 1.0f});
    card->crown = &UiStyle::Rect(o, "Crown", {30.0f, 30.0f}, {kSize.x / 2.0f - 16.0f, kSize.y / 2.0f - 16.0f})->gameObject();
    card->levelImage = battleui::Picture(*card->crown, "LevelImage", CardView::GetCrownSpriteFromLevel(1), {30.0f, 30.0f});
    // The listener keeps a raw pointer to the card, which is a component of the same object as the
    // button and so goes when the button goes.
    button->onClick.AddListener([card] { card->OnPress(); });
    return card;
}

// Fills a cell for a tried skill. Cells are reused from page to page, so it sets each thing
// SetCardLocked changes, including the grey frame. The skill is kept by pointer and must outlive
// its stay in the cell.
void Card::SetCard(Skill& skill, const std::string& crownSprite) {
    cardBackground->SetActive(true);
    cardBackgroundLocked->SetActive(false);
    if (auto* back = cardBackground->GetComponent<engine::Image>()) back->SetSprite(CardView::GetBackgroundSprite(skill.Rarity));
    cardText->SetText(skill.GetName(true));
    cardImage->SetSprite(skill.GetSprite());
    SetGrey(*frame, false);
    frame->SetColor(FrameColor(skill.Rarity));
    unlockedSKill = &skill;
    SetCrownSprite(crownSprite);
    orderInUi->SetText(std::to_string(skill.OrderInUI));
    // The button's state colours must act on something visible: the picture here, and lockedImage
    // on the locked face, since the picture is inactive there.
    button->SetTargetGraphic(cardImage);
}

void Card::SetCardLocked(Skill& skill, const std::string& crownSprite) {
    questionMark->SetText(HelperMethods::GetQuestionMark());
    frame->SetColor(kWhite);
    SetGrey(*frame, true);
    cardBackground->SetActive(false);
    cardBackgroundLocked->SetActive(true);
    // Set for a locked card too, despite the name, so a press still opens it;
    // CardView::OnPressCard then shows the hidden version.
    unlockedSKill = &skill;
    SetCrownSprite(crownSprite);
    orderInUi->SetText(std::to_string(skill.OrderInUI));
    button->SetTargetGraphic(lockedImage);
}

// An empty name is how GetCrownSpriteFromLevel reports that a level has no crown, and it hides the
// crown here.
void Card::SetCrownSprite(const std::string& crownSprite) {
    if (crownSprite.empty()) {
        crown->SetActive(false);
        return;
    }
    crown->SetActive(true);
    levelImage->SetSprite(crownSprite);
}

// Does nothing if the view can't be found or the cell has not yet been given a skill.
void Card::OnPress() {
    if (CardView* view = TheCardView(); view && unlockedSKill) view->OnPressCard(*unlockedSKill);
}

// --- CardView -------------------------------------------------------------------------------------

CardView* CardView::Create(engine::GameObject& manager) {
    // Only builds and wires the objects; the amounts, crowns and cards come from OnOpenView. The
    // listeners hold the view's raw pointer, which is fine as long as the buttons they sit on are
    // part of that view.
    auto* view = UiStyle::CreateView<CardView>(manager, "CardView", ViewType::CardView);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();

    // The rarity filters over the grid; each caption in its rarity's colour.
    const std::array<std::pair<const char*, SkillRarity>, 3> filters = {
        {{"Common", SkillRarity::Common}, {"Rare", SkillRarity::Rare}, {"Epic", SkillRarity::Epic}}};
    // The middle button sits on the grid's centre and the others 190 to each side, so x runs -452,
    // -262, -72.
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const auto [name, rarity] = filters[i];
        engine::Button* button = UiStyle::TextButton(panel, std::string(name) + "Filter",
                                                     ExtensionMethods::TranslatedString(rarity), {170.0f, 52.0f},
                                                     {kGridCentre.x + (static_cast<float>(i) - 1.0f) * 190.0f, 305.0f},
                                                     UiStyle::ButtonKind::Neutral);
        engine::ColorBlock colors = button->colors();
        colors.disabled = engine::Color::White();  // the chosen filter keeps its face
        button->SetColors(colors);
        button->onClick.AddListener([view, rarity] { view->PressFilter(rarity); });
        engine::Label* caption = UiStyle::ButtonLabel(*button);
        (i == 0 ? view->commonFilterButton : i == 1 ? view->rareFilterButton : view->epicFilterButton) = button;
        (i == 0 ? view->commonFilterText : i == 1 ? view->rareFilterText : view->epicFilterText) = caption;
    }

    view->grid = &UiStyle::Rect(panel, "Grid", {800.0f, 460.0f}, kGridCentre)->gameObject();
    // One page's worth of cells is created here and refilled for every page and filter. They get
    // their places later, in SetGridXSpacing, because the spacing depends on the screen's aspect.
    for (int i = 0; i < kSkillsPerPage; ++i) view->cells.push_back(Card::Create(*view->grid, i));
    view->pager = UiStyle::Pager(panel, {kGridCentre.x, -282.0f}, 260.0f);
    view->page = battleui::Text(panel, "Page", {160.0f, 40.0f}, {kGridCentre.x, -282.0f}, 28.0f, UiStyle::kTextColor);

    // The tier: five crowns, the tier's name under the current one, the way to the next tier.
    view->acensionParent = &UiStyle::Rect(panel, "Ascension", {440.0f, 200.0f}, {kRightX, 228.0f})->gameObject();
    // Centred on the third crown: x runs -168, -84, 0, 84, 168. SetCrowns reads these positions
    // back to place the tier's name.
    for (int k = 0; k < 5; ++k) {
        view->crowns[static_cast<std::size_t>(k)] = battleui::Picture(
            *view->acensionParent, "Crown" + std::to_string(k + 1), GetCrownSpriteFromLevel(k + 1), {62.0f, 62.0f},
            {(static_cast<float>(k) - 2.0f) * 84.0f, 50.0f});
    }
    view->tiernameParent = &UiStyle::Rect(*view->acensionParent, "TierNameParent", {220.0f, 36.0f}, {0.0f, 0.0f})->gameObject();
    view->tierName = battleui::Text(*view->tiernameParent, "TierName", {220.0f, 36.0f}, {}, 28.0f, UiStyle::kTitleColor);
    view->tierName->SetBold(true);
    // The next crown has a parent of its own, which SetCurrentAcension switches off at the top
    // tier. The count beside it hangs on the panel instead, so there it is emptied as text.
    engine::GameObject& next = UiStyle::Rect(panel, "NextTier", {300.0f, 50.0f}, {kRightX, 168.0f})->gameObject();
    view->currentAcensionSprite = battleui::Picture(next, "NextCrown", GetCrownSpriteFromLevel(1), {44.0f, 44.0f}, {-70.0f, 0.0f});
    view->currentAcension = battleui::Text(panel, "CurrentAscension", {200.0f, 40.0f}, {kRightX + 60.0f, 168.0f}, 30.0f,
                                           UiStyle::kTextColor, engine::Label::AlignH::Left);

    // The pieces owned.
    battleui::Picture(panel, "PiecesIcon", "Icon/card", {46.0f, 46.0f}, {kRightX - 50.0f, 104.0f});
    view->currentCardPieceAmountLabel = battleui::Text(panel, "CardPieces", {160.0f, 44.0f}, {kRightX + 65.0f, 104.0f}, 34.0f,
                                                       UiStyle::kTextColor, engine::Label::AlignH::Left);

    // The upgrade: the count of cards (1 to 6), its cost and the button.
    view->UpgradeStuff = &UiStyle::Rect(panel, "UpgradeStuff", {460.0f, 230.0f}, {kRightX, -30.0f})->gameObject();
    view->NumberOfCardsParent = &UiStyle::Rect(*view->UpgradeStuff, "NumberOfCards", {460.0f, 70.0f}, {0.0f, 70.0f})->gameObject();
    view->decreaseCountButton = UiStyle::IconButton(*view->NumberOfCardsParent, "Decrease", "Icon/minus", {60.0f, 60.0f},
                                                    {-190.0f, 0.0f}, UiStyle::ButtonKind::Neutral);
    view->increaseCountButton = UiStyle::IconButton(*view->NumberOfCardsParent, "Increase", "Icon/plus", {60.0f, 60.0f},
                                                    {190.0f, 0.0f}, UiStyle::ButtonKind::Neutral);
    view->decreaseCountButton->onClick.AddListener([view] { view->LowerCount(); });
    view->increaseCountButton->onClick.AddListener([view] { view->IncreaseCount(); });
    view->parentNumberOfCardsToUpgrade = &UiStyle::Rect(*view->NumberOfCardsParent, "Pips", {300.0f, 60.0f})->gameObject();
    // The offset of 2.5 centres six pips, from -115 to 115, and has to change if kMaxUpgradeCount
    // does. SetNumberOfCardsToUpgrade takes every child of this parent for a pip, so nothing else
    // may be put under it.
    for (int i = 0; i < kMaxUpgradeCount; ++i) {
        battleui::Picture(*view->parentNumberOfCardsToUpgrade, "Pip" + std::to_string(i + 1), "Icon/card", {40.0f, 50.0f},
                          {(static_cast<float>(i) - 2.5f) * 46.0f, 0.0f});
    }
    battleui::Picture(*view->UpgradeStuff, "CostIcon", "Icon/card", {34.0f, 34.0f}, {-40.0f, 8.0f});
    view->costLabel = battleui::Text(*view->UpgradeStuff, "Cost", {120.0f, 40.0f}, {42.0f, 8.0f}, 32.0f, kWhite,
                                     engine::Label::AlignH::Left);
    view->upgradeButton = UiStyle::TextButton(*view->UpgradeStuff, "UpgradeButton", "", {320.0f, 70.0f}, {0.0f, -60.0f},
                                              UiStyle::ButtonKind::Accept);
    view->upgradeButtonText = UiStyle::ButtonLabel(*view->upgradeButton);
    view->upgradeButton->onClick.AddListener([view] { view->OnPressUpgrade(); });
    view->Lock = &UiStyle::Rect(panel, "Lock", {440.0f, 160.0f}, {kRightX, -10.0f})->gameObject();
    battleui::Picture(*view->Lock, "LockIcon", "Icon/lock", {56.0f, 56.0f}, {0.0f, 50.0f});
    UiStyle::Body(*view->Lock, "LockText", T("CardView.Locked"), {440.0f, 80.0f}, {0.0f, -20.0f});

    view->offer = CardViewOffer::Create(panel, {kRightX, -240.0f});

    view->closeButtonView = &UiStyle::CloseButton(panel)->gameObject();
    view->closeButtonView->GetComponent<engine::Button>()->onClick.AddListener([view] { view->PressClose(); });

    // The enlarged card, over the grid; a press anywhere closes it.
    engine::RectTransform* pressed = UiStyle::Fill(root, "PressedCard");
    auto* dim = pressed->gameObject().AddComponent<engine::Image>();
    dim->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    auto* closePressed = pressed->gameObject().AddComponent<engine::Button>();
    // The button covers the whole view with the dim image; without this the dimming could change
    // as the pointer moves over it or presses it.
    closePressed->SetTransition(engine::Selectable::Transition::None);
    closePressed->onClick.AddListener([view] { view->OnPressClosedCard(); });
    view->pressedCard = &pressed->gameObject();
    view->cardUI = SimpleCardUI::Create(*view->pressedCard, "CardUI", {0.0f, -10.0f});
    view->orderInUiPressed = battleui::Text(*view->pressedCard, "OrderInUiPressed", {200.0f, 40.0f}, {0.0f, 240.0f}, 30.0f,
                                            UiStyle::kTextColor);
    view->pressedCard->SetActive(false);

    // Created last, after the enlarged card; OnPressCard keeps that order whenever it moves the
    // two.
    view->cardAnimation = CardAnimation::Create(root);
    return view;
}

// Brings a view that is built once back to its starting state: no enlarged card, the Common
// filter, a count of 1, and amounts and crowns read afresh.
void CardView::OnOpenView() {
    HasViewedCardsThisSession = true;
    SetIsUnlocked();
    SetGridXSpacing();
    // Must come before PressCommon, which hands this number to the pager and leads to ShowGrid,
    // where it is a divisor.
    skillsPerPage = kSkillsPerPage;
    OnPressClosedCard();
    PressCommon();
    // Set before the call below, which derives the caption, the pips, the cost and the button's
    // state from it.
    currentUpgradeCount = 1;
    SetNumberOfCardsToUpgrade();
    SetCurrentCardPieceAmount();
    syncToCloudWhenClosingView = false;
    SetArrows();
    commonFilterText->SetColor(ExtensionMethods::ToColor(SkillRarity::Common));
    rareFilterText->SetColor(ExtensionMethods::ToColor(SkillRarity::Rare));
    epicFilterText->SetColor(ExtensionMethods::ToColor(SkillRarity::Epic));
    SetCrowns();
}

// The upgrade block and the lock notice share the same part of the right column, so exactly one of
// them is active.
void CardView::SetIsUnlocked() {
    const bool unlocked = GameBalancer::CardsAreUnlocked();
    UpgradeStuff->SetActive(unlocked);
    NumberOfCardsParent->SetActive(unlocked);
    Lock->SetActive(!unlocked);
}

// Gap between columns: 5 up to the narrow aspect, 35 from the wide one, and a straight line
// between. An aspect of 2.0 gives 0.223 * 30 / 0.445 + 5, about 20.
float CardView::GridXSpacing(float aspect) {
    constexpr float narrow = 1.777f;
    constexpr float wide = 2.222f;
    if (aspect <= narrow) return 5.0f;
    if (aspect >= wide) return 35.0f;
    return (aspect - narrow) * 30.0f / (wide - narrow) + 5.0f;
}

void CardView::SetGridXSpacing() {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera it assumes 16:9, which gives a gap of about 5.
    const float spacing = GridXSpacing(camera ? camera->aspect() : 16.0f / 9.0f);
    // Rounds up so that a part-filled last row counts: 10 cells in 4 columns would make (10 + 3) /
    // 4 = 3 rows.
    const int rows = (kSkillsPerPage + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Measures columns and rows from the middle, so the block stays centred whatever the gap.
        // With three rows the y steps are 1, 0 and -1, which puts row 0 at the top.
        const float x = (static_cast<float>(col) - (kColumns - 1) / 2.0f) * (Card::kSize.x + spacing);
        const float y = ((rows - 1) / 2.0f - static_cast<float>(row)) * (Card::kSize.y + kGridYSpacing);
        if (auto* rect = cells[i]->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, y});
    }
}

void CardView::PressFilter(SkillRarity rarity) {
    // The pager gets this callback twice, so either one redraws the grid with the rarity captured
    // here. It is replaced on each filter press, and Init runs before ShowGrid, which reads the
    // page from the pager.
    const auto show = [this, rarity] { ShowGrid(rarity); };
    pager->Init(show, show, skillsPerPage, AudioClipID::NewLore);
    ShowGrid(rarity);
    // The chosen filter can't be pressed again until another one is chosen.
    commonFilterButton->SetInteractable(rarity != SkillRarity::Common);
    rareFilterButton->SetInteractable(rarity != SkillRarity::Rare);
    epicFilterButton->SetInteractable(rarity != SkillRarity::Epic);
}

void CardView::PressCommon() { PressFilter(SkillRarity::Common); }
void CardView::PressRare() { PressFilter(SkillRarity::Rare); }
void CardView::PressEpic() { PressFilter(SkillRarity::Epic); }

// Redraws the current page of one rarity; filter presses, page turns and the end of a reveal all
// come through here. It remembers the rarity so that OnAnimationDone can redraw the same list.
void CardView::ShowGrid(SkillRarity rarity) {
    currentrarity = rarity;
    const std::vector<Skill*> cards = CardsOf(rarity);
    const int count = static_cast<int>(cards.size());
    pager->SetPageButtons(count);
    // Rounds up and never goes below 1, so an empty rarity still counts as one page. At 12 cards a
    // page, 25 cards would give (25 + 11) / 12 = 3.
    const int pages = std::max(1, (count + skillsPerPage - 1) / skillsPerPage);
    page->SetText(std::to_string(pager->PagePointer) + "/" + std::to_string(pages));
    const std::vector<Skill*> shown = pager->GetItemsToShow(cards);
    const Character& hero = Party::Instance().GetHeroCharacter();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Card* cell = cells[i];
        // The last page may hold fewer cards than there are cells; the spare cells are switched
        // off and come back on when a fuller page is shown.
        if (i >= shown.size()) {
            cell->gameObject().SetActive(false);
            continue;
        }
        cell->gameObject().SetActive(true);
        Skill& skill = *shown[i];
        const std::string crown = GetCrownSpriteFromLevel(skill.GetLevel());
        // Having tried the skill, not its level, decides between open and locked. An upgrade can
        // raise an untried card, so the crown is passed in both cases.
        if (hero.HasTriedSkill(skill.ID)) {
            cell->SetCard(skill, crown);
        } else {
            cell->SetCardLocked(skill, crown);
        }
    }
}

void CardView::OnPressCard(Skill& skill) {
    pressedCard->SetActive(true);
    // The order matters: the enlarged card goes to the end of its siblings and then the reveal
    // goes behind it in the list, so the reveal still draws on top.
    pressedCard->transform().SetAsLastSibling();
    if (cardAnimation) cardAnimation->gameObject().transform().SetAsLastSibling();
    orderInUiPressed->SetText(std::to_string(skill.OrderInUI));
    // The same test as in ShowGrid, so a cell drawn as locked also opens as hidden.
    if (Party::Instance().GetHeroCharacter().HasTriedSkill(skill.ID)) {
        cardUI->SetCard(skill);
    } else {
        cardUI->SetHidden(skill);
    }
    // Hidden while the card is up; OnPressClosedCard brings it back, so the enlarged card should
    // be closed through that method.
    closeButtonView->SetActive(false);
}

// Also run on opening, so that a card left enlarged does not greet the player the next time.
void CardView::OnPressClosedCard() {
    pressedCard->SetActive(false);
    closeButtonView->SetActive(true);
}

// Call after every change of currentUpgradeCount. A count of 3 shows the pips with index 0 to 2
// and hides the rest; the cost and the button follow through the last call.
void CardView::SetNumberOfCardsToUpgrade() {
    ExtensionMethods::SetTranslatedText(*upgradeButtonText, engine::Format(T("CardView.UpgradeButton"), currentUpgradeCount));
    const auto& pips = parentNumberOfCardsToUpgrade->transform().children();
    for (std::size_t i = 0; i < pips.size(); ++i) pips[i]->SetActive(static_cast<int>(i) < currentUpgradeCount);
    SetCanAffordCards();
}

// Shows the price for the full chosen count. OnPressUpgrade may charge less, because picks already
// at MaxTier are dropped before paying. Call it after the count or the pieces change.
void CardView::SetCanAffordCards() {
    const int cost = currentUpgradeCount * GameBalancer::CostToUpgradeCard;
    const bool affordable = Party::Instance().CanAffordToUpgradeCards(cost);
    costLabel->SetText(std::to_string(cost));
    costLabel->SetColor(affordable ? kWhite : kRed);
    upgradeButton->SetInteractable(affordable);
}

void CardView::SetCurrentCardPieceAmount() {
    currentCardPieceAmountLabel->SetText(std::to_string(Party::Instance().GetNumberOfCardPieces()));
}

void CardView::SetArrows() {
    increaseCountButton->SetInteractable(currentUpgradeCount < kMaxUpgradeCount);
    decreaseCountButton->SetInteractable(currentUpgradeCount > 1);
}

// The limit is checked here as well as on the button, because OnFocusRight calls this directly
// from the keyboard. At the limit the sound still plays but the count stays.
void CardView::IncreaseCount() {
    if (currentUpgradeCount < kMaxUpgradeCount) {
        ++currentUpgradeCount;
        SetNumberOfCardsToUpgrade();
    }
    Play(AudioClipID::KnockWood1, 0.1f);
    SetArrows();
}

void CardView::LowerCount() {
    // Keeps the count at 1 or more, also when OnFocusLeft calls in while the minus button is
    // disabled.
    if (currentUpgradeCount > 1) {
        --currentUpgradeCount;
        SetNumberOfCardsToUpgrade();
    }
    Play(AudioClipID::KnockWood1, 0.1f);
    SetArrows();
}

// At tier 0 the row of crowns is hidden and no crown matches in the loop, so the name stays where
// it was. At MaxTier the upgrade button goes away, since no card has a level left to gain.
void CardView::SetCrowns() {
    const int tier = CardUpgradeManager::GetCurrentTier();
    acensionParent->SetActive(tier > 0);
    tierName->SetText(tier > 0 ? GetTierName(tier) : "");
    upgradeButton->gameObject().SetActive(tier != CardUpgradeManager::MaxTier);
    SetCurrentAcension(tier);
    for (int k = 1; k <= 5; ++k) {
        engine::Image* crown = crowns[static_cast<std::size_t>(k - 1)];
        if (k == tier) {
            SetAlpha(*crown, 1.0f);
            // Only x is taken from the crown, which keeps the name at its own height. For tier 4
            // it lands at (3 - 2) * 84 = 84.
            const engine::Vec3 at = tiernameParent->transform().localPosition();
            tiernameParent->transform().SetLocalPosition({crown->transform().localPosition().x, at.y, at.z});
        } else {
            SetAlpha(*crown, kDimCrown);
        }
    }
}

void CardView::SetCurrentAcension(int tier) {
    engine::GameObject* spriteParent = currentAcensionSprite->transform().parentObject();
    // Above the top tier there is nothing to count towards, so both the text and the crown's
    // parent are cleared away.
    if (tier >= CardUpgradeManager::MaxTier) {
        currentAcension->SetText("");
        if (spriteParent) spriteParent->SetActive(false);
        return;
    }
    // An earlier call may have switched it off.
    if (spriteParent) spriteParent->SetActive(true);
    const auto skills = SkillFactory::GetAllSkills();
    // Counts cards exactly one level above the tier. With levels 2, 2, 3, 3 the tier is 2 and the
    // label reads 2/4.
    const auto atNext = std::count_if(skills.begin(), skills.end(), [tier](const Skill* s) { return s->GetLevel() == tier + 1; });
    currentAcension->SetText(std::to_string(atNext) + "/" + std::to_string(skills.size()));
    currentAcensionSprite->SetSprite(GetCrownSpriteFromLevel(tier + 1));
}

// Tier 3 looks up CardView.Imperial. The range check guards the array index, and tier 0 gives an
// empty text.
std::string CardView::GetTierName(int tier) {
    if (tier < 1 || tier > 5) return "";
    return T(std::string("CardView.") + kTierKeys[static_cast<std::size_t>(tier - 1)]);
}

// The same keys with Ascend at the end, so tier 3 looks up CardView.ImperialAscend.
std::string CardView::GetTierUpgradeTranslation(int tier) {
    if (tier < 1 || tier > 5) return "";
    return T(std::string("CardView.") + kTierKeys[static_cast<std::size_t>(tier - 1)] + "Ascend");
}

// One glyph tinted in the level's colour. The empty result outside 1 to 5 is relied on by ShowGrid
// and Card::SetCrownSprite, which take it to mean no crown.
std::string CardView::GetCrownSpriteFromLevel(int level) {
    if (level < 1 || level > 5) return "";
    return battleui::TintedSprite("Glyph/crown", kCrownColors[static_cast<std::size_t>(level - 1)]);
}

std::string CardView::GetBackgroundSprite(SkillRarity rarity) {
    switch (rarity) {
        case SkillRarity::Common:
            return "Rarity/common/Panel";
        case SkillRarity::Rare:
            return "Rarity/rare/Panel";
        case SkillRarity::Epic:
            return "Rarity/epic/Panel";
    }
    return "";
}

void CardView::OnPressUpgrade() {
    // Nothing is bought while the reveal or its cards are up.
    if (cardAnimation->IsShowing()) return;
    // Stops a second press at once. OnAnimationDone turns the button on again through
    // SetCanAffordCards if the pieces still suffice.
    upgradeButton->SetInteractable(false);
    Party& party = Party::Instance();
    // The button's state dates from the last refresh, so the balance is checked again right before
    // paying. On failure the button stays off.
    if (!party.CanAffordToUpgradeCards(currentUpgradeCount * GameBalancer::CostToUpgradeCard)) return;
    Play(AudioClipID::StartLevel, 0.9f);
    std::vector<Skill*> toUpgrade;
    for (Skill* skill : CardUpgradeManager::GetCardsForUpgrade(currentUpgradeCount)) {
        // Picks already at MaxTier are dropped before the price is worked out: with four picks,
        // one of them at level 5, three are paid for and revealed.
        if (skill->GetLevel() < CardUpgradeManager::MaxTier) toUpgrade.push_back(skill);
    }
    party.RemoveCardPices(GameBalancer::CostToUpgradeCard * static_cast<int>(toUpgrade.size()));
    cardAnimation->DoCardAnimation(toUpgrade);
    SetCurrentCardPieceAmount();
}

// Runs once the reveal has changed the levels. The grid shows the new crowns in the filter still
// chosen, and the tier is worked out again because the lowest level may have risen.
void CardView::OnAnimationDone() {
    SetCurrentCardPieceAmount();
    ShowGrid(currentrarity);
    SetCanAffordCards();
    SetCrowns();
    // Each purchase is saved to file at once, while the cloud sync waits for OnCloseView, so
    // several purchases in one visit share a single sync.
    SaveHandler::Instance().SaveToFile(false);
    syncToCloudWhenClosingView = true;
    MetaRedDots::Check(MetaRedDots::Dot::Cards);
}

void CardView::OnCloseView() {
    if (auto* cache = BattleImageCache::Instance()) cache->ClearCache();
    if (syncToCloudWhenClosingView) {
        SaveHandler::Instance().SyncToCloud();
        // Cleared so that closing again without a new purchase does not sync.
        syncToCloudWhenClosingView = false;
    }
    MetaRedDots::Check(MetaRedDots::Dot::Cards);
}

// False during the reveal, in step with OnFocusEscape and CloseView, which keep the view open then
// too.
bool CardView::ClosesOnEscape() { return !cardAnimation->IsShowing(); }

// Undoes one layer per press: the enlarged card first, then the view. It returns true when the key
// was used up and false when the view isn't showing.
bool CardView::OnFocusEscape() {
    if (!IsShowing) return false;
    // The reveal takes Escape and keeps the view.
    if (cardAnimation->IsShowing()) return true;
    if (pressedCard->activeSelf()) {
        OnPressClosedCard();
        return true;
    }
    CloseView();
    return true;
}

// With either count button focused the key changes the count; otherwise it turns the page. It
// declines the key while the reveal or the enlarged card covers the grid, so nothing beneath them
// changes.
bool CardView::OnFocusLeft() {
    if (!IsShowing || cardAnimation->IsShowing() || pressedCard->activeSelf()) return false;
    engine::Selectable* focused = engine::FocusRing::Focused();
    if (focused == increaseCountButton || focused == decreaseCountButton) {
        LowerCount();
        return true;
    }
    // When the pager's button is hidden nothing is turned, yet the key still counts as used.
    if (pager->pagerButtonLeft && pager->pagerButtonLeft->activeInHierarchy()) pager->PressLeftSellButton();
    return true;
}

// Mirrors OnFocusLeft: it raises the count from either count button, or turns to the right-hand
// page.
bool CardView::OnFocusRight() {
    if (!IsShowing || cardAnimation->IsShowing() || pressedCard->activeSelf()) return false;
    engine::Selectable* focused = engine::FocusRing::Focused();
    if (focused == increaseCountButton || focused == decreaseCountButton) {
        IncreaseCount();
        return true;
    }
    if (pager->pagerButtonRight && pager->pagerButtonRight->activeInHierarchy()) pager->PressRightSellButton();
    return true;
}

void CardView::PressClose() { CloseView(); }

void CardView::CloseView() {
    // The pieces are paid when the reveal starts and its levels come at its third step: the view
    // stays until the reveal is dismissed.
    if (cardAnimation && cardAnimation->IsShowing()) return;
    // Named with its class on purpose: a plain CloseView() here would call this method again
    // without end.
    View::CloseView();
}

}  // namespace game
