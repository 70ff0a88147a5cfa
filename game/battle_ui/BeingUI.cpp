/*
 * Builds the bar that hangs under a being and keeps it up to date. CreateBar makes a small
 * world-space canvas and BuildParts fills it, after which Init decides between level plate and
 * boss skull. HP is polled: Follow stores the being, and LateUpdate rewrites slider and numbers
 * when either value differs from what was last shown. Status icons are kept in no list; they are
 * children of one row, found again by object name, so adding, updating and removing must derive
 * that name alike. The updating methods test the parts they use for null, which lets a bar go
 * without some.
 */
#include "game/battle_ui/BeingUI.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/Being.h"
#include "game/battle/StatusEffect.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"

namespace game {

namespace {

// Bar canvas units (0.01 world units, 0.72 pixels at the fight's zoom).
constexpr engine::Vec2 kBarSize{150.0f, 24.0f};
constexpr engine::Vec2 kSliderSize{130.0f, 22.0f};
// Shifts the slider right to make room for the level plate: the slider starts at x = 12 - 65 = -53
// and the plate is centred at -57.
constexpr float kSliderX = 12.0f;
constexpr float kLevelSide = 30.0f;
constexpr float kIconSide = 34.0f;
constexpr float kTextSize = 17.0f;
constexpr engine::Color kEnemyFill{0.86f, 0.16f, 0.14f, 1.0f};
constexpr engine::Color kTrack{0.08f, 0.06f, 0.07f, 0.85f};
constexpr engine::Color kPlate{0.12f, 0.1f, 0.1f, 0.95f};
constexpr engine::Color kWorldBossSkull{190 / 255.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kSkullColor{0.93f, 0.9f, 0.82f, 1.0f};

// Tests a range of enum values, so it depends on their order: an enumerator placed between the two
// ends counts as a world boss too.
bool IsWorldBossOrThrone(EnemyPrefab prefab) {
    const int value = static_cast<int>(prefab);
    return (value >= static_cast<int>(EnemyPrefab::WorldBoss_Thorn) &&
            value <= static_cast<int>(EnemyPrefab::WorldBoss_Ulfgar)) ||
           prefab == EnemyPrefab::ThroneBoss;
}

}  // namespace

engine::GameObject& BeingUI::BarCanvas(engine::GameObject& owner, const char* name) {
    engine::Canvas* canvas = engine::Canvas::Create(name, engine::RenderMode::WorldSpace);
    engine::GameObject& root = canvas->gameObject();
    root.transform().SetParent(&owner.transform(), false);
    root.transform().SetLocalPosition({0.0f, kBelowFeet, 0.0f});
    // At a scale of 0.01 the 150x24 canvas measures 1.5 by 0.24 world units.
    root.transform().SetLocalScale({kCanvasScale, kCanvasScale, 1.0f});
    canvas->SetSortingOrder(kSortingOrder);
    engine::RectTransform::Require(root).SetSizeDelta(kBarSize);
    return root;
}

BeingUI* BeingUI::CreateBar(engine::GameObject& owner, bool withText) {
    engine::GameObject& root = BarCanvas(owner, "BeingUI");
    // The component sits on the canvas root, so HideBeingUI puts away the whole bar.
    auto* bar = root.AddComponent<BeingUI>();
    BuildParts(*bar, root, withText, kEnemyFill);
    return bar;
}

void BeingUI::BuildParts(BeingUI& bar, engine::GameObject& root, bool withText, engine::Color fill) {
    bar.slider = battleui::Bar(root, "HPSlider", kSliderSize, {kSliderX, 0.0f}, fill, kTrack);
    // Without text percentage_txt keeps its null, and UpdateHPSlider then moves the slider alone.
    if (withText) {
        bar.percentage_txt = battleui::Text(bar.slider->gameObject(), "HPText", kSliderSize, {}, kTextSize,
                                            engine::Color::White());
        bar.percentage_txt->SetBold(true);
    }

    // The level plate overlaps the slider's left end.
    engine::Image* plate = battleui::Picture(root, "Level", "Shape/Circle", {kLevelSide, kLevelSide},
                                             {kSliderX - kSliderSize.x / 2.0f - 4.0f, 0.0f}, kPlate);
    bar.Level = &plate->gameObject();
    bar.lvl_txt = battleui::Text(plate->gameObject(), "LevelText", {kLevelSide, kLevelSide}, {}, kTextSize,
                                 GetLevelColor(1));
    bar.lvl_txt->SetBold(true);

    // Takes nearly the same place as the level plate, which is why Init shows one or the other.
    engine::Image* skull =
        battleui::Picture(root, "Skull", "Icon/skull", {kLevelSide + 6.0f, kLevelSide + 6.0f},
                          {kSliderX - kSliderSize.x / 2.0f - 6.0f, 0.0f}, kSkullColor);
    bar.Skull = &skull->gameObject();
    bar.nameText = battleui::Text(root, "BossName", {260.0f, 22.0f}, {kSliderX, -24.0f}, kTextSize,
                                  Colors::CRITICALCOLORRGB.ToColor());
    bar.nameText->SetBold(true);
    // Hidden until Init finds a boss.
    bar.Skull->SetActive(false);

    // The row's centre is at y = 11 + 17 + 4 = 32, which leaves 4 units between slider and icons.
    engine::RectTransform* row = battleui::Rect(root, "StatusEffects", {kSliderSize.x, kIconSide},
                                                {kSliderX, kSliderSize.y / 2.0f + kIconSide / 2.0f + 4.0f});
    auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(3.0f);
    // The layout places the icons but leaves their size alone; AddStatusEffect sets it to
    // kIconSide.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildAlignment(engine::TextAnchor::MiddleLeft);
    bar.StatusEffectParent = &row->gameObject();
}

engine::Color BeingUI::GetLevelColor(int level) {
    static constexpr int kGreen[] = {185, 165, 145, 125, 105, 85, 65, 45, 25, 5};
    static constexpr int kBlue[] = {90, 85, 82, 81, 80, 79, 78, 76, 74, 70};
    // Levels 1 to 10 index the tables from 0: level 3 reads 145 and 82. Anything else, zero and
    // negative levels included, gets the fixed red below.
    if (level >= 1 && level <= 10) {
        return engine::Color32{255, static_cast<uint8_t>(kGreen[level - 1]),
                               static_cast<uint8_t>(kBlue[level - 1]), 255}
            .ToColor();
    }
    return engine::Color32{255, 50, 70, 255}.ToColor();
}

void BeingUI::Init(Being& being) {
    // Reads the level from the scene hand-over, so that must be set before Init is called.
    const auto fight = static_cast<LocationID>(SceneHandOver::Level);
    if (being.IsBoss && !ExtensionMethods::IsOfLevelType(fight, LevelType::PvP) &&
        !ExtensionMethods::IsObsidianLevel(fight)) {
        if (Skull) {
            Skull->SetActive(true);
            // World bosses and the throne boss get a red skull; other bosses keep the colour from
            // BuildParts.
            if (IsWorldBossOrThrone(being.prefabName)) {
                if (auto* image = Skull->GetComponent<engine::Image>()) image->SetColor(kWorldBossSkull);
            }
        }
        if (nameText)
            ExtensionMethods::SetTranslatedText(*nameText, GameBalancer::GetBossName(being.prefabName));
        // The skull now stands where the plate was.
        if (Level) Level->SetActive(false);
        return;
    }
    if (Skull) {
        Skull->SetActive(false);
        if (nameText) nameText->SetText("");
    }
}

void BeingUI::UpdateHPSlider(float value, float max) {
    // BarFraction copes with a maximum of 0 and caps the value at full. Setting without notify
    // keeps the slider's listeners from taking this for input.
    if (slider) slider->SetValueWithoutNotify(battleui::BarFraction(value, max));
    if (percentage_txt) {
        // The current value loses its fraction, so 37.9 reads as 37, while the maximum keeps its
        // own.
        ExtensionMethods::SetTranslatedText(
            *percentage_txt,
            std::to_string(engine::mathf::TruncToInt(value)) + "/" + engine::FormatFloat(max));
    }
}

void BeingUI::SetLvl(int level) {
    if (!lvl_txt) return;
    ExtensionMethods::SetTranslatedText(*lvl_txt, std::to_string(level));
    lvl_txt->SetColor(GetLevelColor(level));
}

void BeingUI::HideBeingUI() {
    gameObject().SetActive(false);
}

void BeingUI::AddStatusEffect(const StatusEffect& effect) {
    if (!StatusEffectParent) return;
    // The picture is looked up first; a missing one shows a question mark, so the icon is
    // complete either way.
    std::optional<engine::Sprite> sprite = HelperMethods::LoadSpriteFromResources(effect.Sprite);
    // Named after the effect's kind, the key FindIcon searches by. No check is made for an icon
    // already there, so call this once per kind until it is removed; of two equal names FindIcon
    // would answer with the first.
    engine::RectTransform* rect = battleui::Rect(
        *StatusEffectParent, std::string(engine::EnumName(effect.StatusEffectType)), {kIconSide, kIconSide});
    auto* icon = rect->gameObject().AddComponent<StatusEffectUI>();
    icon->image = rect->gameObject().AddComponent<engine::Image>();
    icon->image->SetRaycastTarget(false);
    icon->image->SetPreserveAspect(true);
    if (sprite) {
        icon->image->SetSprite(*sprite);
    } else {
        icon->image->SetSprite("Icon/question");
    }
    icon->label = battleui::Text(rect->gameObject(), "Stacks", {kIconSide, 16.0f}, {6.0f, -8.0f}, 15.0f,
                                 engine::Color::White());
    icon->label->SetBold(true);
    // A stackable effect starts at 1; others show no number.
    ExtensionMethods::SetTranslatedText(*icon->label, effect.IsStackable ? "1" : "");
}

engine::GameObject* BeingUI::FindIcon(std::string_view name) const {
    if (!StatusEffectParent) return nullptr;
    // Looks at the row's direct children and answers null when none bears the name, which callers
    // treat as nothing to do.
    for (engine::GameObject* child : StatusEffectParent->transform().children()) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

void BeingUI::UpdateStatusEffect(const StatusEffect& effect) {
    engine::GameObject* found = FindIcon(engine::EnumName(effect.StatusEffectType));
    if (!found) return;
    if (auto* icon = found->GetComponent<StatusEffectUI>()) {
        // Writes the count for any kind of effect, whereas AddStatusEffect leaves it blank for
        // those that do not stack.
        if (icon->label)
            ExtensionMethods::SetTranslatedText(*icon->label, std::to_string(effect.NumberOfStacks));
    }
}

void BeingUI::RemoveStatusEffect(StatusEffectType effect) {
    engine::GameObject* found = FindIcon(engine::EnumName(effect));
    if (!found) return;
    // Gone from the row at once: an effect of the same kind gained again this frame gets a new
    // icon, not the one being destroyed.
    found->SetName("");
    // Hidden as well as renamed, so it is out of sight even if the object lasts a little longer.
    found->SetActive(false);
    engine::GameObject::Destroy(found);
}

}  // namespace game

namespace game {

void BeingUI::Follow(Being& being) {
    being_ = &being;
    // No real maximum is -1, so the comparison in LateUpdate fails and the bar is written even
    // when the new being's HP equals the number last shown.
    shownMax_ = -1;
    // Run at once, so the bar is right before its first regular update.
    LateUpdate();
}

void BeingUI::LateUpdate() {
    Being* being = being_.Get();
    // Nothing to show while no being is followed.
    if (!being) return;
    const int max = being->GetMaxHP();
    // The maximum counts too: 40 of 50 turning into 40 of 60 must shrink the fill from 0.8 to
    // 0.67. Comparing first avoids rebuilding the text every frame.
    if (being->hp == shownHp_ && max == shownMax_) return;
    shownHp_ = being->hp;
    shownMax_ = max;
    UpdateHPSlider(static_cast<float>(shownHp_), static_cast<float>(max));
}

}  // namespace game
