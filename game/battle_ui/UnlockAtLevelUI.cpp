/*
 * Builds the unlock tile and paints its icons in code. RegisterIcons hooks two generators into the
 * sprite library; a lookup by name then picks a rule, draws a coloured tile and scales a built-in
 * glyph onto it. Create assembles the widget, and SetUnlock must follow, since it stores the
 * unlock that the press, the name label and the description read later. Where no picture is found
 * for an unlock, the image keeps the one it had.
 */
#include "game/battle_ui/UnlockAtLevelUI.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/common/HelperMethods.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemSprites.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

constexpr int kIconPixels = 128;
constexpr engine::Color kTileFrame{0.95f, 0.8f, 0.35f, 1.0f};
constexpr engine::Color kLevelText{1.0f, 0.93f, 0.6f, 1.0f};

// The built-in icon and the tile colour an unlock's name calls for; the first word found wins.
struct IconRule {
    std::string_view word;
    std::string_view icon;
    engine::Color tile;
};

constexpr engine::Color kRed{0.55f, 0.12f, 0.14f, 1.0f};
constexpr engine::Color kGreen{0.1f, 0.38f, 0.26f, 1.0f};
constexpr engine::Color kBlue{0.13f, 0.24f, 0.5f, 1.0f};
constexpr engine::Color kViolet{0.34f, 0.16f, 0.5f, 1.0f};
constexpr engine::Color kBrown{0.42f, 0.27f, 0.12f, 1.0f};
constexpr engine::Color kSlate{0.24f, 0.27f, 0.32f, 1.0f};

// Order matters, as the words are searched anywhere in the name: "Golden" stands before "Gold"
// because each name with the former also contains the latter and would get a coin instead of a
// crown. Matching is case-sensitive and literal, so "Experince" must stay spelt like the names it
// is meant to find.
constexpr std::array kRules{
    IconRule{"Reward_Gold", "coin", kBrown},      IconRule{"Reward_Ruby", "ruby", kRed},
    IconRule{"AngelOfDeath", "star", kViolet},    IconRule{"AoD", "star", kViolet},
    IconRule{"Golden", "crown", kBrown},          IconRule{"Gold", "coin", kBrown},
    IconRule{"Money", "coin", kBrown},            IconRule{"Rubies", "ruby", kRed},
    IconRule{"Potion", "potion", kViolet},        IconRule{"Brewing", "potion", kViolet},
    IconRule{"Brewable", "potion", kViolet},      IconRule{"Cauldron", "potion", kViolet},
    IconRule{"MaxHP", "heart", kRed},             IconRule{"Heal", "heart", kGreen},
    IconRule{"Fountain", "heart", kGreen},        IconRule{"Restor", "heart", kGreen},
    IconRule{"CampsGiveMoreXP", "flame", kBrown}, IconRule{"Camp", "flame", kBrown},
    IconRule{"Ring", "gem", kBlue},               IconRule{"Amulet", "gem", kBlue},
    IconRule{"Helmet", "shield", kSlate},         IconRule{"Shield", "shield", kSlate},
    IconRule{"Smith", "sword", kSlate},           IconRule{"Bounty", "chest", kBrown},
    IconRule{"Chest", "chest", kBrown},           IconRule{"Shrine", "scroll", kBlue},
    IconRule{"SkillLocations", "scroll", kBlue},  IconRule{"Experince", "lightning", kViolet},
    IconRule{"RageToXp", "lightning", kViolet},   IconRule{"LevelUp", "arrowup", kGreen},
};

// `icon` drawn into the square `area` of `pixmap`, smoothly scaled.
void DrawScaled(engine::Pixmap& pixmap, const engine::Pixmap& icon, int left, int top, int side) {
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Pixel centres are mapped onto pixel centres, hence the two halves. With a 128 wide
            // icon and a side of 84, x = 0 gives u = 0.26, a blend of columns 0 and 1 with weight
            // 0.26 on the second, and x = 83 gives 126.74, still inside the icon.
            const float u = (static_cast<float>(x) + 0.5f) * static_cast<float>(icon.width) / side - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f) * static_cast<float>(icon.height) / side - 0.5f;
            // When the icon is enlarged, u can fall below zero at the first pixels; the clamps
            // here and on fx then yield the plain edge colour. At the far edge x1 stops at the
            // last column.
            const int x0 = std::clamp(static_cast<int>(u), 0, icon.width - 1);
            const int y0 = std::clamp(static_cast<int>(v), 0, icon.height - 1);
            const int x1 = std::min(x0 + 1, icon.width - 1);
            const int y1 = std::min(y0 + 1, icon.height - 1);
            const float fx = std::clamp(u - static_cast<float>(x0), 0.0f, 1.0f);
            const float fy = std::clamp(v - static_cast<float>(y0), 0.0f, 1.0f);
            const engine::Color a = icon.At(x0, y0).ToColor(), b = icon.At(x1, y0).ToColor();
            const engine::Color c = icon.At(x0, y1).ToColor(), d = icon.At(x1, y1).ToColor();
            const engine::Color top2 = engine::Color::Lerp(a, b, fx), bottom2 = engine::Color::Lerp(c, d, fx);
            const engine::Color p = engine::Color::Lerp(top2, bottom2, fy);
            // The alpha goes in separately, with the colour's own set to 1, so that it is not
            // applied twice.
            engine::art::BlendPixel(pixmap, left + x, top + y, {p.r, p.g, p.b, 1.0f}, p.a);
        }
    }
}

// A rounded tile in the colour, lighter at the top, with a gold frame.
void Tile(engine::Pixmap& pixmap, engine::Color color) {
    namespace art = engine::art;
    // The frame is a full box; the slightly smaller one drawn over it leaves only its rim visible.
    art::Fill(pixmap, art::Box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f), kTileFrame);
    art::Fill(pixmap, art::Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.12f), [color](engine::Vec2 p) {
        // The factor falls from top to bottom: 1.2 at y = 0.1, 1.0 in the middle, 0.8 at y = 0.9.
        // The min keeps a bright channel from passing 1.
        const float light = 1.25f - 0.5f * p.y;
        return engine::Color{std::min(color.r * light, 1.0f), std::min(color.g * light, 1.0f),
                             std::min(color.b * light, 1.0f), 1.0f};
    });
}

// Painted the first time it is drawn.
engine::Sprite ToSprite(engine::SpritePixels::Painter paint) {
    engine::Sprite sprite;
    // The painter may run long after the caller has returned, so the lambdas handed in capture
    // their data by value.
    sprite.pixels = engine::SpritePixels(kIconPixels, kIconPixels, std::move(paint));
    // As many pixels per unit as the icon is wide makes the sprite one unit across.
    sprite.pixelsPerUnit = static_cast<float>(kIconPixels);
    return sprite;
}

std::optional<engine::Sprite> MakeUnlockIcon(std::string_view name) {
    // The name must start with the prefix: the cut is by length alone, and substr throws for a
    // name shorter than that.
    const std::string_view rest = name.substr(std::string_view(UnlockAtLevelUI::kIconPrefix).size());
    const IconRule* rule = nullptr;
    // A reward needs a rule that itself starts with "Reward_". "Reward_Rubies", for instance,
    // matches only the "Rubies" rule and is refused below, while "Reward_Ruby" gets the ruby on
    // red.
    for (const IconRule& candidate : kRules) {
        if (rest.find(candidate.word) != std::string_view::npos) {
            rule = &candidate;
            break;
        }
    }
    // A reward of a kind without an icon has none: the tile keeps what it showed.
    if (rest.starts_with("Reward_") && (rule == nullptr || !rule->word.starts_with("Reward_"))) return std::nullopt;
    // A name no rule matches, if it is not a reward, still gets an icon: a star on slate.
    const std::string icon = "Icon/" + std::string(rule ? rule->icon : std::string_view("star"));
    const engine::Sprite* glyph = engine::SpriteLibrary::Find(icon);
    if (glyph == nullptr || !glyph->pixels) return std::nullopt;
    return ToSprite([tile = rule ? rule->tile : kSlate, under = glyph->pixels](engine::Pixmap& pixmap) {
        Tile(pixmap, tile);
        // A margin of 22 on each side leaves 128 - 44 = 84 pixels for the glyph.
        DrawScaled(pixmap, *under, 22, 22, kIconPixels - 44);
    });
}

// A clenched fist of obsidian, the mark of skill points.
std::optional<engine::Sprite> MakeObsidianFist(std::string_view) {
    namespace art = engine::art;
    const engine::Color stone{0.62f, 0.5f, 0.86f, 1.0f};
    const engine::Color shine{0.85f, 0.78f, 1.0f, 1.0f};
    art::Picture fist;
    fist.outline = 0.03f;
    fist.layers.push_back({art::Box({0.53f, 0.6f}, {0.2f, 0.15f}, 0.07f), stone});
    for (float x : {0.38f, 0.48f, 0.58f, 0.68f})
        fist.layers.push_back({art::Box({x, 0.42f}, {0.052f, 0.09f}, 0.05f), stone});
    fist.layers.push_back({art::Capsule({0.3f, 0.62f}, {0.5f, 0.55f}, 0.065f), stone});
    fist.layers.push_back({art::Box({0.55f, 0.8f}, {0.14f, 0.07f}, 0.03f), {0.48f, 0.38f, 0.7f, 1.0f}});
    // The same four x values as the fingers, so that each highlight sits on its own finger.
    for (float x : {0.38f, 0.48f, 0.58f, 0.68f})
        fist.layers.push_back({art::Box({x, 0.37f}, {0.02f, 0.025f}, 0.02f), shine});
    return ToSprite([fist](engine::Pixmap& pixmap) {
        Tile(pixmap, {0.12f, 0.09f, 0.18f, 1.0f});
        art::PaintInto(pixmap, fist, {0.0f, 0.0f, static_cast<float>(kIconPixels), static_cast<float>(kIconPixels)},
                       false, engine::Color::White());
    });
}

// Accepts null because a tile created without a name size has no name label.
void SetText(engine::Label* label, std::string_view text) {
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

}  // namespace

void UnlockAtLevelUI::RegisterIcons() {
    // Both Create and SetIcon call this, so a tile that was not built by Create has its icons too;
    // the flag keeps the generators from being registered twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::SpriteLibrary::RegisterGenerator(kIconPrefix, MakeUnlockIcon);
    engine::SpriteLibrary::RegisterGenerator(kSkillPointIcon, MakeObsidianFist);
}

UnlockAtLevelUI* UnlockAtLevelUI::Create(engine::GameObject& parent, std::string name, engine::Vec2 position,
                                         float side, engine::Vec2 nameSize) {
    // Has to come before the picture is made below, which already asks for the skill point icon.
    RegisterIcons();
    const bool withName = nameSize.x > 0.0f;
    const float width = withName ? side + 16.0f + nameSize.x : side;
    const float height = withName ? std::max(side, nameSize.y) : side;
    engine::RectTransform* root = UiStyle::Rect(parent, std::move(name), {width, height}, position);
    auto* widget = root->gameObject().AddComponent<UnlockAtLevelUI>();

    // The tile is the button; its picture fills it.
    const float tileX = withName ? -width / 2.0f + side / 2.0f : 0.0f;
    // With a name, tile and label share the root's width. For side 64 and a name of 200 by 50 the
    // root is 64 + 16 + 200 = 280 wide, the tile's centre is at -140 + 32 = -108 and the label's
    // at -108 + 32 + 16 + 100 = 40, so the label ends at 140, the root's right edge.
    engine::RectTransform* tile = UiStyle::Rect(root->gameObject(), "Tile", {side, side}, {tileX, 0.0f});
    auto* face = tile->gameObject().AddComponent<engine::Image>();
    face->SetSprite("Panel/button");
    face->SetColor({0.2f, 0.18f, 0.24f, 1.0f});
    widget->button = tile->gameObject().AddComponent<engine::Button>();
    widget->button->SetTargetGraphic(face);
    widget->image = UiStyle::Icon(tile->gameObject(), "Image", kSkillPointIcon, {side - 8.0f, side - 8.0f});

    widget->levelLabel = UiStyle::Body(tile->gameObject(), "LevelLabel", "", {side, 26.0f}, {0.0f, -side / 2.0f + 12.0f});
    widget->levelLabel->SetAutoSizing(false);
    widget->levelLabel->SetFontSize(UiStyle::kSmallSize - 4.0f);
    widget->levelLabel->SetColor(kLevelText);
    // Hidden until SetUnlock is told to show the level.
    widget->levelLabel->gameObject().SetActive(false);

    if (withName) {
        widget->nameLabel =
            UiStyle::Body(root->gameObject(), "NameLabel", "", nameSize, {tileX + side / 2.0f + 16.0f + nameSize.x / 2.0f, 0.0f});
        widget->nameLabel->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
        widget->nameLabel->SetFontSizeMax(UiStyle::kSmallSize + 2.0f);
        widget->nameLabel->SetFontSizeMin(UiStyle::kSmallSize - 6.0f);
        widget->nameLabel->SetFontSize(UiStyle::kSmallSize + 2.0f);
    }
    // The tile lives inside the widget, so it may hold it directly.
    widget->button->onClick.AddListener([widget] { widget->OnPress(); });
    return widget;
}

void UnlockAtLevelUI::SetUnlock(const LevelUnlock& unlock, bool showLevelLabel) {
    // The name label is not refreshed here: after a new unlock, call SetNameLabel or
    // SetDescriptionToNameLabel, or it keeps the old text.
    levelUnlock = unlock;
    if (levelLabel) {
        levelLabel->gameObject().SetActive(showLevelLabel);
        SetText(levelLabel, showLevelLabel ? std::to_string(unlock.UnlocksAtLevel) : std::string());
    }
    // Brings back a tile that Hide has switched off.
    gameObject().SetActive(true);
    SetIcon(unlock);
}

// Chooses by kind: the skill point has a fixed icon, other unlocks look theirs up by name, and a
// reward shows its item or else its resource.
void UnlockAtLevelUI::SetIcon(const LevelUnlock& unlock) {
    RegisterIcons();
    if (image == nullptr) return;
    if (unlock.ID == LevelUnlockID::SkillPoint) {
        if (auto sprite = HelperMethods::LoadSpriteFromResources(kSkillPointIcon)) image->SetSprite(*sprite);
        return;
    }
    if (unlock.ID != LevelUnlockID::Reward) {
        // The resource name comes first and the ID's own name stands in when it is empty. A stem
        // containing "Potion", when drawn by the generator, becomes a potion on violet.
        const std::string stem =
            unlock.ResourceName.empty() ? std::string(engine::EnumName(unlock.ID)) : unlock.ResourceName;
        if (auto sprite = HelperMethods::LoadSpriteFromResources(kIconPrefix + stem)) image->SetSprite(*sprite);
        return;
    }
    // An item takes precedence over a resource if the reward carries both.
    if (unlock.Item) {
        ItemSprites::DisplaySprite(*unlock.Item, *image);
        return;
    }
    // A reward with neither item nor resource is shown as gold.
    const ResourceType type = unlock.Resource ? unlock.Resource->Type : ResourceType::Gold;
    // This prefix begins with kIconPrefix, so the same generator answers for it; it returns
    // nothing for a resource without a reward rule, which leads to the error below.
    const std::string path = kRewardIconPrefix + std::string(engine::EnumName(type));
    if (const engine::Sprite* found = engine::SpriteLibrary::Find(path)) {
        image->SetSprite(*found);
        return;
    }
    engine::Log::Error("Failed to load level up image for: " + std::string(engine::EnumName(unlock.ID)));
}

void UnlockAtLevelUI::Hide() {
    gameObject().SetActive(false);
}

void UnlockAtLevelUI::OnPress() {
    auto* views = ViewManagerWorld::Instance();
    if (views == nullptr) return;
    // The view gets the tile itself, whereas the inventory panel gets only the stored unlock.
    if (auto* fightDone = views->GetView<FightDoneView>(ViewType::FightDone)) fightDone->PressLevelUiDetail(this);
    // The inventory tells about the unlock too, when the scene has one with its unlock panel.
    if (View* inventory = views->GetView(ViewType::Inventory)) {
        if (auto* panel = inventory->GetComponentInChildren<LevelUnlockInfoPanel>(true))
            panel->SetLevelUpInfo(levelUnlock);
    }
}

void UnlockAtLevelUI::SetNameLabel() {
    SetText(nameLabel, levelUnlock.GetNameWithValues());
}

// Writes to the same label as SetNameLabel, so the later call wins.
void UnlockAtLevelUI::SetDescriptionToNameLabel() {
    SetText(nameLabel, levelUnlock.GetColoredDescriptionWithValues());
}

// Works from the stored unlock, so it also serves a tile without a name label.
std::string UnlockAtLevelUI::GetDescription() const {
    return levelUnlock.GetColoredDescriptionWithValues();
}

}  // namespace game
