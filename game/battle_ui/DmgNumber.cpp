/*
 * Builds one floating-text widget and keeps it consistent while it is shown. Create makes the
 * labels, shadows and icon slots, records the defaults that later texts are reset to, and leaves
 * the object inactive. While a text is shown, Update moves its x with the hero if it is a
 * following one, and the tweens handed to Keep drive the rest. StopAnimations has to run before
 * the widget is used for another text, because those tweens write to the same labels and position.
 */
#include "game/battle_ui/DmgNumber.h"
#include "engine/core/World.h"

#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"

namespace game {

namespace {
// Canvas units of the floating-number canvas (see BattleUiScene: 0.05 world units each).
constexpr engine::Vec2 kLabelSize{80.0f, 14.0f};
constexpr float kIconSide = 7.0f;
constexpr float kIconGap = 1.4f;
constexpr float kFrameMargin = 0.9f;
const engine::Color kWhite = engine::Color::White();
constexpr engine::Color kShadow{0.05f, 0.03f, 0.03f, 0.75f};
constexpr engine::Vec2 kShadowOffset{0.45f, -0.45f};
}  // namespace

DmgNumber* DmgNumber::Create(engine::GameObject& parent, const std::string& name) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = battleui::Rect(parent, name, kLabelSize);
    engine::GameObject& o = root->gameObject();
    auto* number = o.AddComponent<DmgNumber>();

    // Both shadows are created before the labels they belong to, so they lie beneath them.
    number->textShadow = battleui::Text(o, "TextShadow", kLabelSize, kShadowOffset, 8.0f, kShadow);
    number->textShadow->SetBold(true);
    number->statustextShadow =
        battleui::Text(o, "StatusTextShadow", kLabelSize, kShadowOffset, 7.0f, kShadow);
    number->statustextShadow->SetBold(true);
    number->text = battleui::Text(o, "Text", kLabelSize, {}, 8.0f, kWhite);
    number->text->SetBold(true);
    number->statustext = battleui::Text(o, "StatusText", kLabelSize, {}, 7.0f, kWhite);
    number->statustext->SetBold(true);
    number->extraText = battleui::Text(o, "CriticalText", kLabelSize, {0.0f, 8.5f}, 5.0f, kWhite);
    number->extraText->SetBold(true);
    number->drainText =
        battleui::Text(o, "DrainText", kLabelSize, {0.0f, -7.0f}, 4.0f, Colors::DRAINCOLORRGB.ToColor());
    number->drainText->SetText(battleui::Tr("Legend.Header.Drain"));
    number->ArmorImage = battleui::Picture(o, "ArmorImage", "Icon/shield", {8.0f, 8.0f}, {-9.0f, 0.0f});

    // The row has its pivot on the left, so moving it sets where the icons begin, however many are
    // shown.
    number->iconRow = battleui::Rect(o, "Icons", {kIcons * (kIconSide + kIconGap), kIconSide}, {},
                                     battleui::kCenter, battleui::kLeft);
    for (int i = 0; i < kIcons; ++i) {
        // Icon centres are measured from the middle of the row, 8.4 units apart. The row is 50.4
        // wide, so the first sits at 3.5 - 25.2 = -21.7 and the sixth at 42 + 3.5 - 25.2 = 20.3.
        const engine::Vec2 at{
            i * (kIconSide + kIconGap) + kIconSide / 2.0f - kIcons * (kIconSide + kIconGap) / 2.0f, 0.0f};
        engine::Image* icon = battleui::Picture(
            number->iconRow->gameObject(), "Image" + std::to_string(i + 1), "", {kIconSide, kIconSide}, at);
        number->Images[static_cast<size_t>(i)] = icon;
        // The frame is an edge drawn over the icon, so it comes and goes with it.
        number->Frames[static_cast<size_t>(i)] =
            battleui::Picture(icon->gameObject(), "Frame" + std::to_string(i + 1), "Panel/outline",
                              {kIconSide + kFrameMargin, kIconSide + kFrameMargin});
        number->Images[static_cast<size_t>(i)]->SetPreserveAspect(true);
    }
    number->firstIconHome = number->Images[0]->rectTransform().anchoredPosition();
    // The widget waits hidden, so its Awake runs only when it first shows: the size is read now.
    number->critTextDefault = number->extraText->fontSize();
    o.SetActive(false);
    return number;
}

// Reads the same size that Create stored, because a critical text sets the label back to
// critTextDefault before it activates the widget.
void DmgNumber::Awake() {
    if (extraText) critTextDefault = extraText->fontSize();
}

// Changes x alone, so the rise keeps control of y. The text follows the hero and not its target,
// so a following text about another being would move over to him.
void DmgNumber::Update() {
    if (!followCharacter) return;
    Being* hero = battleui::Hero();
    if (!hero) return;
    engine::Vec3 p = transform().position();
    p.x = hero->transform().position().x + xNudge;
    transform().SetPosition(p);
}

// Meant for the two main labels: ShadowOf answers with the status shadow for anything other than
// text.
void DmgNumber::SyncShadow(const engine::Label& label) {
    engine::Label* shadow = ShadowOf(&label);
    if (!shadow) return;
    shadow->SetText(label.text());
    shadow->SetFontSize(label.fontSize());
}

// Finished tweens stay in the list as well, since this is the one place that empties it.
void DmgNumber::StopAnimations() {
    for (engine::Tween& t : tweens_) t.Kill();
    tweens_.clear();
}

}  // namespace game
