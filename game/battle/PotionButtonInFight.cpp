/*
 * Builds a potion button from engine UI parts and matches its look to the potion in its slot. The
 * button changes no potion itself: a tap goes to the potion manager, which drinks and lets the
 * potion call back to change the picture. The part pointers are tested before use, so a button
 * that lacks a label or picture still works.
 */
#include "game/battle/PotionButtonInFight.h"

#include "engine/tween/FeedbackPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleSprites.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "game/views/UiStyle.h"

namespace game {

PotionButtonInFight* PotionButtonInFight::Create(engine::RectTransform& parent, float size) {
    BattleSprites::Register();
    engine::RectTransform* root = UiStyle::Rect(parent.gameObject(), "PotionButton", {size, size});
    engine::GameObject& object = root->gameObject();
    auto* button = object.AddComponent<PotionButtonInFight>();
    button->background = object.AddComponent<engine::Image>();
    button->background->SetSprite(button->fullBackgroundSprite);
    auto* press = object.AddComponent<engine::Button>();
    // The listener holds a bare pointer, which relies on both components belonging to the same
    // object.
    press->onClick.AddListener([button] { button->OnPressed(); });

    // Inner measures are fractions of the button's size: at size 100 the picture is 72 wide and
    // the label 30 high, set 36 below the centre.
    button->potionImage = UiStyle::Icon(object, "Potion", "healingpotion_small", {size * 0.72f, size * 0.72f},
                                        {0.0f, size * 0.08f});
    engine::Label* text = UiStyle::Body(object, "Text", "", {size, size * 0.3f}, {0.0f, -size * 0.36f});
    text->SetFontSize(UiStyle::kSmallSize);
    button->potionText = text;
    button->textObject = &text->gameObject();

    button->player = object.AddComponent<engine::FeedbackPlayer>();
    button->player->AddEffect(engine::FeedbackEffect::PunchScale({0.15f, 0.15f, 0.0f}, 0.25f, 2));
    return button;
}

void PotionButtonInFight::Awake() {
    // Fills the pointer only when nothing has set it, for an object that already carries a
    // feedback player.
    if (!player) player = GetComponent<engine::FeedbackPlayer>();
}

bool PotionButtonInFight::HasPotion() const {
    return potionSlot && potionSlot->potion;
}

void PotionButtonInFight::SetButtonApperance(const HealingPotion& potion) {
    if (potionImage) potionImage->SetSprite(potion.GetSpriteName());
    if (potionText) potionText->SetText(potion.GetUIText());
    if (textObject) textObject->SetActive(!potion.HasBeenUsed);
    if (background) background->SetSprite(potion.HasBeenUsed ? emptyBackgroundSprite : fullBackgroundSprite);
}

void PotionButtonInFight::HidePotionImage() {
    // Asks for the empty picture outright instead of going by the used flag, because
    // HealingPotion::Drink calls this before it sets that flag.
    if (HasPotion() && potionImage) potionImage->SetSprite(potionSlot->potion->GetEmptySpriteName());
    if (background) background->SetSprite(emptyBackgroundSprite);
    if (textObject) textObject->SetActive(false);
    if (player) player->Play();
}

void PotionButtonInFight::ShowPotionImage() {
    if (!HasPotion()) return;
    // Takes the full picture by type, whatever the used flag says; PotionManager::ResetPotionSlot
    // clears the flag before calling.
    if (potionImage) potionImage->SetSprite(HealingPotion::FullSpriteName(potionSlot->potion->PotionType));
    if (potionText) potionText->SetText(potionSlot->potion->GetUIText());
    if (textObject) textObject->SetActive(true);
    if (background) background->SetSprite(fullBackgroundSprite);
}

void PotionButtonInFight::OnPressed() {
    // A button the manager does not list gets index -1, which DrinkPotion turns away.
    if (auto* manager = PotionManager::Instance()) manager->DrinkPotion(manager->IndexOf(this));
}

}  // namespace game
