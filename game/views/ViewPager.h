#pragma once
// Pages through the items of a list view: a 1-based page pointer, a page size, and the two arrows
// that step it. The view fills its list from GetItemsToShow in the arrow callbacks and then calls
// SetPageButtons with the list's length. UiStyle::Pager builds the arrows and wires them here.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioClipID.h"

namespace game {

class ViewPager : public engine::Component {
public:
    static constexpr AudioClipID kNoSound = AudioClipID::None;
    static constexpr float kPressVolume = 0.1f;

    int PagePointer = 1;
    int NumberOfItemsPerPage = 0;
    engine::GameObject* pagerButtons = nullptr;  // holds both arrows
    engine::GameObject* pagerButtonLeft = nullptr;
    engine::GameObject* pagerButtonRight = nullptr;
    std::function<void()> OnPressLeft;
    std::function<void()> OnPressRight;
    // Played on a press through the scene's sound effects.
    AudioClipID audioClip = kNoSound;

    void Init(std::function<void()> onPressLeft, std::function<void()> onPressRight, int numberOfItemsPerPage,
              AudioClipID playOnClick);
    void Reset() { PagePointer = 1; }
    void HideButtons();
    void SetPageButtons(int numberOfSellItemsInTotal);
    void PressLeftSellButton();
    void PressRightSellButton();

    template <class T>
    std::vector<T> GetItemsToShow(const std::vector<T>& items) const {
        const auto skip = static_cast<std::size_t>(std::max(0, NumberOfItemsPerPage * (PagePointer - 1)));
        const auto take = static_cast<std::size_t>(std::max(0, NumberOfItemsPerPage));
        if (skip >= items.size()) return {};
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), skip + take));
        return std::vector<T>(items.begin() + static_cast<std::ptrdiff_t>(skip), end);
    }

private:
    void PlayPressSound() const;
};

}  // namespace game
