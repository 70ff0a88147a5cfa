// The shop's template, built for the 1280x720 screen: the hero on his stage at the left (the
// compared worn item takes his place), the selected item's panel in the middle, the tabs, the
// filters and the grid of twelve at the right; the black market's three panels replace the
// filters and the grid.
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/gear/GearAssets.h"
#include "game/gear/UIItemStore.h"
#include "game/gear/UiCharacterViewer.h"
#include "game/gear/ViewItemUI.h"
#include "game/meta/ShopView.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewPager.h"

namespace game {

namespace {

using engine::Vec2;
using UiStyle::ButtonKind;

// Positions are offsets from the middle of the 1280x720 screen, so x runs from -640 to 640 and y
// from -360 to 360 with up positive. The hero's 300-wide stage at -455 covers -605 to -305, which
// leaves the space right of -305 for the panel, the grid or the black market.
constexpr float kHeroX = -455.0f;
constexpr float kPanelX = -80.0f;
constexpr float kPanelY = -20.0f;
constexpr float kGridX = 360.0f;
// Shared centre line of the title, the tabs, the gold and the close button: 38 units below the top
// edge, enough for the 56-high close button with 10 to spare.
constexpr float kTopY = 322.0f;
constexpr float kGridSpacingX = 12.0f;
constexpr float kGridSpacingY = 10.0f;
// The grid's upper edge, not its centre. BuildGrid works downwards from it, so a change in cell
// height or row count moves the bottom and the pager while the gap under the filters stays the
// same.
constexpr float kGridTop = 196.0f;
// The market's three panels stand 300 apart, so at this scale an unscaled panel may be up to about
// 384 wide (300 / 0.78) before neighbours touch.
constexpr float kMarketScale = 0.78f;
// The equip effect's places are given around a hero standing 729 units left of its origin, in
// units this much larger than the stage's.
constexpr float kFxSpaceScale = 0.6f;
constexpr float kFxHeroX = 729.0f;

// Looks the text up once, while the view is being built, and returns a plain string. The widgets
// get the finished words and not the key, so nothing in this layout translates them again later.
std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Builds one tab on the top line and leaves its click unwired; Create adds the listener once the
// tabs exist. Tabs are 164 wide and placed 172 apart (-20, 152, 324), which leaves 8 between them.
engine::Button* Tab(engine::GameObject& parent, std::string name, std::string_view key, float x) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), T(key), {164.0f, 52.0f}, {x, kTopY},
                                                 ButtonKind::Neutral);
    // The two limits let a long translation shrink down to 14 before it outgrows the tab.
    UiStyle::ButtonLabel(*button)->SetFontSizeMax(24.0f);
    UiStyle::ButtonLabel(*button)->SetFontSizeMin(14.0f);
    // The current tab is the one not pressable: dimmed, as the shown filter is.
    engine::ColorBlock colors = button->colors();
    colors.disabled = {0.55f, 0.55f, 0.6f, 1.0f};
    // The block edited above is a local copy, so the dimmed colour takes effect only when it is
    // handed back. Starting from the button's own block keeps its other state colours.
    button->SetColors(colors);
    return button;
}

// Like Tab, but the position is relative to the filter menu and the click is wired in Create. A
// button 124 wide in columns 130 apart leaves 6 between neighbours.
engine::Button* Filter(engine::GameObject& parent, std::string name, std::string_view key, Vec2 position) {
    engine::Button* button = UiStyle::TextButton(parent, std::move(name), T(key), {124.0f, 40.0f}, position,
                                                 ButtonKind::Neutral);
    engine::Label* label = UiStyle::ButtonLabel(*button);
    label->SetFontSizeMax(20.0f);
    label->SetFontSizeMin(14.0f);
    engine::ColorBlock colors = button->colors();
    colors.disabled = {0.55f, 0.55f, 0.6f, 1.0f};
    button->SetColors(colors);
    return button;
}

// A filter that waits for an unlock: its face carries its colour, so the lock greys it by the
// image's colour alone; an icon left of the word, a lock over it.
void Lockable(engine::Button& button, std::string_view icon, engine::Image*& iconImage, engine::Image*& lock) {
    battleui::SetTinted(*button.GetComponent<engine::Image>(), UiStyle::kButtonSprite,
                        UiStyle::ButtonColor(ButtonKind::Neutral));
    // Insets the word 30 from the left to clear the icon. On a 124-wide button the icon covers -54
    // to -34 from the centre and the label starts at -32.
    UiStyle::ButtonLabel(button)->rectTransform().StretchToParent({30.0f, 4.0f}, {-6.0f, -4.0f});
    iconImage = UiStyle::Icon(button.gameObject(), "FilterImage", icon, {20.0f, 20.0f}, {-44.0f, 0.0f});
    lock = UiStyle::Icon(button.gameObject(), "Lock", "Icon/lock", {30.0f, 30.0f}, {0.0f, 0.0f});
}

// The builders are free functions, so they can reach only the view's public fields and handlers.
// This one stores the tabs, the gold label and the close button for Create to wire or for the view
// to update.
void BuildTop(ShopView& view, engine::GameObject& root) {
    UiStyle::Title(root, "Title", T("Store.Title"), {kHeroX, kTopY}, {300.0f, 56.0f});
    view.BuyCategoryButton = Tab(root, "BuyCategoryButton", "Store.Buy", -20.0f);
    view.SellCategoryButton = Tab(root, "SellCategoryButton", "Store.SellTab", 152.0f);
    view.blackMarketButton = Tab(root, "BlackMarketButton", "Store.BlackMarket", 324.0f);
    // An empty holder keeps the coin and the amount together: it spans 413 to 563, between the
    // last tab's edge at 406 and the close button's at 576.
    engine::GameObject& gold = UiStyle::Rect(root, "Gold", {150.0f, 44.0f}, {488.0f, kTopY})->gameObject();
    UiStyle::Icon(gold, "Icon", "Icon/coin", {32.0f, 32.0f}, {-56.0f, 0.0f});
    view.goldLabel = battleui::Text(gold, "GoldLabel", {110.0f, 40.0f}, {20.0f, 0.0f}, 26.0f,
                                    Colors::GOLDUICOLOR.ToColor(), engine::Label::AlignH::Left);
    view.goldLabel->SetBold(true);
    view.closeButton = UiStyle::IconButton(root, "CloseButtonShop", "Icon/close", {56.0f, 56.0f}, {604.0f, kTopY},
                                           ButtonKind::Decline);
    battleui::KeyCap(*view.closeButton, "Esc");
}

void BuildHero(ShopView& view, engine::GameObject& root) {
    // The stage, glow, hero and equip effect are all children of this object, so switching it off
    // clears the whole place for the worn item's panel.
    engine::GameObject& render = UiStyle::Rect(root, "RenderEquipment", {320.0f, 520.0f}, {kHeroX, kPanelY})->gameObject();
    view.RenderEquipment = &render;
    UiStyle::Panel(render, "Stage", {300.0f, 500.0f});
    battleui::Picture(render, "Glow", "Shape/GradientRadial", {280.0f, 380.0f}, {0.0f, 10.0f}, {0.35f, 0.32f, 0.5f, 0.5f});
    view.shopCharacterViewer = UiCharacterViewer::Create(render, "ShopCharacterViewer", {270.0f, 400.0f}, {0.0f, 0.0f});
    // Moves the effect's origin so that the placements land on the hero. With x = -729 the effect
    // is drawn at 437.4 - 729 * 0.6 = 0, the hero's centre; the offset must therefore be
    // multiplied by the same scale as the space.
    engine::RectTransform* fxSpace = UiStyle::Rect(render, "FxSpace", {10.0f, 10.0f}, {kFxHeroX * kFxSpaceScale, 0.0f});
    fxSpace->transform().SetLocalScale({kFxSpaceScale, kFxSpaceScale, 1.0f});
    view.equipFx = FightDoneBurst::Create(fxSpace->gameObject(), "EquipFx", {}, "Shape/Star", {1.0f, 0.86f, 0.4f, 1.0f},
                                          12, 90.0f);
}

void BuildGrid(ShopView& view, engine::GameObject& root) {
    engine::GameObject& filters = UiStyle::Rect(root, "FilterMenu", {520.0f, 90.0f}, {kGridX, 248.0f})->gameObject();
    view.filterMenu = &filters;
    // Column centres shared by both filter rows. The rows lie at 22 and -24 inside a menu centred
    // on 248, so on screen they are at 270 and 224.
    const float xs[] = {-195.0f, -65.0f, 65.0f, 195.0f};
    view.weaponButton = Filter(filters, "WeaponButton", "ViewItem.Weapon", {xs[0], 22.0f});
    view.chestButton = Filter(filters, "ChestButton", "ViewItem.Chest", {xs[1], 22.0f});
    view.HelmetFilerButton = Filter(filters, "HelmetButton", "ViewItem.Helmet", {xs[2], 22.0f});
    view.legsButton = Filter(filters, "LegsButton", "ViewItem.Legs", {xs[3], 22.0f});
    view.bootsButton = Filter(filters, "BootsButton", "ViewItem.Boots", {xs[0], -24.0f});
    view.glovesButton = Filter(filters, "GlovesButton", "ViewItem.Gloves", {xs[1], -24.0f});
    view.ShieldFilerButton = Filter(filters, "ShieldButton", "ViewItem.Shield", {xs[2], -24.0f});
    view.TrinketsFilerButton = Filter(filters, "TrinketsButton", "Inventory.Trinkets", {xs[3], -24.0f});
    // These three run after their Filter calls because Lockable dereferences the buttons. They are
    // the filters that can be locked; the other five have no lock image.
    Lockable(*view.HelmetFilerButton, "Icon/crown", view.HelmetFilterImage, view.LockHelmet);
    Lockable(*view.ShieldFilerButton, "Icon/shield", view.ShieldFilterImage, view.LockShield);
    Lockable(*view.TrinketsFilerButton, "Icon/gem", view.TrinketFilterImage, view.LockTrinket);

    // Gaps lie only between cells, hence one fewer than the columns or rows. With four columns the
    // width is four cells plus 3 * 12 = 36; with 12 / 4 = 3 rows the height is three cells plus 2
    // * 10 = 20. The page size must stay a multiple of the row size, since the integer division
    // drops a partly filled row.
    const float width = ShopView::kCellsPerRow * UIItemStore::kSize.x + (ShopView::kCellsPerRow - 1) * kGridSpacingX;
    const int rows = ShopView::kCellsPerPage / ShopView::kCellsPerRow;
    const float height = static_cast<float>(rows) * UIItemStore::kSize.y + static_cast<float>(rows - 1) * kGridSpacingY;
    // Turns the fixed top edge into the centre that the rectangles need. The frame, the empty
    // background and the grid share this centre, so their different margins (14, 4 and 0 a side)
    // stay even.
    const float centreY = kGridTop - height / 2.0f;
    // The panel's shadow is its sibling: both go under one object, so hiding it hides both.
    engine::GameObject& frames = UiStyle::Rect(root, "Frames", {width + 28.0f, height + 28.0f}, {kGridX, centreY})->gameObject();
    UiStyle::Panel(frames, "Frame", {width + 28.0f, height + 28.0f});
    view.Frames = &frames;
    engine::Image* empty = battleui::Picture(root, "NoItemBackground", "", {width + 8.0f, height + 8.0f},
                                             {kGridX, centreY}, {0.08f, 0.08f, 0.11f, 0.85f});
    view.NoItemBackground = &empty->gameObject();
    engine::RectTransform* grid = UiStyle::Rect(root, "ShopGrid", {width, height}, {kGridX, centreY});
    // The layout group positions the cells, so code that fills the grid only has to add children
    // in order. Its column count and spacing must match the width worked out above, or the cells
    // would no longer fit the frame.
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(UIItemStore::kSize);
    layout->SetSpacing({kGridSpacingX, kGridSpacingY});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(ShopView::kCellsPerRow);
    view.shopGrid = grid;
    // Placed 36 below the grid's bottom edge, which comes to 160 minus the grid's height. The page
    // buttons start hidden, as only the sell tab has pages.
    view.sellPager = UiStyle::Pager(root, {kGridX, centreY - height / 2.0f - 36.0f}, 380.0f);
    view.sellPager->HideButtons();
}

void BuildPanels(ShopView& view, engine::GameObject& root) {
    ViewItemUI::Mode store;
    store.isInStore = true;
    // The worn item takes the hero's place; the selected one stands beside it.
    ViewItemUI::Mode viewing;
    viewing.isOnlyForViewing = true;
    // This panel is for viewing only, so BuildPanels wires no buy or sell action to it, just its
    // set button.
    view.equippedItemUI = ViewItemUI::Create(root, "EquippedItemUI", {kHeroX, kPanelY}, viewing);
    view.clickedItemUI = ViewItemUI::Create(root, "ClickedItemUI", {kPanelX, kPanelY}, store);
    // The listeners outlive this function, so they capture the view's pointer by value. They hang
    // on buttons under the view's own object.
    ShopView* v = &view;
    ViewItemUI::ButtonOf(view.clickedItemUI->buyButton)->onClick.AddListener([v] { v->OnPurchaseItemClicked(); });
    ViewItemUI::ButtonOf(view.clickedItemUI->sellButton)->onClick.AddListener([v] { v->OnSellItemClicked(); });
    battleui::KeyCap(*ViewItemUI::ButtonOf(view.clickedItemUI->buyButton), "B");
    battleui::KeyCap(*ViewItemUI::ButtonOf(view.clickedItemUI->sellButton), "S");
    // Pairs each panel with its own handler, because the two set buttons open the set of different
    // items: the selected one and the worn one.
    const struct {
        ViewItemUI* panel;
        void (ShopView::*press)();
    } sets[] = {{view.clickedItemUI, &ShopView::OnPressSetButtonInShop},
                {view.equippedItemUI, &ShopView::OnPressSetButtonInShopEquippedItem}};
    for (const auto& set : sets) {
        engine::Button* button = ViewItemUI::ButtonOf(set.panel->setButton);
        // Clears the panel's own listeners first, so that one press runs the shop's handler alone.
        // The handler is then copied into the lambda, as this table is gone when the function
        // returns.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([v, press = set.press] { (v->*press)(); });
    }

    // The toggle sits inside a plain object, and it is that object the view keeps as compareButton
    // to show or hide. The label is stored separately so its wording can change with the
    // comparison's state.
    engine::GameObject& compare = UiStyle::Rect(root, "CompareButton", {210.0f, 44.0f}, {kPanelX, -331.0f})->gameObject();
    view.compareButton = &compare;
    engine::Button* toggle = UiStyle::TextButton(compare, "Toggle", T("Store.Compare"), {210.0f, 44.0f}, {},
                                                 ButtonKind::Neutral);
    battleui::KeyCap(*toggle, "C");
    view.compareLabel = UiStyle::ButtonLabel(*toggle);
    view.compareLabel->SetFontSizeMax(24.0f);
    toggle->onClick.AddListener([v] { v->OnClickCompare(); });
    view.compareLeft = UiStyle::IconButton(root, "CompareLeft", "Icon/arrowleft", {56.0f, 44.0f}, {kHeroX - 60.0f, -331.0f},
                                           ButtonKind::Neutral);
    view.compareRight = UiStyle::IconButton(root, "CompareRight", "Icon/arrowright", {56.0f, 44.0f},
                                            {kHeroX + 60.0f, -331.0f}, ButtonKind::Neutral);
    view.compareLeft->onClick.AddListener([v] { v->OnPressLeftCompare(); });
    view.compareRight->onClick.AddListener([v] { v->OnPressRightCompare(); });
    // The arrows and the toggle start hidden, since no item is selected yet. The arrows matter
    // only for rings, which have two slots to compare with.
    view.compareLeft->gameObject().SetActive(false);
    view.compareRight->gameObject().SetActive(false);
    compare.SetActive(false);
}

void BuildBlackMarket(ShopView& view, engine::GameObject& root) {
    // Centred at 170 and 920 wide, the market spans -290 to 630, so it covers the panel and grid
    // area but leaves the hero's stage, which ends at -305, in view for trying pieces on.
    engine::GameObject& market = UiStyle::Rect(root, "BlackMarket", {920.0f, 620.0f}, {170.0f, -20.0f})->gameObject();
    view.blackMarket = &market;
    view.TimerHeader = UiStyle::Title(market, "TimerHeader", T("Store.AvailableFor"), {-110.0f, 262.0f}, {420.0f, 44.0f});
    view.TimerHeader->SetFontSize(30.0f);
    UiStyle::Icon(market, "Clock", "Icon/clock", {30.0f, 30.0f}, {120.0f, 262.0f});
    view.BlackMarketTimer = battleui::Text(market, "BlackMarketTimer", {200.0f, 40.0f}, {236.0f, 262.0f}, 28.0f,
                                           UiStyle::kTextColor, engine::Label::AlignH::Left);
    view.BlackMarketTimer->SetBold(true);
    ViewItemUI::Mode store;
    store.isInStore = true;
    ShopView* v = &view;
    // Gives panels at -300, 0 and 300 inside the market, named BlackMarketItem1 to 3. UiItems
    // receives them in the same left-to-right order, so an index into it is also the panel's place
    // on screen.
    for (int i = 0; i < 3; ++i) {
        ViewItemUI* panel = ViewItemUI::Create(market, "BlackMarketItem" + std::to_string(i + 1),
                                               {-300.0f + 300.0f * static_cast<float>(i), -22.0f}, store);
        panel->transform().SetLocalScale({kMarketScale, kMarketScale, 1.0f});
        // A press on the panel tries the piece on.
        panel->gameObject().AddComponent<engine::Button>()->onClick.AddListener([v, panel] {
            v->OnClickBlackMarketButton(panel);
        });
        ViewItemUI::ButtonOf(panel->buyButton)->onClick.AddListener([v, panel] { v->OnPurchaseBlackMarketItem(panel); });
        engine::Button* set = ViewItemUI::ButtonOf(panel->setButton);
        set->onClick.RemoveAllListeners();
        set->onClick.AddListener([v, panel] {
            // OnPressSetButtonInShop takes no argument and is shared with the selected item's
            // panel, so the piece must become the active item before the call. It is read at the
            // press and not here, because the panel's item can change after the layout is built.
            v->activeItem = panel->itemViewing;
            v->OnPressSetButtonInShop();
        });
        view.UiItems.push_back(panel);
    }
    // Hidden last, once it is filled; the market shares its area with the filters and the grid, so
    // the two must not show together.
    market.SetActive(false);
}

}  // namespace

// Builds the widgets first and wires them afterwards: the listeners below dereference buttons that
// the builders store in the view. What the tabs show is left to the view's own methods, as no
// stock is read here.
ShopView* ShopView::Create(engine::GameObject& manager) {
    GearAssets::Register();
    auto* view = UiStyle::CreateView<ShopView>(manager, "ShopView", ViewType::Shop);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root)->SetColor({0.05f, 0.05f, 0.08f, 0.97f});
    BuildTop(*view, root);
    BuildHero(*view, root);
    BuildGrid(*view, root);
    BuildBlackMarket(*view, root);
    BuildPanels(*view, root);

    ShopView* v = view;
    // Registers the two methods under names, so they can be run by string. The strings must match
    // those used by the caller, which the compiler does not check. InvokedClosed is private and
    // can be named here because Create is a member.
    view->RegisterMethod("SetTimeLabel", [v] { v->SetTimeLabel(); });
    view->RegisterMethod("InvokedClosed", [v] { v->InvokedClosed(); });
    view->closeButton->onClick.AddListener([v] { v->CloseView(); });
    view->BuyCategoryButton->onClick.AddListener([v] { v->SetBuyCategory(); });
    view->SellCategoryButton->onClick.AddListener([v] { v->SetSellCategory(); });
    view->blackMarketButton->onClick.AddListener([v] { v->PressBlackMarketButton(); });
    // The table copies the button pointers as they stand now, so it has to come after BuildGrid;
    // any earlier and it would hold nulls.
    const struct {
        engine::Button* button;
        void (ShopView::*press)(engine::Button*);
    } filters[] = {
        {view->weaponButton, &ShopView::OnWeaponFilterButtonPressed},
        {view->chestButton, &ShopView::OnChestFilterButtonPressed},
        {view->HelmetFilerButton, &ShopView::OnHelmetFilterButtonPressed},
        {view->legsButton, &ShopView::OnLegsFilterButtonPressed},
        {view->bootsButton, &ShopView::OnBootsFilterButtonPressed},
        {view->glovesButton, &ShopView::OnGlovesFilterButtonPressed},
        {view->ShieldFilerButton, &ShopView::OnShieldFilterButtonPressed},
        {view->TrinketsFilerButton, &ShopView::OnTrinkesFilterButtonPressed},
    };
    // Each listener passes its own button along, which tells the handler which filter was pressed.
    // Button and handler are copied into the lambda because the table ends with this function.
    for (const auto& filter : filters)
        filter.button->onClick.AddListener([v, button = filter.button, press = filter.press] { (v->*press)(button); });
    return view;
}

}  // namespace game
