#pragma once
// The player's answers to what halts a fight that plays by itself: the first card of a level-up
// offer, a tap through the rage tutorial, and the meal at a camp. Whole-run tests call it every
// frame so the run is never left waiting on a panel.
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/views/ViewManagerWorld.h"

namespace testsupport {

inline void AnswerFightPanels() {
    if (auto* panel = game::CharacterUI::Instance(); panel != nullptr && panel->IsPanelOpen()) {
        panel->OnPressSkillButton1();
    }
    if (auto* tutorial = game::TutorialManager::Instance(); tutorial != nullptr && tutorial->IsShowingRageSteps()) {
        tutorial->OnPressTutorialBackground();
    }
    auto* views = game::ViewManagerWorld::Instance();
    auto* camp = views != nullptr ? views->GetView<game::CampView>(game::ViewType::Camp) : nullptr;
    if (camp != nullptr && camp->ChoicesOpen()) camp->ChoosePotion();
}

}  // namespace testsupport
