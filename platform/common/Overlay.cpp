/*
 * Creates and tracks full-screen modal overlays and builds their panels, labels and buttons. Open
 * records each root in a process-wide list, Close takes it out and destroys it, and the open count
 * comes from that list after dead roots are pruned. The widget helpers place their objects through
 * Centered and hold no state.
 */
#include "platform/common/Overlay.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace platform {
namespace {

std::vector<engine::Ref<engine::GameObject>>& OpenRoots() {
    static auto* open = new std::vector<engine::Ref<engine::GameObject>>();
    return *open;
}

// A root can also go without Close, for instance when something else destroys it; pruning keeps
// such a root from counting as open.
void DropDead() {
    auto& open = OpenRoots();
    open.erase(std::remove_if(open.begin(), open.end(),
                              [](const engine::Ref<engine::GameObject>& r) {
                                  return !r.Get() || r.Get()->IsDestroying();
                              }),
               open.end());
}

engine::RectTransform* Centered(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                engine::Vec2 position) {
    engine::RectTransform* rect = engine::RectTransform::Create(std::move(name), &parent);
    rect->SetCentered(size, position);
    return rect;
}

}  // namespace

// The root survives scene loads, so the caller must hand it to Close when finished.
engine::GameObject* Overlay::Open(std::string name, std::function<void()> onEscape) {
    engine::Canvas* canvas = engine::Canvas::Create(std::move(name), engine::RenderMode::ScreenSpaceOverlay, kSortingOrder);
    engine::GameObject* root = &canvas->gameObject();
    engine::GameObject::DontDestroyOnLoad(root);
    engine::RectTransform* backdrop = engine::RectTransform::Create("Backdrop", root);
    backdrop->StretchToParent();
    // The backdrop takes every pointer press, so nothing of the game beneath can be pressed.
    backdrop->gameObject().AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    auto* scope = root->AddComponent<engine::FocusScope>();
    if (onEscape) {
        scope->onEscape = [onEscape = std::move(onEscape)] {
            onEscape();
            return true;
        };
    }
    DropDead();
    OpenRoots().push_back(engine::Ref<engine::GameObject>(root));
    return root;
}

void Overlay::Close(engine::GameObject* root) {
    if (!root) return;
    auto& open = OpenRoots();
    auto it = std::find_if(open.begin(), open.end(), [root](const auto& r) { return r.Get() == root; });
    // Only the address is compared, so a root closed before is not touched again.
    if (it == open.end()) return;
    // Taken off the list first, so the count drops now although the object lives until the end of
    // the frame.
    open.erase(it);
    engine::GameObject::Destroy(root);
}

bool Overlay::IsAnyOpen() { return OpenCount() > 0; }

int Overlay::OpenCount() {
    DropDead();
    return static_cast<int>(OpenRoots().size());
}

engine::GameObject* Overlay::Panel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                   engine::Vec2 position) {
    auto* image = Centered(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Image>();
    image->SetSprite("Panel/dark");
    return &image->gameObject();
}

engine::Label* Overlay::Text(engine::GameObject& parent, std::string name, std::string_view text,
                             engine::Vec2 size, engine::Vec2 position, float fontSize, engine::Color color) {
    auto* label = Centered(parent, std::move(name), size, position)->gameObject().AddComponent<engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAutoSizing(true);
    label->SetFontSizeMax(fontSize);
    // A size of 30 may shrink to 18 to fit; at 14 both limits are 14, so the text keeps its size.
    label->SetFontSizeMin(std::min(fontSize, 18.0f));
    label->SetColor(color);
    label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
    label->SetWordWrapping(true);
    // Lets presses on a caption reach the button image beneath it.
    label->SetRaycastTarget(false);
    label->SetText(std::string(text));
    return label;
}

engine::Button* Overlay::TextButton(engine::GameObject& parent, std::string name, std::string_view text,
                                    engine::Vec2 size, engine::Vec2 position, engine::Color tint) {
    engine::RectTransform* rect = Centered(parent, std::move(name), size, position);
    auto* image = rect->gameObject().AddComponent<engine::Image>();
    image->SetSprite("Panel/button");
    image->SetColor(tint);
    auto* button = rect->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The caption is inset by 10 at the left and right and 5 at top and bottom: a 200 by 60 button
    // gets a 180 by 50 label.
    Text(rect->gameObject(), "Text", text, {size.x - 20.0f, size.y - 10.0f}, {}, 30.0f, engine::Color::White())
        ->SetBold(true);
    return button;
}

// Destroys nothing; roots still alive are merely no longer counted, and Close ignores them.
void Overlay::ResetForTests() { OpenRoots().clear(); }

}  // namespace platform
