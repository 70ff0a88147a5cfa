// The inventory's template, built for the 1280x720 screen: the hero's stats on the left, the hero
// on his rig with the ten slots around him in the middle and the ways to the other screens below
// him, the filters and the item grid on the right; the detail panels, the capes and the list of
// level unlocks open over it.
#include <array>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/gear/EquipmentSlot.h"
#include "game/gear/GearAssets.h"
#include "game/gear/UIItem.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/views/InstructionArrow.h"
#include "game/views/UiStyle.h"
#include "game/world/CapePartialView.h"
#include "game/world/InventoryView.h"
#include "game/world/LevelUpUnlocksPartialView.h"
#include "game/world/XPSlider.h"

namespace game {

namespace {

using engine::Vec2;
using UiStyle::ButtonKind;

// Column centres, measured from the middle of the 1280 wide screen. With the widths used below,
// the stats take -625 to -325, the hero's 350 wide parts -310 to 40 and the 580 wide filter rows
// 50 to 630. Moving one centre by more than the 10 to 15 units between columns makes two of them
// overlap.
constexpr float kLeftX = -475.0f;
constexpr float kMiddleX = -135.0f;
constexpr float kRightX = 340.0f;
constexpr float kGridScale = 0.88f;
// The upper edge of the grid as drawn. The armour filter row is centred at 218 and 44 high, so it
// ends at 196, four units above this.
constexpr float kGridTop = 192.0f;
constexpr float kSlotSide = 80.0f;
constexpr int kArrowSortingOrder = 110;
constexpr engine::Color kMuted{0.74f, 0.74f, 0.8f, 1.0f};
constexpr engine::Color kBadge{0.86f, 0.16f, 0.16f, 1.0f};

// Texts are looked up once, while the view is built, and stored in the labels as plain strings. A
// label made here does not follow a later change of language by itself.
std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Shared by the four main filters and the seven armour ones. The key is translated here, so
// callers pass the key and not the shown text.
engine::Button* FilterButton(engine::GameObject& parent, std::string name, std::string_view key, Vec2 size,
                             Vec2 position, float textSize) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), T(key), size, position, ButtonKind::Neutral);
    engine::Label* label = UiStyle::ButtonLabel(*button);
    // A long translation shrinks to fit its button, from textSize down to 14 at the smallest.
    label->SetFontSizeMax(textSize);
    label->SetFontSizeMin(14.0f);
    // The pressed filter is the one not pressable: it shows dimmed.
    engine::ColorBlock colors = button->colors();
    // This changes a local copy of the button's colours, so nothing shows until SetColors hands
    // the copy back.
    colors.disabled = {0.55f, 0.55f, 0.6f, 1.0f};
    button->SetColors(colors);
    return button;
}

// A round red badge with a count, astride a button's top right corner.
engine::GameObject* Badge(engine::Button& button, std::string name, engine::Label*& count) {
    // Astride the corner, clear of the button's word.
    engine::RectTransform* badge = battleui::Rect(button.gameObject(), std::move(name), {34.0f, 34.0f}, {6.0f, 8.0f},
                                                  battleui::kTopRight);
    battleui::Picture(badge->gameObject(), "Dot", "Shape/Circle", {34.0f, 34.0f}, {}, kBadge);
    // The label goes out through the reference parameter and the badge object through the return
    // value. The view needs both: one to write the number, the other to show or hide the whole
    // badge.
    count = battleui::Text(badge->gameObject(), "Count", {34.0f, 30.0f}, {}, 18.0f, engine::Color::White());
    count->SetBold(true);
    // Hidden from the start, so no empty red dot shows before a count has been set.
    badge->gameObject().SetActive(false);
    return &badge->gameObject();
}

// Fills the left column: seven fixed stat rows, then a header and the rows for item bonuses. Only
// captions get their text here; the value labels and bonus rows are handed to the view to be
// written later.
void BuildStats(InventoryView& view, engine::GameObject& root) {
    engine::GameObject& panel = UiStyle::Panel(root, "Stats", {300.0f, 600.0f}, {kLeftX, -30.0f})->gameObject();
    UiStyle::Title(panel, "StatsHeader", T("Inventory.Stats"), {0.0f, 262.0f}, {280.0f, 44.0f})->SetFontSize(30.0f);
    // Each row carries the address of the view's own label field, so the loop below can create the
    // label and store it in the right place. A new stat needs a field in the view and one line
    // here.
    const struct {
        const char* key;
        const char* icon;
        engine::Label** value;
    } rows[] = {
        {"Inventory.Damage", "Icon/sword", &view.characterStatsDamageValue},
        {"Inventory.CritChance", "Icon/lightning", &view.characterStatsCritChanceValue},
        {"Inventory.CritDamage", "Icon/flame", &view.characterStatsCritDamageValue},
        {"Inventory.MaxHP", "Icon/heart", &view.characterStatsMaxHpValue},
        {"Inventory.Armor", "Icon/shield", &view.characterStatsMaxArmorValue},
        {"Inventory.DodgeMelee", "Icon/star", &view.characterStatsMeleeValue},
        {"Inventory.DodgeRanged", "Icon/bow", &view.characterStatsRangedValue},
    };
    // Rows step down by 38 from 214, so the seventh sits at 214 - 6 * 38 = -14. The bonus header
    // is fixed at -64, and one more stat row at -52 would run into it.
    float y = 214.0f;
    for (const auto& row : rows) {
        UiStyle::Icon(panel, std::string(row.key) + "Icon", row.icon, {26.0f, 26.0f}, {-124.0f, y});
        battleui::Text(panel, std::string(row.key) + "Name", {160.0f, 34.0f}, {-24.0f, y}, 20.0f, kMuted,
                       engine::Label::AlignH::Left)
            ->SetText(T(row.key));
        engine::Label* value = battleui::Text(panel, std::string(row.key) + "Value", {90.0f, 34.0f}, {96.0f, y}, 22.0f,
                                              UiStyle::kTextColor, engine::Label::AlignH::Right);
        value->SetBold(true);
        *row.value = value;
        y -= 38.0f;
    }
    battleui::Text(panel, "ItemBonusesHeader", {270.0f, 30.0f}, {0.0f, -64.0f}, 22.0f, UiStyle::kTitleColor)
        ->SetText(T("Inventory.ItemBonuses"));
    // Row i is centred at -98 - 28 * i. Seven rows end at -98 - 168 - 14 = -280, just inside the
    // panel's lower edge at -300; an eighth would end at -308.
    for (int i = 0; i < InventoryView::kItemBonusRows; ++i) {
        engine::GameObject& row =
            UiStyle::Rect(panel, "ItemBonusRow" + std::to_string(i + 1), {270.0f, 28.0f},
                          {0.0f, -98.0f - 28.0f * static_cast<float>(i)})
                ->gameObject();
        engine::Label* label = battleui::Text(row, "Text", {270.0f, 28.0f}, {}, 18.0f, UiStyle::kTextColor,
                                              engine::Label::AlignH::Left);
        // A bonus has one line of 28 units, so text too long for it is cut off and does not spill
        // onto the next row.
        label->SetOverflow(engine::Label::Overflow::Truncate);
        // Appended from top to bottom, so the order in itemBonuses is the order on screen. The
        // object names count from 1, the list from 0.
        view.itemBonuses.push_back(label);
    }
}

// Builds the middle column from top to bottom: the level bar, the hero between his slots, and the
// four buttons. The badges come last because they are attached to two of those buttons.
void BuildHero(InventoryView& view, engine::GameObject& root) {
    // Level, bar, next level.
    view.currentLevel = battleui::Text(root, "CurrentLevel", {60.0f, 44.0f}, {kMiddleX - 140.0f, 272.0f}, 34.0f,
                                       UiStyle::kTitleColor);
    view.currentLevel->SetBold(true);
    // The bar is 200 wide and the two level labels are 60 wide, centred 140 to either side. That
    // leaves 140 - 30 - 100 = 10 units between the bar and each number.
    view.XPSlider = XPSlider::Create(root, "XPSlider", {200.0f, 28.0f}, {kMiddleX, 272.0f});
    view.nextLevel = battleui::Text(root, "NextLevel", {60.0f, 44.0f}, {kMiddleX + 140.0f, 272.0f}, 28.0f, kMuted);
    battleui::Text(root, "LevelCaption", {200.0f, 24.0f}, {kMiddleX, 300.0f}, 18.0f, kMuted)->SetText(T("Inventory.Level"));

    // One parent for the stage, the hero, the slots and the equip effect. Slot positions below are
    // relative to its centre, so moving this rectangle moves them all together.
    engine::GameObject& render = UiStyle::Rect(root, "RenderEquipment", {350.0f, 480.0f}, {kMiddleX, 10.0f})->gameObject();
    view.RenderEquipment = &render;
    battleui::Picture(render, "Stage", "Shape/GradientRadial", {300.0f, 360.0f}, {0.0f, 0.0f}, {0.35f, 0.32f, 0.5f, 0.5f});
    view.inventoryCharacterViewer = UiCharacterViewer::Create(render, "InventoryCharacterViewer", {250.0f, 330.0f},
                                                              {0.0f, -6.0f});
    // Two columns of five at x -130 and 130. Rows are 90 apart and slots 80 wide, which leaves 10
    // between neighbours; the outer edges at 170 stay inside the parent's half width of 175.
    const struct {
        ItemSlot slot;
        const char* name;
        Vec2 position;
    } slots[] = {
        {ItemSlot::Helmet, "HelmetSlot", {-130.0f, 180.0f}},   {ItemSlot::Chest, "ChestSlot", {-130.0f, 90.0f}},
        {ItemSlot::Gloves, "GlovesSlot", {-130.0f, 0.0f}},     {ItemSlot::Legs, "LegsSlot", {-130.0f, -90.0f}},
        {ItemSlot::Boots, "BootsSlot", {-130.0f, -180.0f}},    {ItemSlot::Weapon, "WeaponSlot", {130.0f, 180.0f}},
        {ItemSlot::Shield, "ShieldSlot", {130.0f, 90.0f}},     {ItemSlot::Ring1, "RingSlot1", {130.0f, 0.0f}},
        {ItemSlot::Ring2, "RingSlot2", {130.0f, -90.0f}},      {ItemSlot::Amulet, "AmuletSlot1", {130.0f, -180.0f}},
    };
    for (const auto& s : slots) {
        EquipmentSlot* control = EquipmentSlot::Create(render, s.name, s.slot, s.position, kSlotSide);
        // The slots join uiitems in the order of the table, helmet first and amulet last.
        // Reordering the table reorders that list too.
        view.uiitems.push_back(control);
        // Create returns the slot control, which sits inside a frame of its own. The parent taken
        // here is that frame, so the fields below reach the slot as a whole. This relies on the
        // control having a parent, as the pointer is not checked.
        engine::GameObject* frame = &control->transform().parent()->gameObject();
        // Only these five frames get a field of their own. The other five slots are reached
        // through uiitems.
        if (s.slot == ItemSlot::Ring1) view.RingSlot1 = frame;
        if (s.slot == ItemSlot::Ring2) view.RingSlot2 = frame;
        if (s.slot == ItemSlot::Amulet) view.AmuletSlot1 = frame;
        if (s.slot == ItemSlot::Shield) view.ShieldSlot = frame;
        if (s.slot == ItemSlot::Helmet) view.HelmetSlot = frame;
    }
    view.equipFx = FightDoneBurst::Create(render, "EquipFx", {}, "Shape/Star", {1.0f, 0.86f, 0.4f, 1.0f}, 10, 70.0f);

    // The ways to the other screens, two by two under the hero.
    engine::GameObject& buttons = UiStyle::Rect(root, "ButtonsMiddle", {350.0f, 130.0f}, {kMiddleX, -283.0f})->gameObject();
    // Each button is 166 by 54, so centres at 87 and 32 from the middle leave gaps of 8 across and
    // 10 down. The upper pair starts at -283 + 32 + 27 = -224, below the lowest slots, which end
    // at 10 - 180 - 40 = -210.
    view.skillTreeButton = UiStyle::TextButton(buttons, "SkillTreeButton", T("Inventory.SkillTree"), {166.0f, 54.0f},
                                               {-87.0f, 32.0f}, ButtonKind::Accept);
    view.cardButton = UiStyle::TextButton(buttons, "CardButton", T("Inventory.Cards"), {166.0f, 54.0f}, {87.0f, 32.0f},
                                          ButtonKind::Neutral);
    view.capeUiButton = UiStyle::TextButton(buttons, "CapeButton", T("Inventory.Capes"), {166.0f, 54.0f},
                                            {-87.0f, -32.0f}, ButtonKind::Neutral);
    view.levelUnlocksButton = UiStyle::TextButton(buttons, "LevelUnlocksButton", T("Inventory.LevelUnlocks"),
                                                  {166.0f, 54.0f}, {87.0f, -32.0f}, ButtonKind::Neutral);
    // The four captions differ much in length between languages, so each may shrink from 22 to 14
    // to stay within its button.
    for (engine::Button* button : {view.skillTreeButton, view.cardButton, view.capeUiButton, view.levelUnlocksButton}) {
        UiStyle::ButtonLabel(*button)->SetFontSizeMax(22.0f);
        UiStyle::ButtonLabel(*button)->SetFontSizeMin(14.0f);
    }
    // Badge writes the count label straight into the view's field and returns the object to
    // toggle. It dereferences the button, so both buttons must exist by now.
    view.AvailableSkillPoints = Badge(*view.skillTreeButton, "AvailableSkillPoints", view.AvailableSkillPointsLabel);
    view.AvailableCardPieces = Badge(*view.cardButton, "AvailableCardPieces", view.AvailableCardPiecesLabel);
}

// Builds the top edge of the screen: three counters, the close button and the title. The amounts
// stay unset here, and the close button gets its listener in Create.
void BuildResources(InventoryView& view, engine::GameObject& root) {
    engine::GameObject& top = UiStyle::Rect(root, "RightLow", {560.0f, 50.0f}, {kRightX - 40.0f, 325.0f})->gameObject();
    // Counters are 160 wide and 170 apart. The last one ends at 300 + 120 + 80 = 500 on screen,
    // clear of the close button, whose left edge is at 570.
    const struct {
        const char* name;
        const char* icon;
        float x;
        engine::Color color;
        engine::Label** label;
    } counters[] = {
        {"Trophies", "Icon/trophy", -220.0f, UiStyle::kTextColor, &view.trophyCount},
        {"Gold", "Icon/coin", -50.0f, Colors::GOLDUICOLOR.ToColor(), &view.goldAmount},
        {"Rubies", "Icon/ruby", 120.0f, Colors::RUBYUICOLOR.ToColor(), &view.rubyAmount},
    };
    for (const auto& counter : counters) {
        engine::GameObject& holder = UiStyle::Rect(top, counter.name, {160.0f, 44.0f}, {counter.x, 0.0f})->gameObject();
        UiStyle::Icon(holder, "Icon", counter.icon, {36.0f, 36.0f}, {-60.0f, 0.0f});
        engine::Label* label = battleui::Text(holder, "Amount", {110.0f, 40.0f}, {20.0f, 0.0f}, 26.0f, counter.color,
                                              engine::Label::AlignH::Left);
        label->SetBold(true);
        *counter.label = label;
        // The string_view makes this compare the characters; two plain char pointers would compare
        // addresses. Only the trophy counter's holder is kept, so that its icon and number can be
        // handled as one.
        if (std::string_view(counter.name) == "Trophies") view.trophyParent = &holder;
    }
    view.closeButton = UiStyle::IconButton(root, "CloseButtonInventory", "Icon/close", {60.0f, 60.0f}, {600.0f, 312.0f},
                                           ButtonKind::Decline);
    battleui::KeyCap(*view.closeButton, "Esc");
    UiStyle::Title(root, "Title", T("Inventory.Title"), {kLeftX, 322.0f}, {300.0f, 56.0f});
}

// Builds the row of main filters, the second row for kinds of armour, and the listeners of both.
// The listeners come last because the armour buttons are created through the table.
void BuildFilters(InventoryView& view, engine::GameObject& root) {
    engine::GameObject& top = UiStyle::Rect(root, "TopFilters", {580.0f, 52.0f}, {kRightX, 268.0f})->gameObject();
    // Four buttons of 132 set 142 apart leave gaps of 10 and reach 279 to either side, inside the
    // row's half width of 290.
    view.allButton = FilterButton(top, "AllButton", "Inventory.FilterAll", {132.0f, 48.0f}, {-213.0f, 0.0f}, 24.0f);
    view.weaponFilterButton = FilterButton(top, "WeaponButton", "Inventory.Weapons", {132.0f, 48.0f}, {-71.0f, 0.0f}, 24.0f);
    view.armorFilterButton = FilterButton(top, "ArmorButton", "Inventory.Armour", {132.0f, 48.0f}, {71.0f, 0.0f}, 24.0f);
    view.TrinketsFilerButton = FilterButton(top, "TrinketsButton", "Inventory.Trinkets", {132.0f, 48.0f}, {213.0f, 0.0f}, 24.0f);
    // Its face carries its colour, so the lock can grey it by the image's colour alone.
    battleui::SetTinted(*view.TrinketsFilerButton->GetComponent<engine::Image>(), UiStyle::kButtonSprite,
                        UiStyle::ButtonColor(ButtonKind::Neutral));
    // The gem left of the word, the word moved over to make room.
    UiStyle::ButtonLabel(*view.TrinketsFilerButton)
        ->rectTransform()
        .StretchToParent({34.0f, 6.0f}, {-8.0f, -6.0f});
    // The gem covers -61 to -39 across the button. The label now begins 34 from the left edge, at
    // -66 + 34 = -32, so the two stay 7 units apart.
    view.TrinketFilterImage = UiStyle::Icon(view.TrinketsFilerButton->gameObject(), "TrinketFilterImage", "Icon/gem",
                                            {22.0f, 22.0f}, {-50.0f, 0.0f});
    view.LockTrinket = UiStyle::Icon(view.TrinketsFilerButton->gameObject(), "LockTrinket", "Icon/lock", {34.0f, 34.0f},
                                     {0.0f, 0.0f});

    // Directly below the main row: that one ends at 268 - 26 = 242, this one begins at 218 + 22 =
    // 240.
    engine::GameObject& side = UiStyle::Rect(root, "ArmorFilterButtons", {580.0f, 44.0f}, {kRightX, 218.0f})->gameObject();
    view.ArmorFilterButtons = &side;
    // The table gives the order from left to right and, for each button, the view's field to fill.
    const struct {
        const char* name;
        const char* key;
        engine::Button** button;
    } sides[] = {
        {"AllArmorButton", "Inventory.FilterAll", &view.allArmorFilterButton},
        {"ChestButton", "ViewItem.Chest", &view.chestFilterButton},
        {"HelmetButton", "ViewItem.Helmet", &view.helmetFilterButton},
        {"LegsButton", "ViewItem.Legs", &view.legsFilterButton},
        {"BootsButton", "ViewItem.Boots", &view.bootsFilterButton},
        {"GlovesButton", "ViewItem.Gloves", &view.glovesFilterButton},
        {"ShieldButton", "ViewItem.Shield", &view.shieldFilterButton},
    };
    // Seven buttons of 78 at steps of 82 run from -246 to -246 + 6 * 82 = 246, so the row is
    // centred with gaps of 4. Adding or removing one means working out the start again.
    float x = -246.0f;
    for (const auto& s : sides) {
        *s.button = FilterButton(side, s.name, s.key, {78.0f, 40.0f}, {x, 0.0f}, 18.0f);
        x += 82.0f;
    }
    // These fields hold the objects of two buttons already kept as Button pointers, so that a
    // button can be hidden as a whole. They can be set only after the loop has filled those
    // pointers.
    view.HelmetFilerButton = &view.helmetFilterButton->gameObject();
    view.ShieldFilerButton = &view.shieldFilterButton->gameObject();
    // The armour row starts hidden, leaving just the four main filters in sight.
    side.SetActive(false);

    // The listeners hold a plain pointer to the view and do not keep it alive. Each reads its
    // button field when pressed, not now, and passes it on so that the handler knows which filter
    // was chosen.
    InventoryView* v = &view;
    view.allButton->onClick.AddListener([v] { v->ShowAllItemsInInventory(); });
    view.weaponFilterButton->onClick.AddListener([v] { v->OnWeaponFilterButtonPressed(v->weaponFilterButton); });
    view.armorFilterButton->onClick.AddListener([v] { v->OnArmorFilterButtonPressed(v->armorFilterButton); });
    view.TrinketsFilerButton->onClick.AddListener([v] { v->OnTrinkesFilterButtonPressed(v->TrinketsFilerButton); });
    view.allArmorFilterButton->onClick.AddListener([v] { v->OnArmorFilterButtonAllPressed(v->allArmorFilterButton); });
    view.chestFilterButton->onClick.AddListener([v] { v->OnChestFilterButtonPressed(v->chestFilterButton); });
    view.helmetFilterButton->onClick.AddListener([v] { v->OnHelmetFilterButtonPressed(v->helmetFilterButton); });
    view.legsFilterButton->onClick.AddListener([v] { v->OnLegsFilterButtonPressed(v->legsFilterButton); });
    view.bootsFilterButton->onClick.AddListener([v] { v->OnBootsFilterButtonPressed(v->bootsFilterButton); });
    view.glovesFilterButton->onClick.AddListener([v] { v->OnGlovesFilterButtonPressed(v->glovesFilterButton); });
    view.shieldFilterButton->onClick.AddListener([v] { v->OnShieldFilterButtonPressed(v->shieldFilterButton); });
}

// Scaling works about the holder's centre, so the centre is placed half the scaled height below
// kGridTop. A height of 500 would draw as 440 and be centred at 192 - 220 = -28, with its upper
// edge at 192 again. Inside the holder all sizes stay unscaled.
void BuildGrid(InventoryView& view, engine::GameObject& root) {
    // The grid keeps its own units; the whole of it is drawn a little smaller to fit the screen.
    engine::RectTransform* holder = UiStyle::Rect(root, "GridHolder", {InventoryView::kGridWidth, InventoryView::kFixedGridHeight},
                                                  {kRightX, kGridTop - InventoryView::kFixedGridHeight * kGridScale / 2.0f});
    holder->transform().SetLocalScale({kGridScale, kGridScale, 1.0f});
    engine::RectTransform* viewport =
        battleui::Rect(holder->gameObject(), "ItemScroll", {InventoryView::kGridWidth, InventoryView::kFixedGridHeight},
                       {}, battleui::kTop, battleui::kTop);
    viewport->gameObject().AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.11f, 0.85f});
    // Cuts off the items scrolled outside the window, which would otherwise draw over the filters
    // and below the grid.
    viewport->gameObject().AddComponent<engine::RectMask2D>();
    // The grid is a child of the masked window and is what the scroll moves. It starts at the
    // window's own size.
    engine::RectTransform* grid = battleui::Rect(viewport->gameObject(), "InventoryGrid",
                                                 {InventoryView::kGridWidth, InventoryView::kFixedGridHeight},
                                                 {0.0f, InventoryView::kFixedGridY}, battleui::kTop, battleui::kCenter);
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(UIItem::kSize);
    // The width left over by the cells is shared among the gaps between them, so a row fills the
    // grid from edge to edge. Five cells of 100 in a width of 540 would get (540 - 500) / 4 = 10
    // each. This needs at least two cells in a row, and cells that fit the width; otherwise it
    // divides by zero or gives a negative gap.
    layout->SetSpacing({(InventoryView::kGridWidth - InventoryView::kCellsPerRow * UIItem::kSize.x) /
                            static_cast<float>(InventoryView::kCellsPerRow - 1),
                        InventoryView::kRowSpacing});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(InventoryView::kCellsPerRow);
    view.inventoryGrid = grid;
    view.itemScroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    view.itemScroll->SetContent(grid);
    // The columns already fill the width exactly, so the list scrolls only up and down, and
    // clamped movement stops it at its ends.
    view.itemScroll->SetHorizontal(false);
    view.itemScroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    view.itemScroll->SetScrollSensitivity(60.0f);
    // A strip 70 high whose centre is 35 above the holder's lower edge, so it lies along the
    // bottom. It belongs to the holder and not to the grid, so it stays in place while the items
    // scroll.
    engine::Image* gradient = battleui::Picture(holder->gameObject(), "Gradient", "Shape/GradientV",
                                                {InventoryView::kGridWidth, 70.0f},
                                                {0.0f, -InventoryView::kFixedGridHeight / 2.0f + 35.0f},
                                                {0.02f, 0.02f, 0.04f, 0.9f});
    // Half a turn makes the sprite's vertical fade run the other way.
    gradient->transform().SetLocalRotation(180.0f);
    view.Gradient = &gradient->gameObject();
    view.Gradient->SetActive(false);
}

// Builds what opens over the screen: the two item panels, the capes and the level unlocks. Only
// the tapped item's panel gets a black background, and a press on that background closes the item
// view.
void BuildPanels(InventoryView& view, engine::GameObject& root) {
    ViewItemUI::Mode clicked;
    clicked.withBlackBackground = true;
    // The tapped item beside the grid, the worn one it is compared with to its left.
    view.clickedItemUI = ViewItemUI::Create(root, "ClickedItemUI", {-88.0f, -10.0f}, clicked);
    view.equippedItemUI = ViewItemUI::Create(root, "EquippedItemUI", {-456.0f, -10.0f}, {});
    InventoryView* v = &view;
    view.clickedItemUI->onBlackBackgroundPressed = [v] { v->CloseItemViewUI(); };
    // The set buttons of both panels open the set view through the inventory.
    for (ViewItemUI* panel : {view.clickedItemUI, view.equippedItemUI}) {
        engine::Button* set = ViewItemUI::ButtonOf(panel->setButton);
        // Drops any listener the panel's own creation put on this button, so a press runs the
        // inventory's handler alone.
        set->onClick.RemoveAllListeners();
        // The panel pointer is copied for each button, and itemViewing is read at the press. The
        // set opened therefore belongs to the item that panel shows at that moment.
        set->onClick.AddListener([v, panel] { v->OpenSetView(panel->itemViewing); });
        battleui::KeyCap(*ViewItemUI::ButtonOf(panel->equipButton), "E");
        battleui::KeyCap(*ViewItemUI::ButtonOf(panel->deEquipButton), "U");
    }
    view.capePartialView = CapePartialView::Create(root, {-40.0f, -20.0f});
    view.levelUpUnlocks = LevelUpUnlocksPartialView::Create(root, {0.0f, -20.0f});
}

}  // namespace

// Registers the gear assets, makes the view, and lets each builder fill its part and the matching
// fields. The listeners below use buttons made by BuildHero and BuildResources, so they must
// follow those calls.
InventoryView* InventoryView::Create(engine::GameObject& manager) {
    GearAssets::Register();
    auto* view = UiStyle::CreateView<InventoryView>(manager, "InventoryView", ViewType::Inventory);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root)->SetColor({0.05f, 0.05f, 0.08f, 0.97f});
    BuildStats(*view, root);
    BuildHero(*view, root);
    BuildResources(*view, root);
    BuildFilters(*view, root);
    BuildGrid(*view, root);
    BuildPanels(*view, root);

    InventoryView* v = view;
    view->closeButton->onClick.AddListener([v] { v->PressXButton(); });
    // Mind the names: ShowLevelUpUnlocks belongs to the skill tree button, while the
    // levelUpUnlocks panel is opened by the level unlocks button further down.
    view->skillTreeButton->onClick.AddListener([v] { v->ShowLevelUpUnlocks(); });
    view->cardButton->onClick.AddListener([v] { v->ShowCardUI(); });
    view->capeUiButton->onClick.AddListener([v] { v->ShowCapeUI(); });
    view->levelUnlocksButton->onClick.AddListener([v] {
        // Checked at the press, so the button does nothing if the panel is not there.
        if (v->levelUpUnlocks) v->levelUpUnlocks->Show();
    });

    // The equip arrow draws above the views, on its own canvas.
    engine::Canvas* arrows =
        engine::Canvas::Create("InventoryArrowCanvas", engine::RenderMode::ScreenSpaceOverlay, kArrowSortingOrder);
    // The arrow is not under the view's root, so switching the root off does not hide it. The view
    // reaches it through this pointer.
    view->instructionArrow = InstructionArrow::Create(*arrows, false);
    return view;
}

}  // namespace game
