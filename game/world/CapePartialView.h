#pragma once
// The cape panel of the inventory: the three capes side by side. An unlocked cape shows its name,
// picture, armour, bonus line and an equip or remove button; a locked one its name, a grey picture
// and what unlocks it. Each opening rebuilds the panels from the capes and the player's progress.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hero/items/Item.h"

namespace game {

class CapeUI : public engine::Component {
public:
    static constexpr engine::Color kWornLabel{0.5f, 0.5f, 0.5f, 1.0f};
    // More Obsidian league results than this unlock the champion's cape.
    static constexpr int kObsidianResultsNeeded = 10;

    static CapeUI* Create(engine::GameObject& parent, std::string name, engine::Vec2 position);

    engine::Label* Description = nullptr;
    engine::Label* RequirmentLabel = nullptr;
    engine::Image* itemImage = nullptr;
    engine::GameObject* EquipButton = nullptr;
    engine::Label* EquipButtonLabel = nullptr;
    engine::Label* ArmorLabel = nullptr;
    engine::Label* CapeName = nullptr;
    engine::GameObject* ArmorObject = nullptr;
    ItemPtr capeItem;

    void Init(const ItemPtr& item);
    bool IsUnlocked() const;
    void SetEquipButton();
    std::string GetUnlockText() const;
    std::string GetLockedSprite(const Item& item) const;
    std::string GetObsidianString() const;
    void OnClickEquip();
};

class CapePartialView : public engine::Component {
public:
    static CapePartialView* Create(engine::GameObject& parent, engine::Vec2 position);

    CapeUI* cape1 = nullptr;
    CapeUI* cape2 = nullptr;
    CapeUI* cape3 = nullptr;

    void Show();
    void Hide();
    void UpdateAllCapesState();
    bool IsShown() const { return gameObject().activeSelf(); }
};

}  // namespace game
