/*
 * Shows the catalogue of unlocks page by page as a grid of icons, with an area beside it for the
 * one tapped. Create builds the hidden panel and Init connects the pager, whose page changes call
 * Show again. Show throws away the old icons and makes those of the current page from a registered
 * template, so nothing is reused between pages. SetLevelUpInfo then fills the info area, which the
 * next Show empties.
 */
#include "game/world/LevelUpUnlocksPartialView.h"

#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/LocalizationManager.h"
#include "game/common/PrefabManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewPager.h"

namespace game {

namespace {

constexpr engine::Vec2 kPanelSize{900.0f, 600.0f};
// Five icons and the four gaps between them: 5 * 76 + 4 * 10 = 420. The layout in Create repeats
// the 5 and the 10, so change them together.
constexpr float kGridSide = 5.0f * LevelUpUnlocksPartialView::kIconSide + 4.0f * 10.0f;

std::string T(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Uses the prefab manager when there is one and the engine's templates otherwise. The parent may
// be null on the second path, and Show allows for a null result.
engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent) {
    if (const PrefabManager* prefabs = PrefabManager::Instance()) return prefabs->InstantiatePrefab(name, parent);
    return engine::Templates::Instantiate(name, parent ? &parent->gameObject() : nullptr);
}

// A missing label is skipped. Plain text is set as it stands; other text goes through
// SetTranslatedText.
void SetText(engine::Label* label, std::string_view text, bool plain) {
    if (label == nullptr) return;
    if (plain) {
        label->SetText(std::string(text));
    } else {
        ExtensionMethods::SetTranslatedText(*label, text);
    }
}

}  // namespace

void LevelUpUnlocksPartialView::RegisterTemplate() {
    UnlockAtLevelUI::RegisterIcons();
    // The template is registered once, so calling this for every panel created does no harm.
    if (engine::Templates::Has(kTemplate)) return;
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        engine::RectTransform::Require(root).SetCentered({kIconSide, kIconSide});
        // The unlock inside starts hidden, which is why Show passes true when it looks for it:
        // inactive children must be searched too.
        UnlockAtLevelUI::Create(root, "Unlock", {}, kIconSide)->Hide();
    });
}

LevelUpUnlocksPartialView* LevelUpUnlocksPartialView::Create(engine::GameObject& parent, engine::Vec2 position) {
    RegisterTemplate();
    engine::RectTransform* root = UiStyle::Rect(parent, "LevelUpUnlocks", kPanelSize, position);
    auto* panel = root->gameObject().AddComponent<LevelUpUnlocksPartialView>();
    engine::GameObject& self = root->gameObject();
    // The panel takes the pointer, so nothing beneath it can be pressed.
    UiStyle::Panel(self, "Card", kPanelSize);
    UiStyle::Title(self, "Title", T("Inventory.LevelUnlocks"), {0.0f, kPanelSize.y / 2.0f - 40.0f});

    // The grid starts 30 in from the panel's left edge: -450 + 30 + 210 = -210, so it covers -420
    // to 0.
    const float gridX = -kPanelSize.x / 2.0f + 30.0f + kGridSide / 2.0f;
    engine::RectTransform* grid = UiStyle::Rect(self, "Grid", {kGridSide, kGridSide}, {gridX, -4.0f});
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({kIconSide, kIconSide});
    layout->SetSpacing({10.0f, 10.0f});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(5);
    panel->grid = &grid->transform();

    // The info area is 400 wide and begins 30 right of the grid: -210 + 210 + 30 + 200 = 230. It
    // covers 30 to 430, leaving 20 to the panel's right edge.
    const float infoX = gridX + kGridSide / 2.0f + 30.0f + 200.0f;
    panel->pressedImage = battleui::Picture(self, "PressedImage", "Panel/plain", {400.0f, 380.0f}, {infoX, 10.0f},
                                            {0.0f, 0.0f, 0.0f, 0.3f});
    panel->infoImage = UnlockAtLevelUI::Create(self, "InfoImage", {infoX, 130.0f}, 110.0f);
    // No unlock is chosen yet; SetLevelUpInfo turns the image on.
    panel->infoImage->Hide();
    panel->nameLabel = battleui::Text(self, "NameLabel", {380.0f, 40.0f}, {infoX, 46.0f}, 26.0f, UiStyle::kTitleColor);
    panel->nameLabel->SetBold(true);
    panel->descriptionLabel = battleui::Text(self, "DescriptionLabel", {370.0f, 170.0f}, {infoX, -70.0f}, 22.0f,
                                             UiStyle::kTextColor, engine::Label::AlignH::Center, true);
    panel->descriptionLabel->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Top);

    panel->levelUpPager = UiStyle::Pager(self, {infoX, -kPanelSize.y / 2.0f + 60.0f}, 240.0f);
    UiStyle::CloseButton(self)->onClick.AddListener([panel] { panel->Hide(); });
    self.SetActive(false);
    return panel;
}

void LevelUpUnlocksPartialView::Init() {
    // Both page callbacks simply run Show, which asks the pager for the page now current. They
    // capture this panel, so it must live as long as the pager can call them.
    if (levelUpPager) levelUpPager->Init([this] { Show(); }, [this] { Show(); }, kPerPage, ViewPager::kNoSound);
    SetText(descriptionLabel, "", true);
    SetText(nameLabel, "", true);
}

void LevelUpUnlocksPartialView::Show() {
    // 1.
    Clear();
    // 2.
    gameObject().SetActive(true);
    if (infoImage) infoImage->Hide();
    // 3.
    const std::vector<LevelUnlock> unlocks = CharacterLevelUpManager::GetAllNonRewardUnlocks();
    // 4. Entries bought with skill points come at no level: their icon carries no level label.
    const std::vector<LevelUnlock> page = levelUpPager ? levelUpPager->GetItemsToShow(unlocks) : unlocks;
    // Without a pager every unlock is listed at once. An icon that could not be made, or has no
    // unlock widget, is passed over.
    for (const LevelUnlock& entry : page) {
        engine::GameObject* icon = Instantiate(kTemplate, grid);
        auto* widget = icon ? icon->GetComponentInChildren<UnlockAtLevelUI>(true) : nullptr;
        if (widget) widget->SetUnlock(entry, entry.UnlocksAtLevel != LevelUnlock::kBoughtOnlyLevel);
    }
    // 5.
    SetText(descriptionLabel, "", true);
    SetText(nameLabel, "", true);
    // The pager needs the size of the whole catalogue, not of this page: 60 entries at 25 a page
    // make three pages.
    if (levelUpPager) levelUpPager->SetPageButtons(static_cast<int>(unlocks.size()));
}

void LevelUpUnlocksPartialView::Hide() {
    Clear();
    gameObject().SetActive(false);
}

void LevelUpUnlocksPartialView::Clear() {
    if (grid == nullptr) return;
    // Works on a copy of the list, so changes to the children during the loop cannot upset it.
    const std::vector<engine::GameObject*> children = grid->children();
    for (engine::GameObject* child : children) {
        // An inactive child was already discarded by an earlier Clear in this frame and must not
        // be destroyed twice.
        if (!child->activeSelf()) continue;
        // Out of the layout at once; gone at the end of the frame.
        child->SetActive(false);
        engine::GameObject::Destroy(child);
    }
}

int LevelUpUnlocksPartialView::IconCount() const {
    if (grid == nullptr) return 0;
    int count = 0;
    // Discarded icons remain children until the frame ends, so only active ones count. After two
    // Shows of a full page in one frame there may be 50 children but 25 icons.
    for (const engine::GameObject* child : grid->children())
        if (child->activeSelf()) ++count;
    return count;
}

void LevelUpUnlocksPartialView::SetLevelUpInfo(const LevelUnlock& unlock) {
    SetText(nameLabel, unlock.GetName(), true);
    SetText(descriptionLabel, unlock.GetColoredDescriptionWithValues(), false);
    if (infoImage) {
        // Show hides this image, so it is switched on again before it gets the unlock. The false
        // leaves out the level label.
        infoImage->gameObject().SetActive(true);
        infoImage->SetUnlock(unlock, false);
    }
}

}  // namespace game
