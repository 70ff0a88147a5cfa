/*
 * Shows the hero's skills in battle as a grid of cards on a backdrop that rises with the rows.
 * Create builds the panel, Awake records the resting positions and hides the parts, and UpdateUI
 * adds a card for each new skill and picks the layout for the number shown. MoveUp and MoveDown
 * shift the grid between the heights Awake recorded. skillIDsInGrid links a skill's ID to its
 * card, which prevents doubles and lets UpdateTextCountAll refresh the counts.
 */
#include "game/battle_ui/BattleSkillDisplayUI.h"

#include "engine/core/World.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/skills/Skill.h"

namespace game {

namespace {

constexpr engine::Vec2 kSpacing{10.0f, 10.0f};
constexpr int kColumns = 4;
// Four cards and the three gaps between them; cards 200 wide, for example, would give 4 * 200 + 3
// * 10 = 830.
constexpr float kGridWidth = kColumns * SkillDisplayItem::kSize.x + (kColumns - 1) * kSpacing.x;
constexpr engine::Vec2 kStartPos{0.0f, 230.0f};
// The panel is 120 high about its centre; the grid's bottom row sits at -65 and rows are added on
// top, so the backdrop's top edge meets the top row at the heights of the layout table.
constexpr float kPanelHeight = 120.0f;
constexpr float kGridBottom = -65.0f;
// Offsets from the panel's edges, which lie at 60 and -60: the backdrop runs from -60 - 15 = -75,
// the height of the bottom ornament, up to 60 - 47 = 13.
constexpr float kBackgroundTopOneRow = -47.0f;
constexpr float kBackgroundBottom = -15.0f;
constexpr float kTopOrnamentOneRow = 6.3f;
constexpr float kBottomOrnament = -75.0f;
constexpr engine::Color kCardColor{0.1f, 0.09f, 0.1f, 0.88f};
constexpr engine::Color kTextColor{0.93f, 0.9f, 0.84f, 1.0f};
constexpr engine::Color kPanelColor{0.05f, 0.04f, 0.05f, 0.55f};
constexpr engine::Color kOrnament = Colors::GOLDUICOLOR.ToColor();

}  // namespace

// ---- one card ----

SkillDisplayItem* SkillDisplayItem::Create(engine::GameObject& grid) {
    engine::RectTransform* rect = battleui::Rect(grid, "SkillsDisplayItem", kSize);
    engine::GameObject& o = rect->gameObject();
    auto* item = o.AddComponent<SkillDisplayItem>();
    auto* plate = o.AddComponent<engine::Image>();
    battleui::SetTinted(*plate, "Panel/plain", kCardColor);
    // Keeps the plate from catching pointer input meant for what lies behind it.
    plate->SetRaycastTarget(false);

    // The icon's centre is 40 from the card's left edge, so the 70 wide frame ends at 75. The
    // texts start at 78 and stop 6 before the right edge: their width is kSize.x - 84 and their
    // centre lies 36 right of the middle.
    const engine::Vec2 icon{-kSize.x / 2.0f + 40.0f, 0.0f};
    item->Frame = battleui::Picture(o, "Frame", "Panel/bordered", {70.0f, 70.0f}, icon);
    item->skillImage = battleui::Picture(o, "SkillImage", "", {60.0f, 60.0f}, icon);
    item->skillImage->SetPreserveAspect(true);
    item->skillCountBackground = battleui::Picture(o, "SkillCountBackground", "Shape/Circle", {32.0f, 32.0f},
                                                   {icon.x + 26.0f, -24.0f}, Colors::RAGECOLORRGB.ToColor());
    // A child of the badge, so hiding the badge hides the number too.
    item->skillCount = battleui::Text(item->skillCountBackground->gameObject(), "SkillCount", {32.0f, 32.0f},
                                      {}, 19.0f, engine::Color::White());
    item->skillCount->SetBold(true);
    item->rarityText = battleui::Text(o, "RarityText", {kSize.x - 84.0f, 20.0f}, {36.0f, 26.0f}, 17.0f,
                                      kTextColor, engine::Label::AlignH::Left);
    item->skillText = battleui::Text(o, "SkillText", {kSize.x - 84.0f, 52.0f}, {36.0f, -10.0f}, 20.0f,
                                     kTextColor, engine::Label::AlignH::Left, true);
    // Long descriptions shrink from 20 down to 14, and what still does not fit is cut off.
    item->skillText->SetAutoSizing(true);
    item->skillText->SetFontSizeMax(20.0f);
    item->skillText->SetFontSizeMin(14.0f);
    item->skillText->SetOverflow(engine::Label::Overflow::Truncate);
    return item;
}

void SkillDisplayItem::Init(Skill& s) {
    // Set before the count label is filled, which does nothing without a skill.
    skill = &s;
    skillImage->SetSprite(s.GetSprite());
    Frame->SetColor(ExtensionMethods::ToColor(s.Rarity));
    ExtensionMethods::SetTranslatedText(*skillText, s.GetFormattedDescription(false, false, false));
    ExtensionMethods::SetTranslatedText(*rarityText, ExtensionMethods::ToColorString(s.Rarity));
    SetSkillCountLabel();
}

void SkillDisplayItem::SetSkillCountLabel() {
    if (!skill) return;
    const std::string count = skill->GetSkillCountText();
    ExtensionMethods::SetTranslatedText(*skillCount, count);
    // An empty text means there is no count to show, so the circle goes as well.
    skillCountBackground->gameObject().SetActive(!count.empty());
}

// ---- the grid ----

BattleSkillDisplayUI* BattleSkillDisplayUI::Create(engine::GameObject& parent) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root =
        battleui::Rect(parent, "BattleSkillDisplayUI", {kGridWidth + 40.0f, kPanelHeight}, kStartPos,
                       battleui::kBottom, battleui::kCenter);
    engine::GameObject& o = root->gameObject();
    auto* panel = o.AddComponent<BattleSkillDisplayUI>();

    // The backdrop stretches over the panel; its top edge rises with the rows.
    engine::RectTransform* back = engine::RectTransform::Create("Background", root);
    back->StretchToParent({0.0f, kBackgroundBottom}, {0.0f, kBackgroundTopOneRow});
    auto* backImage = back->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*backImage, "Panel/plain", kPanelColor);
    backImage->SetRaycastTarget(false);
    panel->background = back;

    // The frame drawn around the grid outside level-ups.
    engine::RectTransform* frame = engine::RectTransform::Create("Skillsbackground", back);
    // Reaches 6 past the backdrop on each side and, as its child, grows and hides with it.
    frame->StretchToParent({-6.0f, -6.0f}, {6.0f, 6.0f});
    auto* frameImage = frame->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*frameImage, "Panel/outline", kOrnament.WithAlpha(0.7f));
    frameImage->SetRaycastTarget(false);
    panel->Skillsbackground = &frame->gameObject();

    // The top ornament is a line just above its height, along the backdrop's top edge.
    panel->MoveableTop = &battleui::Picture(o, "MoveableTop", "Panel/plain", {kGridWidth * 0.5f, 6.0f},
                                            {0.0f, kTopOrnamentOneRow}, kOrnament)
                              ->rectTransform();
    // A pivot below the line lifts it by 1.2 * 6 = 7.2 above its set height: 6.3 puts its lower
    // edge at 13.5, just over the backdrop's top at 13.
    panel->MoveableTop->SetPivot({0.5f, -1.2f});
    panel->Bottom = &battleui::Picture(o, "Bottom", "Panel/plain", {kGridWidth * 0.5f, 6.0f},
                                       {0.0f, kBottomOrnament}, kOrnament)
                         ->gameObject();
    panel->Decor =
        &battleui::Picture(o, "Decor", "Shape/Diamond", {24.0f, 24.0f}, {0.0f, kBottomOrnament}, kOrnament)
             ->gameObject();

    // The bottom-left pivot keeps the lowest row in place while the fitter adds height, so new
    // rows extend upwards; the shift by half the width centres four columns.
    engine::RectTransform* grid =
        battleui::Rect(o, "Grid", {kGridWidth, SkillDisplayItem::kSize.y}, {-kGridWidth / 2.0f, kGridBottom},
                       battleui::kCenter, battleui::kBottomLeft);
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(SkillDisplayItem::kSize);
    layout->SetSpacing(kSpacing);
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(kColumns);
    auto* fitter = grid->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    panel->Grid = &grid->gameObject();
    panel->gridLayout = layout;
    return panel;
}

engine::RectTransform& BattleSkillDisplayUI::Panel() const {
    return engine::RectTransform::Require(gameObject());
}

void BattleSkillDisplayUI::Awake() {
    if (!Grid) return;
    // The rectangle's own height: its transform is brought up to date only at the next layout.
    yUpPosition = engine::RectTransform::Require(*Grid).anchoredPosition().y;
    yDownPosition = yUpPosition - kMoveDown;
    MoveableTop->gameObject().SetActive(false);
    Skillsbackground->SetActive(false);
    background->gameObject().SetActive(false);
    Bottom->SetActive(false);
    Decor->SetActive(false);
    // UpdateUI puts the panel back here when it returns from a shrunken layout.
    startPos = Panel().anchoredPosition();
}

void BattleSkillDisplayUI::UpdateUI(const std::vector<Skill*>& skills) {
    background->gameObject().SetActive(true);
    int n = 0;
    for (Skill* skill : skills) {
        if (!skill || skill->HideInBattleUI()) continue;
        // Counted before the test for an existing card, because the layout depends on all shown
        // skills: a second call with the same six must still arrive at 6.
        ++n;
        if (skillIDsInGrid.contains(skill->ID)) continue;
        SkillDisplayItem* item = SkillDisplayItem::Create(*Grid);
        skillIDsInGrid[skill->ID] = item;
        item->Init(*skill);
    }

    engine::RectTransform& panel = Panel();
    auto showOrnaments = [&] {
        MoveableTop->gameObject().SetActive(true);
        Bottom->SetActive(true);
        Decor->SetActive(true);
    };
    auto setTop = [&](float y) {
        const engine::Vec3 p = MoveableTop->transform().localPosition();
        MoveableTop->transform().SetLocalPosition({p.x, y, 0.0f});
    };
    // Used from nine skills on: raises the backdrop by one more row, from 41 to 129, and shrinks
    // the whole panel. showOrnaments turns the top ornament on, so it is switched off afterwards.
    auto scaled = [&](float scale, float y) {
        showOrnaments();
        background->SetOffsetMax({background->offsetMax().x, 129.0f});
        setTop(179.65f);
        MoveableTop->gameObject().SetActive(false);
        panel.transform().SetLocalScale({scale, scale, 1.0f});
        panel.SetAnchoredPosition({panel.anchoredPosition().x, y});
    };
    bool resetRule = false;
    // The layout goes by the number shown. Six skills fill two rows, so the backdrop's top goes to
    // 60 + 41 = 101 and the line to 94.3 + 7.2 = 101.5. Seventeen skills get scale 0.7, height
    // 184.4 and five columns.
    if (n == 0) {
        resetRule = true;
    } else if (n <= 4) {
        showOrnaments();
        resetRule = true;
    } else if (n <= 8) {
        showOrnaments();
        background->SetOffsetMax({background->offsetMax().x, 41.0f});
        setTop(94.3f);
        resetRule = true;
    } else if (n <= 12) {
        scaled(0.9f, 215.0f);
        gridLayout->SetConstraintCount(4);
    } else if (n <= 16) {
        scaled(0.75f, 186.7f);
        FiveColumnLayout();
    } else if (n <= 20) {
        scaled(0.7f, 184.4f);
        FiveColumnLayout();
    } else {
        scaled(0.66f, 162.0f);
        FiveColumnLayout();
    }
    if (resetRule && panel.transform().localScale().x < 0.8f) {
        panel.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        panel.SetAnchoredPosition(startPos);
        gridLayout->SetConstraintCount(4);
        // Back over the four columns too (the five-column shift would leave them off centre).
        engine::RectTransform& grid = engine::RectTransform::Require(*Grid);
        grid.SetAnchoredPosition({-kGridWidth / 2.0f, grid.anchoredPosition().y});
    }
}

// The position is computed from constants, not from the current one, so repeated calls do not
// shift the grid further. A shift is needed because the fifth column extends the grid to the right
// of its left-hand pivot.
void BattleSkillDisplayUI::FiveColumnLayout() {
    gridLayout->SetConstraintCount(5);
    engine::RectTransform& grid = engine::RectTransform::Require(*Grid);
    grid.SetAnchoredPosition({kFiveColumnGridX - kGridWidth / 2.0f, grid.anchoredPosition().y});
    MoveableTop->SetSizeDelta({kFiveColumnTopWidth, MoveableTop->sizeDelta().y});
}

void BattleSkillDisplayUI::UpdateTextCountAll() {
    for (auto& [id, item] : skillIDsInGrid) {
        // Skills without the counter flag keep the label Init gave them.
        if (item && item->skill && item->skill->UseSkillDisplayTextCounter) item->SetSkillCountLabel();
    }
}

void BattleSkillDisplayUI::MoveDown() {
    engine::RectTransform& grid = engine::RectTransform::Require(*Grid);
    // Only the height changes; the horizontal position belongs to the column layout.
    grid.SetAnchoredPosition({grid.anchoredPosition().x, yDownPosition});
    Skillsbackground->SetActive(false);
}

void BattleSkillDisplayUI::MoveUp() {
    engine::RectTransform& grid = engine::RectTransform::Require(*Grid);
    // Sets the recorded height instead of adding to the current one, so a second call in a row
    // changes nothing.
    grid.SetAnchoredPosition({grid.anchoredPosition().x, yUpPosition});
    Skillsbackground->SetActive(true);
}

void BattleSkillDisplayUI::Hide() {
    // Turns off the whole object, which UpdateUI does not turn on again.
    gameObject().SetActive(false);
}

}  // namespace game
