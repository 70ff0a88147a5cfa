// The text helpers that write into interface widgets.
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"

namespace game::ExtensionMethods {

// Arabic text goes through FixArabicNumbers before it reaches the label; text in the other
// languages is set as it came.
void SetTranslatedText(engine::Label& label, std::string_view value) {
    const bool arabic = LocalizationManager::Instance().ChoosenLanguage == LanguageGame::Arabic;
    label.SetText(arabic ? FixArabicNumbers(value) : std::string(value));
}

// Both early returns and a failed sprite load leave the widget's present sprite alone. With
// useDefaultForCommon, a Common item therefore keeps whatever the background already shows.
void ToItemContainerBackground(ItemRarity rarity, engine::Image& background, bool useDefaultForCommon) {
    if (useDefaultForCommon && rarity == ItemRarity::Common) return;
    const std::string name = ItemContainerSpriteName(rarity);
    if (name.empty()) return;
    if (auto sprite = HelperMethods::LoadSpriteFromResources(name)) background.SetSprite(*sprite);
}

}  // namespace game::ExtensionMethods
