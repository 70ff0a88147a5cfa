#pragma once
// The drawn screens of the local stand-ins (the store's purchase sheet, an advert, the consent
// form): one screen overlay above every game canvas, kept across scene loads, and a few plain
// widgets to build them from. While one is open it holds the keyboard: the game's own key
// handlers ask IsAnyOpen() and leave the keys to it, and the pointer cannot reach beneath its
// backdrop.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace platform {

class Overlay {
public:
    static constexpr int kSortingOrder = 10000;

    // A new screen-sized overlay root (dimmed backdrop included), active at once, surviving scene
    // loads; counted open until Close. It is a screen of the keyboard's focus ring, above every
    // view: Tab walks its buttons, Enter presses, and Escape runs `onEscape` when given.
    static engine::GameObject* Open(std::string name, std::function<void()> onEscape = nullptr);
    // Destroys the root (at the end of the frame) and stops counting it; a second close of the
    // same root is ignored.
    static void Close(engine::GameObject* root);
    static bool IsAnyOpen();
    static int OpenCount();

    // Widgets; positions are the centre's offset from the parent's centre, y up, in 1280x720 units.
    static engine::GameObject* Panel(engine::GameObject& parent, std::string name, engine::Vec2 size,
                                     engine::Vec2 position = {});
    static engine::Label* Text(engine::GameObject& parent, std::string name, std::string_view text,
                               engine::Vec2 size, engine::Vec2 position, float fontSize,
                               engine::Color color = {0.96f, 0.95f, 0.92f, 1.0f});
    static engine::Button* TextButton(engine::GameObject& parent, std::string name, std::string_view text,
                                      engine::Vec2 size, engine::Vec2 position, engine::Color tint);

    // Tests: forget every open overlay (their objects die with the scene reset).
    static void ResetForTests();
};

}  // namespace platform
