/*
 * Builds three fixed capes into one static list and hands out shared pointers to them by seed.
 * Names are translated while building, so the localization has to be ready before CreateCapeItems
 * runs. The middle cape takes its colours from the party's recorded ruler choice, once at building
 * and again at each refresh; the refresh recolours the existing object, so a hero already wearing
 * it shows the change.
 */
#include "game/hero/items/CapeFactory.h"

#include "game/common/LocalizationManager.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemSeedController.h"

namespace game {
namespace {

// The bool exists only for its initialiser, which registers the reset during static
// initialisation.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("CapeFactory", [] { CapeFactory::ResetForTests(); });

}  // namespace

void CapeFactory::CreateCapeItems() {
    // A second build would put a second object behind each seed, while a worn cape must stay the
    // one GetCape returns.
    if (!CapeItems.empty()) return;
    auto& localization = LocalizationManager::Instance();
    // The two numbers are item level and armour, here 5 and 3.
    AddItem(ItemSeedController::Cape1, "Base 01", localization.GetTranslation("Cape.FullFillment.Name"), 5, 3,
            {175, 155, 103}, {175, 155, 103}, {175, 155, 103});
    AddItem(ItemSeedController::Cape2, "Fantasy 00", localization.GetTranslation("Cape.Fever.Name"), 6, 5,
            GetFeverDreamColor1(), GetFeverDreamColor2(), GetFeverDreamColor2());
    AddItem(ItemSeedController::Cape3, "Fantasy 01", localization.GetTranslation("Cape.Champion.Name"), 7, 7,
            {221, 172, 46}, {175, 46, 46}, {206, 184, 125});
}

void CapeFactory::AddItem(int seed, std::string partName, std::string name, int itemLevel, int armor,
                          engine::Color32 color1, engine::Color32 color2, engine::Color32 color3) {
    auto cape = std::make_shared<CapeItem>(seed);
    cape->ItemCategory = ItemCategory::Cape;
    cape->SetName(std::move(name), 0);
    cape->SetPreFabPartName(std::move(partName));
    cape->SetColorPreset(color1, color2, color3);
    cape->Armor = armor;
    cape->ItemLevel = itemLevel;
    cape->ItemRarity = ItemRarity::Common;
    // Takes the cape itself, so it is made after level, armour and rarity have their final values.
    cape->itemBonuses.push_back(std::make_shared<MaxHPItemBonus>(*cape));
    CapeItems.push_back(std::move(cape));
}

// The first recorded ruler in this order wins; with none recorded the cape gets {79, 90, 79}.
engine::Color32 CapeFactory::GetFeverDreamColor1() {
    const Party& party = Party::Instance();
    if (party.HasChoice(InGameChoices::ChooseRuler1)) return {64, 64, 129};
    if (party.HasChoice(InGameChoices::ChooseRuler2)) return {40, 40, 40};
    if (party.HasChoice(InGameChoices::ChooseRuler3)) return {128, 64, 64};
    return {79, 90, 79};
}

// Serves as second and third colour. It must test the rulers in the same order as
// GetFeverDreamColor1, or the cape could mix two rulers' colours.
engine::Color32 CapeFactory::GetFeverDreamColor2() {
    const Party& party = Party::Instance();
    if (party.HasChoice(InGameChoices::ChooseRuler1)) return {100, 100, 159};
    if (party.HasChoice(InGameChoices::ChooseRuler2)) return {85, 85, 85};
    if (party.HasChoice(InGameChoices::ChooseRuler3)) return {90, 79, 79};
    return {62, 70, 62};
}

// Before the capes are built the loop finds nothing, which loses nothing: building reads the
// choice itself.
void CapeFactory::RefreshFeverDreamColors() {
    for (const std::shared_ptr<Item>& cape : CapeItems) {
        if (cape->Seed != ItemSeedController::Cape2) continue;
        cape->SetColorPreset(GetFeverDreamColor1(), GetFeverDreamColor2(), GetFeverDreamColor2());
    }
}

ItemPtr CapeFactory::GetCape(int itemSeed) {
    for (const std::shared_ptr<Item>& cape : CapeItems) {
        if (cape->Seed == itemSeed) return cape;
    }
    return nullptr;
}

}  // namespace game
