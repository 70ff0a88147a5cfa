#include "game/gear/ViewKeys.h"

#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/views/ViewManagerWorld.h"

namespace game::ViewKeys {

namespace {

// Where a view lies among the views of its parent, or -1 for one that is not a sibling of `view`.
int Depth(const View& other, const View& view) {
    if (other.transform().parent() != view.transform().parent()) return -1;
    return other.transform().GetSiblingIndex();
}

}  // namespace

void BringToFront(View& view) {
    view.transform().SetAsLastSibling();
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views == nullptr) return;
    for (const auto& ref : views->views) {
        View* box = ref.Get();
        if (box != nullptr && box != &view && box->ViewType == ViewType::DialogBox && Depth(*box, view) >= 0)
            box->transform().SetAsLastSibling();
    }
}

bool HasKeys(const View& view) {
    if (!view.IsShowing) return false;
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views == nullptr) return true;
    const int depth = view.transform().GetSiblingIndex();
    for (const auto& ref : views->views) {
        const View* other = ref.Get();
        if (other == nullptr || other == &view || !other->IsShowing) continue;
        if (other->ViewType == ViewType::DialogBox) return false;
        if (Depth(*other, view) > depth) return false;
    }
    return true;
}

bool Take(const View& view, engine::Key key) {
    static std::array<int64_t, static_cast<std::size_t>(engine::Key::Count)> takenOnFrame = [] {
        std::array<int64_t, static_cast<std::size_t>(engine::Key::Count)> frames{};
        frames.fill(-1);
        return frames;
    }();
    if (!engine::Input::GetKeyDown(key) || !HasKeys(view)) return false;
    int64_t& taken = takenOnFrame[static_cast<std::size_t>(key)];
    if (taken == engine::Time::frameCount()) return false;
    taken = engine::Time::frameCount();
    return true;
}

}  // namespace game::ViewKeys
