#pragma once
// The item grids' cells (the inventory's and the shop's): the cells of one kind a grid shows, how
// many cells it shows, clearing it, and moving the keyboard's focus ring over its cells. A cell
// taken out waits hidden for the end of the frame, so only shown children count.
#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectTransform.h"

namespace game::GridCells {

template <class Cell>
std::vector<Cell*> Shown(const engine::RectTransform* grid) {
    std::vector<Cell*> cells;
    if (grid == nullptr) return cells;
    for (engine::GameObject* child : grid->transform().children()) {
        if (!child->activeSelf()) continue;
        if (auto* cell = child->GetComponent<Cell>()) cells.push_back(cell);
    }
    return cells;
}

// Every shown cell, empty ones included.
inline int Count(const engine::RectTransform* grid) {
    if (grid == nullptr) return 0;
    int count = 0;
    for (engine::GameObject* child : grid->transform().children())
        if (child->activeSelf()) ++count;
    return count;
}

// Out of the layout at once; gone at the end of the frame.
inline void Clear(engine::RectTransform* grid) {
    if (grid == nullptr) return;
    const std::vector<engine::GameObject*> children = grid->transform().children();
    for (engine::GameObject* child : children) {
        if (!child->activeSelf()) continue;
        child->SetActive(false);
        engine::GameObject::Destroy(child);
    }
}

// The cell `step` away from the focused one (the first when none of them is focused), kept
// within the grid; -1 for an empty grid. The caller focuses it with Focus.
template <class Cell>
int StepFocus(const std::vector<Cell*>& cells, int step) {
    if (cells.empty()) return -1;
    int index = -1;
    if (engine::Selectable* focused = engine::FocusRing::Focused()) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (&cells[i]->gameObject() == &focused->gameObject()) index = static_cast<int>(i);
    }
    return index < 0 ? 0 : std::clamp(index + step, 0, static_cast<int>(cells.size()) - 1);
}

template <class Cell>
void Focus(Cell* cell) {
    if (auto* button = cell ? cell->template GetComponent<engine::Button>() : nullptr) engine::FocusRing::Focus(button);
}

}  // namespace game::GridCells
