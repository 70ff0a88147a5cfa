#pragma once
// One potion button of the battle HUD: it shows the potion of the slot it points at (full or
// empty picture, the heal as text) and drinks it when tapped. The HUD lays the buttons out; the
// potion manager lists them in slot order and fills them when the fight starts.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Label;
class FeedbackPlayer;
class RectTransform;
}  // namespace engine

namespace game {

class HealingPotion;
class PotionSlot;

class PotionButtonInFight : public engine::Component {
public:
    // A button of the given size under a parent of the HUD, with its picture and label.
    static PotionButtonInFight* Create(engine::RectTransform& parent, float size);

    void Awake() override;

    // A slot is set and holds a potion.
    bool HasPotion() const;
    // Picture, label and background from the potion and its used state.
    void SetButtonApperance(const HealingPotion& potion);
    // The empty look: empty picture and background, no label, the use feedback.
    void HidePotionImage();
    // The full look again.
    void ShowPotionImage();
    void AddPotionSlot(std::shared_ptr<PotionSlot> slot) { potionSlot = std::move(slot); }
    // The tap: drinks through the potion manager, by this button's index.
    void OnPressed();

    engine::Image* potionImage = nullptr;
    engine::Label* potionText = nullptr;
    engine::Ref<engine::GameObject> textObject;
    engine::Image* background = nullptr;
    engine::FeedbackPlayer* player = nullptr;
    std::shared_ptr<PotionSlot> potionSlot;
    std::string emptyBackgroundSprite = "Panel/dark";
    std::string fullBackgroundSprite = "Panel/button";
};

}  // namespace game
