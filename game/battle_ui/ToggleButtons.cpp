/*
 * Each press ends in Show, which sets all pages and buttons anew, so no tab index is stored and
 * the open tab is read back from the pages' active flags.
 */
#include "game/battle_ui/ToggleButtons.h"

namespace game {

void ToggleButtons::OnPressSkills() {
    Show(SkillsUI, SkillsButton);
}
void ToggleButtons::OnPressPotions() {
    Show(PotionsUI, PotionButton);
}
void ToggleButtons::OnPressStats() {
    Show(StatsUI, StatsButton);
}

void ToggleButtons::OnPressNext() {
    if (SkillsUI && SkillsUI->activeSelf()) {
        OnPressPotions();
    } else if (PotionsUI && PotionsUI->activeSelf()) {
        OnPressStats();
    } else {
        // Reached from the stats page, and also when no page is active yet.
        OnPressSkills();
    }
}

void ToggleButtons::Show(engine::GameObject* page, engine::GameObject* button) {
    for (engine::GameObject* p : {SkillsUI, PotionsUI, StatsUI}) {
        if (p) p->SetActive(p == page);
    }
    for (engine::GameObject* b : {SkillsButton, PotionButton, StatsButton}) {
        if (!b) continue;
        if (auto* selectable = b->GetComponent<engine::Button>()) selectable->SetInteractable(b != button);
    }
}

}  // namespace game
