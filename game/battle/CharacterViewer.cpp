#include "game/battle/CharacterViewer.h"

namespace game {

CharacterViewer::CharacterViewer() {
    RegisterMethod("HideHurtFace", [] {});
}

void CharacterViewer::ShowHurtFace(float seconds) {
    CancelInvoke("HideHurtFace");
    Invoke("HideHurtFace", seconds);
}

}  // namespace game
