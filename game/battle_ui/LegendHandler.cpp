/*
 * Explains the combat keywords of offered skills in up to four boxes. Create builds the button,
 * the plate and the boxes, then runs Awake to collect the boxes into the list that the other
 * methods walk. CheckLegend clears what the last offer left, joins the new descriptions into one
 * string and tests each entry of the keyword table against it. A hit fills the first free box and
 * brings up the button, whose press folds the plate in or out. A box counts as free while its
 * isShowing is false, so the reset has to come before the search.
 */
#include "game/battle_ui/LegendHandler.h"
#include "engine/core/World.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {
constexpr engine::Vec2 kBoxSize{470.0f, 150.0f};
// The gap lies between the boxes and around them: two columns make the plate 2 * 470 + 3 * 14 =
// 982 wide, and two rows make it 2 * 150 + 3 * 14 = 342 high.
constexpr float kBoxGap = 14.0f;
constexpr engine::Color kBoxColor{0.95f, 0.91f, 0.82f, 1.0f};
constexpr engine::Color kBoxText{0.16f, 0.12f, 0.08f, 1.0f};
}  // namespace

// Marks the box as taken through isShowing, which CreateLegend reads to find the next free one.
// The text is a child of the background, so switching the background on shows both.
void Legend::SetLegend(const std::string& header, const std::string& legendText) {
    ExtensionMethods::SetTranslatedText(*text, ExtensionMethods::ToColorString(header) + "\n" + legendText);
    background->SetActive(true);
    isShowing = true;
}

void Legend::ResetLegend() {
    text->SetText("");
    background->SetActive(false);
    isShowing = false;
}

const std::vector<LegendHandler::Keyword>& LegendHandler::Keywords() {
    // The order here decides which keywords get a box, not their order in the descriptions. Each
    // tag must start with its angle bracket, because the closing tag is made by inserting a slash
    // at index 1.
    static const std::vector<Keyword> keywords = {
        {"<DRAIN>", "Legend.Header.Drain", "Legend.Drain"},
        {"<INBACK>", "Legend.Header.Behind", "Legend.Behind"},
        {"<EXPLODE>", "Legend.Header.Explode", "Legend.Explode"},
        {"<ONSIGHT>", "Legend.Header.OnSight", "Legend.OnSight"},
        {"<MARKED>", "Legend.Header.Mark", "Legend.Mark"},
        {"<STUN>", "Legend.Header.Stun", "Legend.Stun"},
        {"<REFLECT>", "Legend.Header.Reflect", "Legend.Reflect"},
        {"<DEFLECT>", "Legend.Header.Deflect", "Legend.Deflect"},
        {"<EXECUTE>", "Legend.Header.Execute", "Legend.Execute"},
    };
    return keywords;
}

LegendHandler* LegendHandler::Create(engine::GameObject& parent, engine::Vec2 buttonPosition,
                                     engine::Vec2 boxesPosition) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = engine::RectTransform::Create("LegendHandler", &parent);
    root->StretchToParent();
    auto* handler = root->gameObject().AddComponent<LegendHandler>();

    engine::Button* button =
        UiStyle::TextButton(root->gameObject(), "LegendButton", battleui::Tr("Fight.Legend"), {250.0f, 70.0f},
                            buttonPosition, UiStyle::ButtonKind::Neutral);
    UiStyle::ButtonLabel(*button)->SetFontSize(28.0f);
    battleui::KeyCap(*button, "K");
    engine::Ref<LegendHandler> self(handler);
    // The listener holds a Ref rather than the raw pointer and tests it on each press, so nothing
    // happens once the Ref yields null.
    button->onClick.AddListener([self] {
        if (LegendHandler* h = self.Get()) h->OnPressLegendButton();
    });
    handler->LegendButton = &button->gameObject();

    // The boxes fold out over the cards, two by two, on a dark plate; a tap on it folds them in.
    engine::RectTransform* boxesRect =
        battleui::Rect(root->gameObject(), "LegendParent",
                       {2 * kBoxSize.x + 3 * kBoxGap, 2 * kBoxSize.y + 3 * kBoxGap}, boxesPosition);
    engine::GameObject& boxes = boxesRect->gameObject();
    auto* plate = boxes.AddComponent<engine::Image>();
    plate->SetSprite("Panel/dark");
    auto* fold = boxes.AddComponent<engine::Button>();
    fold->SetTransition(engine::Selectable::Transition::None);
    fold->onClick.AddListener([self] {
        if (LegendHandler* h = self.Get()) h->OnPressLegendButton();
    });
    handler->LegendParent = &boxes;
    Legend** slots[] = {&handler->Legend1, &handler->Legend2, &handler->Legend3, &handler->Legend4};
    for (int i = 0; i < 4; ++i) {
        // Column i % 2 and row i / 2 place the boxes around the plate's centre. With steps of 484
        // and 164, box 0 sits at (-242, 82), box 1 at (242, 82) and box 3 at (242, -82).
        const float x = (static_cast<float>(i % 2) - 0.5f) * (kBoxSize.x + kBoxGap);
        const float y = (0.5f - static_cast<float>(i / 2)) * (kBoxSize.y + kBoxGap);
        engine::RectTransform* slot =
            battleui::Rect(boxes, "Legend" + std::to_string(i + 1), kBoxSize, {x, y});
        auto* legend = slot->gameObject().AddComponent<Legend>();
        engine::Image* back =
            battleui::Picture(slot->gameObject(), "Background", "Panel/light", kBoxSize, {}, kBoxColor);
        legend->background = &back->gameObject();
        legend->text = battleui::Text(back->gameObject(), "Text", {kBoxSize.x - 32.0f, kBoxSize.y - 20.0f},
                                      {}, 25.0f, kBoxText, engine::Label::AlignH::Left, true);
        legend->text->SetAutoSizing(true);
        legend->text->SetFontSizeMax(25.0f);
        legend->text->SetFontSizeMin(16.0f);
        *slots[i] = legend;
    }
    // The panel waits hidden, so the handler's Awake comes late: the list is made now.
    handler->Awake();
    return handler;
}

void LegendHandler::Awake() {
    // Create calls this directly and the engine may call it again later; clearing first keeps a
    // second run from listing each box twice.
    legends.clear();
    for (Legend* legend : {Legend1, Legend2, Legend3, Legend4}) {
        if (legend) legends.push_back(legend);
    }
}

void LegendHandler::CheckLegend(const BattleLevelUp& offer) {
    std::vector<std::string> descriptions;
    for (const Skill* skill : offer.availableSkills) {
        if (skill) descriptions.push_back(skill->GetDescription(false));
    }
    CheckLegend(descriptions);
}

// Button and plate start hidden for each offer, so a plate left open does not carry over and the
// button returns only on a hit. Searching one joined string gives a keyword used by several skills
// a single box.
void LegendHandler::CheckLegend(const std::vector<std::string>& descriptions) {
    LegendButton->SetActive(false);
    LegendParent->SetActive(false);
    for (Legend* legend : legends) legend->ResetLegend();
    std::string joined;
    for (size_t i = 0; i < descriptions.size(); ++i) {
        if (i > 0) joined += ",";
        joined += descriptions[i];
    }
    for (const Keyword& keyword : Keywords()) CreateLegendIfStringContains(joined, keyword);
}

void LegendHandler::CreateLegendIfStringContains(const std::string& text, const Keyword& keyword) {
    if (text.find(keyword.tag) == std::string::npos) return;
    // Builds the matching end tag, so "<DRAIN>" gives "</DRAIN>" and the translated header is
    // wrapped in the keyword's own tag pair.
    std::string closing = keyword.tag;
    closing.insert(1, "/");
    CreateLegend(keyword.tag + battleui::Tr(keyword.headerKey) + closing, battleui::Tr(keyword.textKey));
    LegendButton->SetActive(true);
}

// Takes the first box not showing. When all four are taken the loop ends without effect, so a
// fifth keyword is dropped and the earlier ones stay.
void LegendHandler::CreateLegend(const std::string& header, const std::string& legendText) {
    for (Legend* legend : legends) {
        if (!legend->isShowing) {
            legend->SetLegend(header, legendText);
            return;
        }
    }
}

void LegendHandler::OnPressLegendButton() {
    LegendParent->SetActive(!LegendParent->activeSelf());
}

}  // namespace game
