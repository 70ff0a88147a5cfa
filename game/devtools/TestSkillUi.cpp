/*
 * Shows the skill catalogue three skills at a time and counts the text mismatches of each page.
 * Start fills SkillFactory from the table, resets the skills to their base values and draws the
 * first page; after that Update moves index and calls SetButton when it changed. index is the id
 * on the left card, and the other two cards take the next two ids.
 */
#include "game/devtools/TestSkillUi.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/devtools/SkillTextCheck.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"

namespace game {

void TestSkillUi::Start() {
    if (auto rows = Load("skillsdata", "", true)) {
        SkillFactory::CreateSkills(*rows);
    } else {
        engine::Log::Error("Skill texts: the table skillsdata could not be read");
    }
    for (Skill* skill : SkillFactory::GetAllSkills()) skill->ResetToBaseValues();
    SetButton();
    LocalizationManager::Instance().SetLanguage(language);
}

void TestSkillUi::Update() {
    using engine::Input;
    using engine::Key;
    // Left and Right held together add and subtract three, so index ends equal to before and
    // nothing is redrawn.
    const int before = index;
    if (Input::GetKey(Key::Right)) index += 3;
    if (Input::GetKey(Key::Left)) index -= 3;
    if (Input::GetKeyDown(Key::Up)) index += 3;
    if (Input::GetKeyDown(Key::Down)) index -= 3;
    // Read after the arrows, so Q wins over an arrow in the same frame.
    if (Input::GetKeyDown(Key::Q)) index = 1;
    if (index != before) SetButton();
}

std::optional<BalancingTable> TestSkillUi::Load(std::string_view name, std::string_view keyGameSettings,
                                                bool useLocalBalancing) {
    if (useLocalBalancing || keyGameSettings.empty()) return CSVReader::Read(name);
    return CSVReader::ReadFromString(keyGameSettings);
}

void TestSkillUi::SetButton() {
    LocalizationManager& localization = LocalizationManager::Instance();
    if (localization.ChoosenLanguage != language) localization.SetLanguage(language);
    // Counting from 1 in threes, the last page is 304 to 306; at 307 the sum is 309 and the cards,
    // count and label are left as they were.
    if (index + 2 > kLastId) return;
    mismatchesOnPage = 0;
    LevelUpButton* cards[] = {levelUpButtonLeft, levelUpButtonMiddle, levelUpButtonRight};
    for (int i = 0; i < 3; ++i) {
        Skill* skill = SkillFactory::FindSkill(static_cast<SkillID>(index + i));
        // An id without a skill, or a card not set in the scene, is skipped and adds nothing to
        // the count.
        if (skill == nullptr || cards[i] == nullptr) continue;
        cards[i]->SetButton(*skill, false);
        mismatchesOnPage += SkillTextCheck::CheckSkill(*skill);
    }
    if (pageLabel != nullptr) {
        pageLabel->SetText("Skills " + std::to_string(index) + " to " + std::to_string(index + 2) + " in " +
                           engine::EnumToString(language) + ": " + std::to_string(mismatchesOnPage) +
                           " wrong counts (see the log)");
    }
}

}  // namespace game
