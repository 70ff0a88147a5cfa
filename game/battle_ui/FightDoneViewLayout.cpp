// The fight-done view's template, built for the 1280x720 screen: a victory or defeat banner, the
// rewards on the left with the ways out below them, the hero's level and the next levels'
// unlocks on the right, and the panels that open over everything.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/views/AdButton.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {

using engine::Vec2;
using UiStyle::ButtonKind;

// Both cards share this size. Centred at x -310 and 310, they span -590 to -30 and 30 to 590,
// which leaves a 60 wide gap in the middle. LayOutRow also takes the width as the limit for its
// row of buttons, and the show-more button is placed from the height, so a change here moves more
// than the cards.
constexpr Vec2 kCardSize{560.0f, 330.0f};
constexpr Vec2 kRewardsCard{-310.0f, 60.0f};
constexpr Vec2 kHeroCard{310.0f, 60.0f};
// The tile side also sets the spacing in TileRow. Four preview tiles take 4 * 72 + 3 * 12.96 =
// 326.88 of the 460 given to their row, and four drawer tiles take 254.24 of 330.
constexpr float kPreviewTile = 72.0f;
constexpr float kDrawerTile = 56.0f;
constexpr int kPreviewWidgets = 4;
// Four is what fits the level-up panel: the widgets step down by 82 from y 115, so the last is
// centred at -131 and ends at -166, just above the close button's top at -182.
constexpr int kDetailWidgets = 4;
// Where the fold-out rests, hidden behind the hero card; it opens kMoreLevelsShownY below.
constexpr Vec2 kDrawerRest{310.0f, 110.0f};
// Slightly narrower than the hero card and lined up with its top edge: at rest it covers y -5 to
// 225 and x 40 to 580, all within the card, so nothing sticks out while it is folded away.
constexpr Vec2 kDrawerSize{540.0f, 230.0f};
// Above the views.
constexpr int kArrowSortingOrder = 110;
// The row of ways out under the rewards card.
constexpr float kRowY = -160.0f;
// Centred on kRowY, the row covers y -188 to -132. That fits between the cards' bottom edge at
// -105 and the big button's top at -202; a taller button has only 14 to spare below.
constexpr float kRowButtonHeight = 56.0f;
constexpr float kRowButtonMinWidth = 100.0f;
// The label's inset on both sides (24) and a little air.
constexpr float kRowButtonPadding = 30.0f;
// Counted three times, between four buttons, and kept at full size when LayOutRow shrinks the
// buttons.
constexpr float kRowGap = 8.0f;

constexpr engine::Color kGold = Colors::GOLDUICOLOR.ToColor();
constexpr engine::Color kRuby = Colors::RUBYUICOLOR.ToColor();
constexpr engine::Color kXP = Colors::XPCOLORRGB.ToColor();
constexpr engine::Color kDefeatRed{0.86f, 0.2f, 0.18f, 1.0f};
constexpr engine::Color kMuted{0.75f, 0.74f, 0.78f, 1.0f};
constexpr engine::Color kBonus{1.0f, 0.74f, 0.46f, 1.0f};
constexpr engine::Color kAdvertColor{0.86f, 0.52f, 0.1f, 1.0f};

// Looks the key up at the moment of the call and returns the text by value. Where a caller passes
// it straight on as a string_view, the temporary lives only until that full expression ends.
std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

engine::GameObject& Holder(engine::GameObject& parent, std::string name, Vec2 size, Vec2 position) {
    return UiStyle::Rect(parent, std::move(name), size, position)->gameObject();
}

// A label of fixed size on a single line, built on UiStyle::Body. Callers that need wrapping or
// another vertical alignment change it afterwards, as CountRow does for its bonus line.
engine::Label* Text(engine::GameObject& parent, std::string name, std::string_view text, Vec2 size, Vec2 position,
                    float fontSize, engine::Color color, engine::Label::AlignH align = engine::Label::AlignH::Center,
                    bool bold = false) {
    engine::Label* label = UiStyle::Body(parent, std::move(name), text, size, position);
    // Auto sizing has to be off for the font size given next to hold whatever the length of the
    // text.
    label->SetAutoSizing(false);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetBold(bold);
    label->SetWordWrapping(false);
    label->SetAlignment(align, engine::Label::AlignV::Middle);
    return label;
}

// A soft coloured glow, for banners and the retry button.
engine::Image* Glow(engine::GameObject& parent, std::string name, Vec2 size, Vec2 position, engine::Color color) {
    engine::Image* glow = UiStyle::Icon(parent, std::move(name), "Shape/GradientRadial", size, position);
    // With the aspect kept, the gradient could not stretch into wide shapes such as the banners'
    // 760 by 190.
    glow->SetPreserveAspect(false);
    glow->SetColor(color);
    return glow;
}

// The key is handed to KeyCap and nothing else here; what the button does is attached by the
// caller through onClick.
engine::Button* Button(engine::GameObject& parent, std::string name, std::string_view text, Vec2 size,
                       Vec2 position, ButtonKind kind, std::string_view key) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), text, size, position, kind);
    battleui::KeyCap(*button, key);
    return button;
}

// A full-screen cover that dims and takes the pointer; a little larger than the screen, so
// sliding its panel in never shows an edge.
engine::GameObject& Cover(engine::GameObject& parent, std::string name) {
    // The dim is the cover's first child and callers add their panel to the cover afterwards, so
    // the panel draws over the dim and both appear or vanish with the one object returned.
    engine::RectTransform* cover = UiStyle::Fill(parent, std::move(name));
    auto* dim = UiStyle::Fill(cover->gameObject(), "Dim");
    // Adds 200 on each side: over a 1280x720 parent the dim measures 1680x1120.
    dim->StretchToParent({-200.0f, -200.0f}, {200.0f, 200.0f});
    dim->gameObject().AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    cover->gameObject().SetActive(false);
    return cover->gameObject();
}

// One counted row: icon, name, the amount still to count and its bonus line.
struct Row {
    engine::GameObject* root = nullptr;
    engine::Label* amount = nullptr;
    // Stays null for a row made with a bonus height of zero, as the rubies row is.
    engine::Label* bonus = nullptr;
    FightDoneBurst* burst = nullptr;
};

// The y given is the row's centre within the card. The row is 58 high, and a positive bonusHeight
// adds a text area of that height beneath it; the caller must leave room for both when placing the
// next row.
Row CountRow(engine::GameObject& card, std::string name, std::string_view icon, std::string_view title,
             engine::Color color, float y, float bonusHeight) {
    Row row;
    row.root = &Holder(card, std::move(name), {520.0f, 58.0f}, {0.0f, y});
    auto* band = UiStyle::Fill(*row.root, "Band")->gameObject().AddComponent<engine::Image>();
    band->SetSprite("Panel/plain");
    // The band is the row's own colour at 35 percent brightness, so the amount, drawn in the full
    // colour, stands out against it.
    band->SetColor({color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 0.55f});
    band->SetRaycastTarget(false);
    UiStyle::Icon(*row.root, "Icon", icon, {50.0f, 50.0f}, {-218.0f, 0.0f});
    Text(*row.root, "Title", title, {220.0f, 50.0f}, {-60.0f, 0.0f}, UiStyle::kBodySize - 4.0f, UiStyle::kTextColor,
         engine::Label::AlignH::Left);
    // Right aligned in a box that ends at x 240, so the number grows to the left as it counts up
    // and its last digit stays put.
    row.amount = Text(*row.root, "Amount", "0", {200.0f, 56.0f}, {140.0f, 0.0f}, 40.0f, color,
                      engine::Label::AlignH::Right, true);
    if (bonusHeight > 0.0f) {
        // The bonus line is a child of the card, not of the row, so hiding or showing the row
        // leaves it alone; it starts out empty instead. Its name is read back from the object
        // because the parameter was already moved from. The 32 is half the row's height plus a gap
        // of 3: for gold, 96 - 32 - 11 puts its centre at 53.
        row.bonus = Text(card, std::string(row.root->name()) + "Bonus", "", {480.0f, bonusHeight},
                         {20.0f, y - 32.0f - bonusHeight / 2.0f}, UiStyle::kSmallSize - 6.0f, kBonus,
                         engine::Label::AlignH::Right);
        row.bonus->SetWordWrapping(true);
        // Aligned to the top so that a short text stays close under its row and further lines grow
        // downwards.
        row.bonus->SetAlignment(engine::Label::AlignH::Right, engine::Label::AlignV::Top);
    }
    // Centred on the row's icon and a child of the row, so the row must be active before the burst
    // can be seen.
    row.burst = FightDoneBurst::Create(*row.root, "FX", {-218.0f, 0.0f}, "Shape/Star", color);
    // Each row shows when the count reaches it.
    row.root->SetActive(false);
    return row;
}

// A row of tiles, centred whatever number shows.
std::vector<UnlockAtLevelUI*> TileRow(engine::GameObject& parent, std::string name, Vec2 position, float tile,
                                      int count, engine::TextAnchor alignment, float width) {
    // The width is fixed by the caller and does not follow the number of tiles; the alignment
    // decides where a partly filled row sits within it.
    engine::GameObject& row = Holder(parent, std::move(name), {width, tile}, position);
    auto* layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(tile * 0.18f);
    // With child control off, the layout group only positions the tiles and they keep the size
    // they were created with.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(alignment);
    std::vector<UnlockAtLevelUI*> widgets;
    for (int i = 0; i < count; ++i) {
        // No position is passed because the layout group sets it.
        UnlockAtLevelUI* widget = UnlockAtLevelUI::Create(row, "Unlock" + std::to_string(i), {}, tile);
        widget->gameObject().SetActive(false);
        widgets.push_back(widget);
    }
    return widgets;
}

// Builds both outcome banners on the same spot, each hidden under its own holder, so showing both
// would lay one over the other. The purse beside them is left active.
void BuildBanner(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& victory = Holder(root, "VictoryObjects", {900.0f, 120.0f}, {0.0f, 292.0f});
    // Added before the icons and the title so that it draws behind them.
    Glow(victory, "Glow", {760.0f, 190.0f}, {}, {kGold.r, kGold.g, kGold.b, 0.35f});
    UiStyle::Icon(victory, "StarLeft", "Icon/star", {64.0f, 64.0f}, {-230.0f, 0.0f});
    UiStyle::Icon(victory, "StarRight", "Icon/star", {64.0f, 64.0f}, {230.0f, 0.0f});
    UiStyle::Icon(victory, "Crown", "Icon/crown", {52.0f, 52.0f}, {0.0f, 48.0f});
    Text(victory, "Title", T("AfterFight.Victory"), {400.0f, 80.0f}, {0.0f, -6.0f}, 62.0f, kGold,
         engine::Label::AlignH::Center, true);
    victory.SetActive(false);
    view.victoryObjects = &victory;

    engine::GameObject& defeat = Holder(root, "DefeatObjects", {900.0f, 120.0f}, {0.0f, 292.0f});
    Glow(defeat, "Glow", {760.0f, 190.0f}, {}, {kDefeatRed.r, kDefeatRed.g, kDefeatRed.b, 0.3f});
    UiStyle::Icon(defeat, "SkullLeft", "Icon/skull", {58.0f, 58.0f}, {-210.0f, 0.0f});
    UiStyle::Icon(defeat, "SkullRight", "Icon/skull", {58.0f, 58.0f}, {210.0f, 0.0f});
    Text(defeat, "Title", T("AfterFight.Defeat"), {360.0f, 80.0f}, {0.0f, -6.0f}, 62.0f, kDefeatRed,
         engine::Label::AlignH::Center, true);
    defeat.SetActive(false);
    view.defeatObjects = &defeat;

    // The profile's purses, top right.
    engine::GameObject& purse = UiStyle::Panel(root, "Purse", {210.0f, 92.0f}, {520.0f, 300.0f})->gameObject();
    UiStyle::Icon(purse, "GoldIcon", "Icon/coin", {34.0f, 34.0f}, {-75.0f, 20.0f});
    view.CurrentGoldParty = Text(purse, "CurrentGoldParty", "0", {140.0f, 36.0f}, {20.0f, 20.0f}, 26.0f, kGold,
                                 engine::Label::AlignH::Right, true);
    UiStyle::Icon(purse, "RubyIcon", "Icon/ruby", {34.0f, 34.0f}, {-75.0f, -20.0f});
    view.CurrentDimaondsParty = Text(purse, "CurrentDimaondsParty", "0", {140.0f, 36.0f}, {20.0f, -20.0f}, 26.0f,
                                     kRuby, engine::Label::AlignH::Right, true);
}

// The fought level's name, top left; the plate and its shadow show and hide together.
engine::Label* BuildLocation(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& plate = Holder(root, "LocationPlate", {300.0f, 58.0f}, {-470.0f, 300.0f});
    engine::GameObject& place = UiStyle::Panel(plate, "Location", {300.0f, 58.0f})->gameObject();
    UiStyle::Icon(place, "Flag", "Icon/scroll", {34.0f, 34.0f}, {-122.0f, 0.0f});
    view.locationPlate = &plate;
    // Returned instead of being stored through the view like the other parts:
    // FightDoneView::Create, a member function, puts it into locationLabel_.
    return Text(place, "LocationName", "", {240.0f, 44.0f}, {20.0f, 0.0f}, UiStyle::kSmallSize, UiStyle::kTextColor,
                engine::Label::AlignH::Left, true);
}

// Lays out the three counted rows and hands each row's parts over to the view's fields, since the
// Row structs themselves are gone when this returns. The rows and the card counter start hidden;
// the card and its header do not.
void BuildRewards(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& card = UiStyle::Panel(root, "RewardsCard", kCardSize, kRewardsCard)->gameObject();
    Text(card, "Header", T("AfterFight.Rewards"), {300.0f, 40.0f}, {-110.0f, 138.0f}, UiStyle::kSmallSize + 2.0f,
         UiStyle::kTitleColor, engine::Label::AlignH::Left, true);

    Row gold = CountRow(card, "GoldFromBattle", "Icon/coin", T("AfterFight.Gold"), kGold, 96.0f, 22.0f);
    view.GoldFromBattle = gold.root;
    view.GoldFromBattleLabel = gold.amount;
    view.goldBonus = gold.bonus;
    view.goldFX = gold.burst;

    // A bonus height of zero makes no bonus label, so there is none to pass on to the view.
    Row rubies = CountRow(card, "RubiesFromBattle", "Icon/ruby", T("AfterFight.Rubies"), kRuby, 14.0f, 0.0f);
    view.RubiesFromBattle = rubies.root;
    view.RubiesFromBattleLabel = rubies.amount;
    view.rubyFX = rubies.burst;

    // The bonus area is three times as tall as gold's, for text that wraps over several lines. It
    // runs from y -86 to -152, close to the card's bottom edge at -165, so the row cannot move
    // down much.
    Row xp = CountRow(card, "XPFromBattle", "Icon/lightning", T("AfterFight.Experience"), kXP, -54.0f, 66.0f);
    view.XPFromBattle = xp.root;
    view.XPFromBattleLabel = xp.amount;
    view.XpBonus = xp.bonus;
    view.rageFX = xp.burst;
    // The rage tutorial's bubble sits in the card under the experience row, clear of the rows even
    // at the top of its bob; its arrow stands at its left and points up at the row's icon.
    view.RagetToXpTutorialPoint =
        &Holder(card, "RageToXpTutorialPoint", {10.0f, 10.0f}, FightDoneView::kRageTipPoint).transform();

    // Shares the header's line, in the card's top right corner; icon and number hide together
    // through the holder.
    engine::GameObject& cards = Holder(card, "Cards", {120.0f, 44.0f}, {200.0f, 138.0f});
    UiStyle::Icon(cards, "Icon", "Icon/card", {40.0f, 40.0f}, {-30.0f, 0.0f});
    view.CardsLabel = Text(cards, "CardsLabel", "", {70.0f, 40.0f}, {28.0f, 0.0f}, UiStyle::kSmallSize,
                           Colors::CARDENEMYCOLOR, engine::Label::AlignH::Left, true);
    cards.SetActive(false);
    view.Cards = &cards;
}

void BuildHero(FightDoneView& view, engine::GameObject& root) {
    // Drawn first: the fold-out of the next levels rests behind the hero card.
    // It rests at its slot's origin; the holder moves, so the panel's shadow moves with it.
    engine::GameObject& slot = Holder(root, "MoreLevelsSlot", kDrawerSize, kDrawerRest);
    // Two objects on purpose: the slot fixes the resting place, and the holder inside it starts at
    // zero, so its local position is simply how far it has been moved.
    engine::GameObject& holder = Holder(slot, "MoreLevels", kDrawerSize, {});
    engine::GameObject& drawer = UiStyle::Panel(holder, "Panel", kDrawerSize)->gameObject();
    // Pointers to the view's own fields, so that one loop can fill all three levels. The two
    // arrays must list the levels in the same order, or a header would stand beside another
    // level's tiles.
    engine::Label** headers[] = {&view.UnlockUIHeaderNext1, &view.UnlockUIHeaderNext2, &view.UnlockUIHeaderNext3};
    std::vector<UnlockAtLevelUI*>* rows[] = {&view.levelUnlockNext1, &view.levelUnlockNext2, &view.levelUnlockNext3};
    for (int i = 0; i < 3; ++i) {
        // Gives 72, 0 and -72, the nearest level at the top.
        const float y = 72.0f - 72.0f * static_cast<float>(i);
        *headers[i] = Text(drawer, "UnlockUIHeaderNext" + std::to_string(i + 1), "", {150.0f, 40.0f}, {-180.0f, y},
                           UiStyle::kSmallSize, UiStyle::kTitleColor, engine::Label::AlignH::Left, true);
        *rows[i] = TileRow(drawer, "LevelUnlockNext" + std::to_string(i + 1), {70.0f, y}, kDrawerTile,
                           kPreviewWidgets, engine::TextAnchor::MiddleLeft, 330.0f);
    }
    holder.SetActive(false);
    view.MoreLevels = &holder;

    engine::GameObject& card = UiStyle::Panel(root, "HeroCard", kCardSize, kHeroCard)->gameObject();
    Text(card, "Header", T("AfterFight.HeroLevel"), {300.0f, 40.0f}, {-110.0f, 138.0f}, UiStyle::kSmallSize + 2.0f,
         UiStyle::kTitleColor, engine::Label::AlignH::Left, true);

    // Level now, the bar, the level next.
    engine::Image* now = UiStyle::Icon(card, "CurrentLevelBadge", "Shape/Circle", {78.0f, 78.0f}, {-222.0f, 80.0f});
    now->SetColor(kXP);
    // A child of the badge and of the same size, so the number stays centred if the badge moves or
    // scales.
    view.CurrentLevel = Text(now->gameObject(), "CurrentLevel", "1", {78.0f, 78.0f}, {}, 38.0f,
                             engine::Color::White(), engine::Label::AlignH::Center, true);
    engine::Image* next = UiStyle::Icon(card, "NextLevelBadge", "Shape/Circle", {58.0f, 58.0f}, {228.0f, 80.0f});
    next->SetColor({0.3f, 0.25f, 0.38f, 1.0f});
    view.NextLevel = Text(next->gameObject(), "NextLevel", "2", {58.0f, 58.0f}, {}, 28.0f, kMuted,
                          engine::Label::AlignH::Center, true);
    // The bar runs from x -173 to 177, between the left badge's edge at -183 and the right one's
    // at 199; a wider bar would run into the badges.
    view.XPSlider = FightDoneXpBar::Create(card, {350.0f, 36.0f}, {2.0f, 80.0f});
    // Centred on the current level's badge and created after it, so the sparks draw over it. Count
    // and reach are given here, while the reward rows use the defaults.
    view.particleEffect = FightDoneBurst::Create(card, "LevelUpFX", {-222.0f, 80.0f}, "Shape/Star", kGold, 14, 120.0f);

    // What the next level brings.
    view.UnlockUIHeader = Text(card, "UnlockUIHeader", "", {400.0f, 36.0f}, {0.0f, 28.0f}, UiStyle::kSmallSize,
                               UiStyle::kTitleColor, engine::Label::AlignH::Center, true);
    view.levelUnlock = TileRow(card, "LevelUnlock", {0.0f, -28.0f}, kPreviewTile, kPreviewWidgets,
                               engine::TextAnchor::MiddleCenter, 460.0f);

    engine::Image* description = UiStyle::Icon(card, "DescriptionBackground", "Panel/light", {520.0f, 56.0f},
                                               {0.0f, -98.0f});
    // The image serves as a background here and has to fill the whole 520 by 56 instead of keeping
    // its sprite's proportions.
    description->SetPreserveAspect(false);
    // Built with Body and not Text, because Text switches auto sizing off and the size range set
    // below depends on it: a long description shrinks by up to 8 before it runs out of room.
    view.descriptionLabel = UiStyle::Body(description->gameObject(), "DescriptionLabel", "", {500.0f, 54.0f});
    view.descriptionLabel->SetFontSizeMax(UiStyle::kSmallSize);
    view.descriptionLabel->SetFontSizeMin(UiStyle::kSmallSize - 8.0f);
    view.descriptionLabel->SetColor({0.16f, 0.12f, 0.08f, 1.0f});
    description->gameObject().SetActive(false);
    view.descriptionBackground = &description->gameObject();

    // Centred on the hero card's bottom edge, at y 60 - 165 = -105, so half of it overlaps the
    // card. It is a child of the root and added after the card, which keeps it drawn on top.
    engine::Button* more = UiStyle::IconButton(root, "ShowMoreLevelsButton", "Icon/arrowdown", {110.0f, 46.0f},
                                               {kHeroCard.x, kHeroCard.y - kCardSize.y / 2.0f}, ButtonKind::Neutral);
    // Left of the button, level with its middle: the button turns upside down when the levels
    // are out, and the cap stays where it was.
    battleui::KeyCap(more->gameObject(), "L", {-76.0f, 0.0f});
    more->gameObject().SetActive(false);
    view.ShowMoreLevelsButton = more;
}

// The ways out under the rewards: each button as wide as its label at the full button size, so
// none is squeezed smaller than the others; a row too long for the card shares out its width.
void LayOutRow(engine::Button* const (&row)[4], float centreX) {
    // Works in two passes: the widths are measured and summed first, because both the scale and
    // the left edge depend on the total, and only then are the buttons placed from left to right.
    float widths[4] = {};
    float total = kRowGap * 3.0f;
    for (int i = 0; i < 4; ++i) {
        const engine::Label* label = UiStyle::ButtonLabel(*row[i]);
        // A button without a label counts as having no text and gets the minimum width.
        const float text = label ? label->PreferredWidth() : 0.0f;
        // A label 90 wide gives a button of 120; one of 60 would give 90 and is raised to the
        // minimum of 100.
        widths[i] = std::max(kRowButtonMinWidth, text + kRowButtonPadding);
        total += widths[i];
    }
    // Only the buttons shrink, not the gaps, so the gaps are taken out of both sides of the
    // division. Widths of 150, 180, 160 and 170 make 684 with gaps; the scale is 536 / 660, about
    // 0.81, and the scaled buttons plus 24 of gaps come to exactly 560. Scaled this way, a button
    // may end up narrower than the minimum.
    const float scale = total > kCardSize.x ? (kCardSize.x - kRowGap * 3.0f) / (total - kRowGap * 3.0f) : 1.0f;
    // Four buttons of minimum width total 424, so around x -310 the row starts at -522. A total
    // above the card's width is capped, which starts the row at the card's left edge, -590.
    float left = centreX - std::min(total, kCardSize.x) / 2.0f;
    for (int i = 0; i < 4; ++i) {
        const float width = widths[i] * scale;
        auto* rect = row[i]->GetComponent<engine::RectTransform>();
        rect->SetSizeDelta({width, kRowButtonHeight});
        // The rect is positioned by its centre, hence the half width added to the running left
        // edge.
        rect->SetAnchoredPosition({left + width / 2.0f, kRowY});
        left += width + kRowGap;
    }
}

// Must run after BuildHero, which sets the ShowMoreLevelsButton that gets its listener at the end.
// Every button made here starts out of sight, and the view receives the game objects to switch on
// as needed.
void BuildButtons(FightDoneView& view, engine::GameObject& root) {
    const float x = kRewardsCard.x;
    // The double-reward offer bobs at the bottom, under the big button.
    engine::Button* ad = Button(root, "AdButton", T("AfterFight.DoubleReward"), {470.0f, 62.0f}, {x, -318.0f},
                                ButtonKind::Accept, "A");
    // Replaces the colour that came with the Accept kind, which sets the offer apart from the
    // other buttons.
    ad->targetGraphic()->SetColor(kAdvertColor);
    ad->gameObject().SetActive(false);
    view.adButton = &ad->gameObject();
    view.adBob = ad->gameObject().AddComponent<AdButton>();

    // One big button: faster while counting, then retry or onwards. The retry glows behind.
    engine::GameObject& retrySpot = Holder(root, "RetryButton", {360.0f, 80.0f}, {x, -242.0f});
    // Made before the button so that it glows from behind, and kept in its own field so that it
    // can be switched without the button.
    view.retryFx = &Glow(retrySpot, "RetryFx", {460.0f, 150.0f}, {}, {1.0f, 0.55f, 0.3f, 0.45f})->gameObject();
    engine::Button* retry = Button(retrySpot, "Button", T("AfterFight.Retry"), {360.0f, 80.0f}, {}, ButtonKind::Decline, "R");
    // The retry spot, this button and the speed-up button share one place and size, so showing
    // more than one would stack them.
    engine::Button* world = Button(root, "ToWorldButton", T("AfterFight.ToWorld"), {360.0f, 80.0f}, {x, -242.0f},
                                   ButtonKind::Accept, "W");
    engine::Button* speed = Button(root, "SpeedUpButton", T("AfterFight.SpeedUp"), {360.0f, 80.0f}, {x, -242.0f},
                                   ButtonKind::Neutral, "Space");

    // The three arrays run in parallel, and the fixed indices below, both for the view's fields
    // and for the listeners, rely on the same order. Reordering one means changing them all.
    const char* names[] = {"ToMapButton", "ShopButton", "InventoryButton", "SettingsButton"};
    const char* keys[] = {"AfterFight.Map", "AfterFight.Shop", "AfterFight.Inventory", "AfterFight.Settings"};
    const char* caps[] = {"M", "B", "I", "S"};
    engine::Button* row[4] = {};
    for (int i = 0; i < 4; ++i) {
        // The width and x given here do not last: LayOutRow replaces them once all four labels
        // have their text to measure.
        row[i] = Button(root, names[i], T(keys[i]), {kRowButtonHeight, kRowButtonHeight}, {x, kRowY},
                        ButtonKind::Neutral, caps[i]);
    }
    LayOutRow(row, x);

    retrySpot.SetActive(false);
    // The retry button itself stays active inside its hidden spot, so showing the spot is enough
    // to bring it up.
    for (engine::Button* button : {world, speed, row[0], row[1], row[2], row[3]}) button->gameObject().SetActive(false);
    // The view gets the holder, not the button, so that hiding it takes the glow along.
    view.retryButton = &retrySpot;
    view.toWorldButton2 = &world->gameObject();
    view.speedUpButton = &speed->gameObject();
    view.toMapButton = &row[0]->gameObject();
    view.shopButton = &row[1]->gameObject();
    view.inventoryButton = &row[2]->gameObject();
    view.settingsButton = &row[3]->gameObject();

    // The buttons live inside the view, so they may hold it directly.
    FightDoneView* v = &view;
    ad->onClick.AddListener([v] { v->OnPressDoubleReward(); });
    retry->onClick.AddListener([v] { v->PressRetry(); });
    world->onClick.AddListener([v] { v->PressToWorld(); });
    speed->onClick.AddListener([v] { v->SpeedUpButton(); });
    // The map button leads to the same handler as the big to-world button, so a change to
    // PressToWorld affects both.
    row[0]->onClick.AddListener([v] { v->PressToWorld(); });
    row[1]->onClick.AddListener([v] { v->PressStore(); });
    row[2]->onClick.AddListener([v] { v->PressInventory(); });
    row[3]->onClick.AddListener([v] { v->PressSettings(); });
    view.ShowMoreLevelsButton->onClick.AddListener([v] { v->OnPressShowMoreLevels(); });
}

void BuildAdPanel(FightDoneView& view, engine::GameObject& root) {
    // Slides in from the right edge to rest under the hero card.
    engine::GameObject& slot = Holder(root, "FromAdSlot", {10.0f, 10.0f}, {kHeroCard.x - FightDoneView::kFromAdShownX, -160.0f});
    // The slot stands kFromAdShownX to the left of the hero card's centre, so a local x of
    // kFromAdShownX brings this holder exactly under the card, at x 310.
    engine::GameObject& holder = Holder(slot, "FromAd", {500.0f, 92.0f}, {});
    engine::GameObject& panel = UiStyle::Panel(holder, "Panel", {500.0f, 92.0f})->gameObject();
    Text(panel, "Title", T("AfterFight.AdBonus"), {200.0f, 30.0f}, {-140.0f, 26.0f}, UiStyle::kSmallSize - 2.0f,
         UiStyle::kTitleColor, engine::Label::AlignH::Left, true);
    // One entry per currency, each with the address of the view's label field to fill; x is the
    // middle of its column, and the columns are 160 apart.
    const struct {
        const char* icon;
        engine::Label** label;
        engine::Color color;
        float x;
    } parts[] = {{"Icon/coin", &view.goldFromAdLabel, kGold, -170.0f},
                 {"Icon/ruby", &view.rubiesFromAdLabel, kRuby, -10.0f},
                 {"Icon/lightning", &view.xpFromAdLabel, kXP, 150.0f}};
    for (const auto& part : parts) {
        // Dropping the first five characters removes "Icon/", so "Icon/coin" names the objects
        // "coin" and "coinFromAd". A new entry needs the same prefix, since substr throws on a
        // shorter string.
        UiStyle::Icon(panel, std::string(part.icon).substr(5), part.icon, {34.0f, 34.0f}, {part.x - 45.0f, -14.0f});
        *part.label = Text(panel, std::string(part.icon).substr(5) + "FromAd", "0", {110.0f, 36.0f},
                           {part.x + 20.0f, -14.0f}, 28.0f, part.color, engine::Label::AlignH::Left, true);
    }
    holder.SetActive(false);
    view.fromAd = &holder;
}

// The view gets the cover and the panel separately: the cover switches the whole thing on and off,
// while the panel can move without dragging the dim along.
void BuildLevelUpDetails(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& cover = Cover(root, "LevelUpDetailsParent");
    engine::GameObject& panel = UiStyle::Panel(cover, "LevelUpDetails", {680.0f, 570.0f})->gameObject();
    Glow(panel, "Glow", {560.0f, 160.0f}, {0.0f, 232.0f}, {kGold.r, kGold.g, kGold.b, 0.3f});
    view.LevelUpDetailsHeader = Text(panel, "LevelUpDetailsHeader", "", {500.0f, 64.0f}, {0.0f, 232.0f}, 52.0f,
                                     kGold, engine::Label::AlignH::Center, true);
    Text(panel, "Subtitle", T("AfterFight.NewLevel"), {560.0f, 36.0f}, {0.0f, 186.0f}, UiStyle::kSmallSize,
         kMuted);
    for (int i = 0; i < kDetailWidgets; ++i) {
        UnlockAtLevelUI* widget = UnlockAtLevelUI::Create(panel, "Unlock" + std::to_string(i),
                                                          {0.0f, 115.0f - 82.0f * static_cast<float>(i)}, 70.0f,
                                                          {500.0f, 70.0f});
        widget->gameObject().SetActive(false);
        // Appends, where the tile rows are assigned whole, so a second run on the same view would
        // double the list.
        view.levelUnlockDetails.push_back(widget);
    }
    engine::Button* close = Button(panel, "CloseButton", T("AfterFight.Continue"), {300.0f, 80.0f}, {0.0f, -222.0f},
                                   ButtonKind::Accept, "Space");
    FightDoneView* v = &view;
    close->onClick.AddListener([v] { v->PressCloseLevelUpDetails(); });
    view.LevelUpDetailsParent = &cover;
    view.LevelUpDetails = &panel;
    view.LevelUpDetailsContinue = close;
}

void BuildFirstDeath(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& cover = Cover(root, "FirstDeathText");
    engine::GameObject& panel = UiStyle::Panel(cover, "Panel", {760.0f, 400.0f})->gameObject();
    UiStyle::Icon(panel, "Skull", "Icon/skull", {70.0f, 70.0f}, {0.0f, 140.0f});
    UiStyle::Title(panel, "Title", T("AfterFight.FirstDeathTitle"), {0.0f, 78.0f});
    // Uses Body directly because Text would force the message onto a single line.
    UiStyle::Body(panel, "Text", ExtensionMethods::ToColorString(T("AfterFight.FirstDeath")), {680.0f, 130.0f},
                  {0.0f, -22.0f});
    // Space is the cap on this button, on the other two panels' closing buttons and on the
    // speed-up button, so the cap alone does not tell which of them a key press is meant for.
    engine::Button* ok = Button(panel, "OkButton", T("AfterFight.Continue"), {300.0f, 80.0f}, {0.0f, -142.0f},
                                ButtonKind::Accept, "Space");
    FightDoneView* v = &view;
    ok->onClick.AddListener([v] { v->CloseFirstDeathText(); });
    view.firstDeathText = &cover;
}

// Builds the skill-point popup: the icon with its glow on the left and the amount, empty until the
// view fills it, on the right. The icon name comes from UnlockAtLevelUI, so both places show the
// same picture.
void BuildObsidianPopup(FightDoneView& view, engine::GameObject& root) {
    engine::GameObject& cover = Cover(root, "ObsidianPopup");
    engine::GameObject& panel = UiStyle::Panel(cover, "Panel", {560.0f, 380.0f})->gameObject();
    Glow(panel, "Glow", {300.0f, 300.0f}, {-70.0f, 70.0f}, {0.6f, 0.45f, 0.95f, 0.35f});
    UiStyle::Icon(panel, "Fist", UnlockAtLevelUI::kSkillPointIcon, {130.0f, 130.0f}, {-70.0f, 70.0f});
    view.ObsidianAmount = Text(panel, "ObsidianAmount", "", {140.0f, 80.0f}, {80.0f, 70.0f}, 64.0f,
                               {0.8f, 0.7f, 1.0f, 1.0f}, engine::Label::AlignH::Left, true);
    UiStyle::Title(panel, "Title", T("AfterFight.SkillPointsWon"), {0.0f, -50.0f}, {500.0f, 56.0f});
    engine::Button* ok = Button(panel, "OkButton", T("AfterFight.Continue"), {280.0f, 80.0f}, {0.0f, -130.0f},
                                ButtonKind::Accept, "Space");
    FightDoneView* v = &view;
    ok->onClick.AddListener([v] { v->HideObsidianPopUp(); });
    view.ObsidianPopup = &cover;
}

}  // namespace

// Builds the whole template under one root and returns the view with its fields pointing into it.
// The view's canvas and the arrow's canvas are separate, so two object trees come out of one call.
FightDoneView* FightDoneView::Create(engine::GameObject& manager) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    auto* view = UiStyle::CreateView<FightDoneView>(manager, "FightDoneView", ViewType::FightDone);
    engine::GameObject& root = view->gameObject();
    auto* backdrop = UiStyle::Backdrop(root);
    backdrop->SetColor({0.03f, 0.02f, 0.05f, 0.78f});

    // The order of these calls is the drawing order: the three covers come last so that they lie
    // over the cards and buttons. BuildHero also has to come before BuildButtons, which uses a
    // button it creates.
    BuildBanner(*view, root);
    view->locationLabel_ = BuildLocation(*view, root);
    BuildRewards(*view, root);
    BuildHero(*view, root);
    BuildButtons(*view, root);
    BuildAdPanel(*view, root);
    BuildLevelUpDetails(*view, root);
    BuildFirstDeath(*view, root);
    BuildObsidianPopup(*view, root);

    // The arrow's canvas is its own: everything on the views' canvas is a view.
    engine::Canvas* arrows =
        engine::Canvas::Create("FightDoneArrowCanvas", engine::RenderMode::ScreenSpaceOverlay, kArrowSortingOrder);
    InstructionArrow* tips = InstructionArrow::Create(*arrows, false);
    // Its texts wrap within the cards they point into.
    tips->InstructionText->rectTransform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                                                   FightDoneView::kTipTextWidth);
    // The arrow is not a child of the view's object, so deactivating the view does not by itself
    // hide it.
    view->TutorialArrow = tips;
    return view;
}

}  // namespace game
