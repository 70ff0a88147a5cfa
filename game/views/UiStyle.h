#pragma once
// The one look of the game's views and boxes, built from code: dark rounded panels over a dimmed
// screen, gold titles, light body text and tinted buttons whose colours come from the named
// colours (Colors). Sizes are canvas units of the 1280x720 reference screen; text sizes are
// chosen to stay readable there.
//
// A view built with these helpers:
//     auto* view = UiStyle::CreateView<MyView>(managerObject, "MyView", ViewType::Settings);
//     UiStyle::Backdrop(view->gameObject());
//     auto* panel = UiStyle::Panel(view->gameObject(), "Panel", {820, 520});
//     UiStyle::Title(panel->gameObject(), "Title", key text, {0, 200});
//     UiStyle::CloseButton(panel->gameObject())->onClick.AddListener([view] { view->CloseView(); });
// Positions are the centre's offset from the parent's centre, y up.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Colors.h"
#include "game/views/ViewType.h"

namespace game {

class ViewPager;

namespace UiStyle {

// ---- palette ----
inline constexpr engine::Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kTextColor{0.96f, 0.95f, 0.92f, 1.0f};
inline constexpr engine::Color kTitleColor = Colors::GOLDUICOLOR.ToColor();
inline constexpr engine::Color kAcceptColor = Colors::HEALCOLORRGB.ToColor();
inline constexpr engine::Color kDeclineColor = Colors::CRITICALCOLORRGB.ToColor();
inline constexpr engine::Color kNeutralColor = Colors::SETCOLORRGB.ToColor();

// ---- type ----
inline constexpr float kTitleSize = 44.0f;
inline constexpr float kBodySize = 32.0f;
inline constexpr float kBodyMinSize = 22.0f;
inline constexpr float kButtonTextSize = 32.0f;
inline constexpr float kSmallSize = 24.0f;

// ---- sprites ----
inline constexpr std::string_view kPanelSprite = "Panel/dark";
inline constexpr std::string_view kButtonSprite = "Panel/button";

enum class ButtonKind { Accept, Decline, Neutral };
engine::Color ButtonColor(ButtonKind kind);

// The screen canvas that holds a scene's views (put the ViewManagerWorld on its object).
engine::Canvas* CreateViewCanvas(std::string name = "Views", int sortingOrder = 100);

// A rectangle of this size centred on the parent's centre plus `position`.
engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position = {});
// A rectangle that fills the parent.
engine::RectTransform* Fill(engine::GameObject& parent, std::string name);

// A view object filling the screen under the manager's object, hidden until opened.
template <class T>
T* CreateView(engine::GameObject& manager, std::string name, game::ViewType type) {
    engine::RectTransform* root = Fill(manager, std::move(name));
    T* view = root->gameObject().template AddComponent<T>();
    view->ViewType = type;
    root->gameObject().SetActive(false);
    return view;
}

// The dimmed screen behind a view; it takes the pointer so nothing beneath can be pressed.
engine::Image* Backdrop(engine::GameObject& parent);
// A rounded nine-slice panel over a soft shadow (a sibling placed just before it).
engine::Image* Panel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                     engine::Vec2 position = {}, std::string_view sprite = kPanelSprite);
// One line of gold title text, centred.
engine::Label* Title(engine::GameObject& parent, std::string name, std::string_view text,
                     engine::Vec2 position, engine::Vec2 size = {700.0f, 60.0f});
// Wrapped body text, centred, shrinking down to kBodyMinSize when it would not fit.
engine::Label* Body(engine::GameObject& parent, std::string name, std::string_view text, engine::Vec2 size,
                    engine::Vec2 position = {});
// A small icon picture ("Icon/coin").
engine::Image* Icon(engine::GameObject& parent, std::string name, std::string_view sprite, engine::Vec2 size,
                    engine::Vec2 position = {});
// A tinted rounded button with its text on a child label named "Text".
engine::Button* TextButton(engine::GameObject& parent, std::string name, std::string_view text,
                           engine::Vec2 size, engine::Vec2 position, ButtonKind kind);
// A tinted rounded button showing an icon.
engine::Button* IconButton(engine::GameObject& parent, std::string name, std::string_view icon,
                           engine::Vec2 size, engine::Vec2 position, ButtonKind kind);
// A round close button in the panel's top right corner.
engine::Button* CloseButton(engine::GameObject& panel);
// The label of a text button (its first child label).
engine::Label* ButtonLabel(const engine::Button& button);

// Left and right arrows at the bottom of a list, driving a ViewPager on their holder object.
ViewPager* Pager(engine::GameObject& parent, engine::Vec2 position, float spread = 300.0f);

}  // namespace UiStyle
}  // namespace game
