#pragma once
// One cell of the inventory grid: the item's picture in its rarity frame. A tap shows the item in
// the inventory's panels (the action the grid gives the cell) and highlights the cell; a second
// tap on the highlighted cell takes the highlight away, a tap on another cell moves it there.
//
// The highlighted cell is shared by every cell and outlives the grid that made it: the handle
// answers none once its cell is destroyed, so a rebuilt grid never reaches a cell that is gone.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/hero/items/Item.h"

namespace engine {
class GameObject;
}

namespace game {

class UIItem : public engine::Component {
public:
    // The template of a cell and of an empty cell (PrefabManager's UIItemPrefab and
    // UIItemEmptyPrefab).
    static constexpr const char* kTemplate = "UIItemPrefab";
    static constexpr const char* kEmptyTemplate = "UIItemEmptyPrefab";
    static constexpr engine::Vec2 kSize{118.0f, 96.0f};
    static constexpr engine::Vec2 kPictureSize{80.0f, 80.0f};
    static constexpr engine::Vec2 kTrinketPictureSize{105.0f, 105.0f};
    static constexpr engine::Color kHighlight{0.5f, 0.5f, 0.5f, 1.0f};

    static inline engine::Ref<UIItem> selectedItem;

    ItemPtr item;
    std::function<void()> OnButtonClick;
    engine::Image* itemImage = nullptr;
    engine::Image* itemBackground = nullptr;
    // The cell's own image, its highlight.
    engine::Image* highlight = nullptr;

    // Registers both templates (once per template table).
    static void RegisterTemplates();
    // The parts of a cell on a template's root.
    static void BuildCell(engine::GameObject& root);
    static void BuildEmptyCell(engine::GameObject& root);

    void SetItem(ItemPtr newItem, std::function<void()> action);
    void OnClick();
    static void ResetActiveButton();
};

}  // namespace game
