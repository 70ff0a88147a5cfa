/*
 * Shows three cape cards and lets the player wear or take off the capes already earned. Show
 * fetches each cape from CapeFactory and passes it to its card's Init, which asks IsUnlocked and
 * fills the card for one of the two states. A click on a card goes to the inventory view, which
 * changes the hero's gear; after that the buttons alone are refreshed through SetEquipButton.
 * Nothing about the lock is stored: it is worked out from achievements, missions and league
 * results whenever it is needed.
 */
#include "game/world/CapePartialView.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "game/balancing/LocationID.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PvPLeagueType.h"
#include "game/common/TextExtensions.h"
#include "game/gear/GearSprites.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemSprites.h"
#include "game/meta/AchievementManager.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/InventoryView.h"

namespace game {

namespace {

using engine::Vec2;

constexpr Vec2 kCardSize{300.0f, 500.0f};
// Three cards of 300 with two gaps of 16 take 932 of the 1000 units, leaving 34 at each side.
constexpr Vec2 kPanelSize{1000.0f, 580.0f};

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Every progress achievement has reached its goal; with none there is nothing left to reach.
bool AllProgressAchievementsReached() {
    for (const auto& achievement : AchievementManager::Instance().GetAllAchievements()) {
        // Null entries and achievements of other types are passed over; the first unreached
        // progress goal settles the answer.
        if (achievement && achievement->Type == AchievementType::Progress && !achievement->ProgressGoalReached())
            return false;
    }
    return true;
}

}  // namespace

CapeUI* CapeUI::Create(engine::GameObject& parent, std::string name, Vec2 position) {
    GearSprites::Register();
    engine::GameObject& card = UiStyle::Panel(parent, std::move(name), kCardSize, position)->gameObject();
    auto* cape = card.AddComponent<CapeUI>();
    // The upper parts are placed down from the card's top edge: at a height of 500 that is 250, so
    // the name sits at 214, the picture at 100 and the armour at -12.
    const float top = kCardSize.y / 2.0f;
    cape->CapeName = battleui::Text(card, "CapeName", {kCardSize.x - 30.0f, 40.0f}, {0.0f, top - 36.0f}, 26.0f,
                                    UiStyle::kTitleColor);
    cape->CapeName->SetBold(true);
    battleui::Picture(card, "Frame", ItemContainerSprite::kDefault, {170.0f, 170.0f}, {0.0f, top - 150.0f});
    cape->itemImage = battleui::Picture(card, "ItemImage", "", {150.0f, 150.0f}, {0.0f, top - 150.0f});
    cape->itemImage->SetPreserveAspect(true);
    engine::GameObject& armor = UiStyle::Rect(card, "ArmorObject", {160.0f, 36.0f}, {0.0f, top - 262.0f})->gameObject();
    UiStyle::Icon(armor, "ArmorIcon", "Icon/shield", {30.0f, 30.0f}, {-40.0f, 0.0f});
    cape->ArmorLabel = battleui::Text(armor, "ArmorLabel", {80.0f, 34.0f}, {16.0f, 0.0f}, 26.0f, UiStyle::kTextColor,
                                      engine::Label::AlignH::Left);
    cape->ArmorLabel->SetBold(true);
    cape->ArmorObject = &armor;
    cape->Description = battleui::Text(card, "Description", {kCardSize.x - 40.0f, 110.0f}, {0.0f, -60.0f}, 20.0f,
                                       UiStyle::kTextColor, engine::Label::AlignH::Center, true);
    // Overlaps the description above. That works because Init fills one of the two and empties the
    // other.
    cape->RequirmentLabel = battleui::Text(card, "RequirmentLabel", {kCardSize.x - 40.0f, 140.0f}, {0.0f, -90.0f},
                                           21.0f, {0.85f, 0.82f, 0.74f, 1.0f}, engine::Label::AlignH::Center, true);
    engine::Button* equip = UiStyle::TextButton(card, "EquipButton", T("Inventory.Equip"), {200.0f, 58.0f},
                                                {0.0f, -kCardSize.y / 2.0f + 52.0f}, UiStyle::ButtonKind::Accept);
    cape->EquipButton = &equip->gameObject();
    cape->EquipButtonLabel = UiStyle::ButtonLabel(*equip);
    equip->onClick.AddListener([cape] { cape->OnClickEquip(); });
    return cape;
}

void CapeUI::Init(const ItemPtr& item) {
    // 1.
    capeItem = item;
    // The cape is stored before anything else is asked, since IsUnlocked, SetEquipButton and
    // GetUnlockText all read it from the field.
    if (CapeName) CapeName->SetText(item ? item->GetName() : std::string());
    if (!item) {
        SetActive(EquipButton, false);
        SetActive(ArmorObject, false);
        return;
    }
    if (IsUnlocked()) {
        // 2.
        SetEquipButton();
        if (Description) ExtensionMethods::SetTranslatedText(*Description, item->GetItemBonusString(-1));
        // The card is filled again at each opening, so a text left from the locked state has to be
        // emptied when the cape has been unlocked since.
        if (RequirmentLabel) RequirmentLabel->SetText("");
        if (ArmorLabel) ExtensionMethods::SetTranslatedText(*ArmorLabel, std::to_string(item->Armor));
        SetActive(ArmorObject, true);
        if (itemImage) ItemSprites::DisplaySprite(*item, *itemImage);
    } else {
        // 3.
        SetActive(EquipButton, false);
        if (RequirmentLabel) ExtensionMethods::SetTranslatedText(*RequirmentLabel, GetUnlockText());
        if (Description) ExtensionMethods::SetTranslatedText(*Description, "");
        SetActive(ArmorObject, false);
        if (itemImage) {
            // A picture that cannot be loaded leaves the old one in place.
            if (auto sprite = HelperMethods::LoadSpriteFromResources("Cape/" + GetLockedSprite(*item)))
                itemImage->SetSprite(*sprite);
        }
    }
}

// Each cape has its own condition, chosen by the item's seed. A missing cape or any other seed
// counts as locked.
bool CapeUI::IsUnlocked() const {
    if (!capeItem) return false;
    switch (capeItem->Seed) {
        case ItemSeedController::Cape1:
            return AllProgressAchievementsReached();
        case ItemSeedController::Cape2:
            return Party::Instance().GetHeroCharacter().HasFinishedMission(LocationID::Fight25Hard1);
        case ItemSeedController::Cape3:
            // Ten results are enough: 10 > 9 unlocks the cape, while 9 > 9 does not.
            return Party::Instance().GetNumberOfChestTypesGiven(PvPLeagueType::Obsidian) > kObsidianResultsNeeded - 1;
        default:
            return false;
    }
}

std::string CapeUI::GetUnlockText() const {
    if (!capeItem) return {};
    switch (capeItem->Seed) {
        case ItemSeedController::Cape1:
            return T("Cape.FullFillment.Requirment");
        case ItemSeedController::Cape2:
            return T("Cape.Fever.Requirment");
        case ItemSeedController::Cape3:
            // The text names the number needed, and the count so far follows in brackets, such as
            // "(4)" after four results.
            return engine::Format(T("Cape.Champion.Requirment"), kObsidianResultsNeeded) + " " + GetObsidianString();
        default:
            return {};
    }
}

// Nothing is shown at zero, so a player without results sees no "(0)".
std::string CapeUI::GetObsidianString() const {
    const int results = Party::Instance().GetNumberOfChestTypesGiven(PvPLeagueType::Obsidian);
    return results > 0 ? "(" + std::to_string(results) + ")" : std::string();
}

std::string CapeUI::GetLockedSprite(const Item& item) const {
    switch (item.Seed) {
        case ItemSeedController::Cape1:
            return "CapeOfFullfillment_grey";
        case ItemSeedController::Cape2:
            return "ChampionsCape_grey";
        case ItemSeedController::Cape3:
            return "FeverDreamCape_grey";
        default:
            return {};
    }
}

// Checks the lock itself because UpdateAllCapesState calls it for locked cards too, and their
// buttons must stay hidden.
void CapeUI::SetEquipButton() {
    if (!IsUnlocked() || !capeItem) return;
    // Compared by seed, so the card's item need not be the same object as the one the hero wears.
    const bool worn = Party::Instance().GetHeroCharacter().equipment.IsItemEquipped(capeItem->Seed);
    if (EquipButtonLabel) {
        EquipButtonLabel->SetText(T(worn ? "StartFight.Remove" : "Inventory.Equip"));
        // Both colours are set each time, since the same label changes between the two states.
        EquipButtonLabel->SetColor(worn ? kWornLabel : engine::Color::White());
    }
    SetActive(EquipButton, true);
}

// Puts the cape on or takes it off, depending on what the hero wears at the moment of the click
// and not on the button's text. Without the inventory view or a cape the click does nothing.
void CapeUI::OnClickEquip() {
    auto* views = ViewManagerWorld::Instance();
    auto* inventory = views ? views->GetView<InventoryView>(ViewType::Inventory) : nullptr;
    if (inventory == nullptr || !capeItem) return;
    if (Party::Instance().GetHeroCharacter().equipment.IsItemEquipped(capeItem->Seed)) {
        inventory->DoDeEquip(capeItem);
    } else {
        inventory->DoEquip(ItemSlot::Cape, capeItem);
    }
    // Comes after the change, because the labels are chosen from the gear worn. All cards need it:
    // putting on one cape can take another off.
    inventory->UpdateAllCapesState();
}

CapePartialView* CapePartialView::Create(engine::GameObject& parent, Vec2 position) {
    engine::RectTransform* root = UiStyle::Rect(parent, "CapePartialView", kPanelSize, position);
    auto* panel = root->gameObject().AddComponent<CapePartialView>();
    engine::GameObject& self = root->gameObject();
    UiStyle::Panel(self, "Backing", kPanelSize, {}, "Panel/light")->SetColor({0.25f, 0.22f, 0.3f, 0.96f});
    panel->cape1 = CapeUI::Create(self, "Cape1", {-kCardSize.x - 16.0f, -20.0f});
    panel->cape2 = CapeUI::Create(self, "Cape2", {0.0f, -20.0f});
    panel->cape3 = CapeUI::Create(self, "Cape3", {kCardSize.x + 16.0f, -20.0f});
    UiStyle::CloseButton(self)->onClick.AddListener([panel] { panel->Hide(); });
    // Starts hidden and with empty cards; Show fills them.
    self.SetActive(false);
    return panel;
}

// Fetches the capes and tests their conditions anew, so progress made since the last opening
// appears here.
void CapePartialView::Show() {
    gameObject().SetActive(true);
    if (cape1) cape1->Init(CapeFactory::GetCape(ItemSeedController::Cape1));
    if (cape2) cape2->Init(CapeFactory::GetCape(ItemSeedController::Cape2));
    if (cape3) cape3->Init(CapeFactory::GetCape(ItemSeedController::Cape3));
}

void CapePartialView::Hide() {
    gameObject().SetActive(false);
}

// Touches only the buttons. The texts and pictures of a card change with the next Show.
void CapePartialView::UpdateAllCapesState() {
    for (CapeUI* cape : {cape1, cape2, cape3})
        if (cape) cape->SetEquipButton();
}

}  // namespace game
