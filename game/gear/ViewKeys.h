#pragma once
// The keys of the item screens beyond what the focus ring answers (Tab, Enter and Space on the
// highlighted widget, Escape): a view takes a key only while it is the ring's topmost screen, and
// takes it for good, so no screen below acts on the same press.
#include "engine/input/Input.h"
#include "game/views/View.h"

namespace game::ViewKeys {

// The view is the topmost screen, the one the keys belong to.
bool HasKeys(const View& view);
// The key went down this frame and the view has the keys; the press is used up.
bool Take(const View& view, engine::Key key);
// Closes the view as the rest of the game does, through the scene's view manager by its type;
// by itself in a scene without one.
void Close(View& view);

}  // namespace game::ViewKeys
