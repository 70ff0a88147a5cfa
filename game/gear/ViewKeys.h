#pragma once
// Which open view takes the keyboard and lies on top. The views of a scene are the children of its
// view manager and are drawn in child order; a view of the item screens brings itself to the top
// when it opens (under the message box, which stays above everything), so the keys belong to the
// showing view drawn last, and to none while a message box waits for an answer.
#include "engine/input/Input.h"
#include "game/views/View.h"

namespace game::ViewKeys {

// Draws the view above its sibling views, the message box excepted.
void BringToFront(View& view);
bool HasKeys(const View& view);
// The key went down this frame, the view has the keys and no view took the key before it this
// frame; the view takes it (a view that closes on Escape leaves no Escape to the one below).
bool Take(const View& view, engine::Key key);

}  // namespace game::ViewKeys
