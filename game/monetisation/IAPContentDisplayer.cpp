/*
 * Shows what an offer contains as up to five entries, each a label with an icon beside it and a
 * description below. Build creates the objects once; DisplayContent fills them from the front and
 * then places them. Placement comes last because SetLabel fits each label to its final text, and
 * the icon hangs on the label's right edge. The number of filled entries selects the layout and
 * decides which labels are hidden.
 */
#include "game/monetisation/IAPContentDisplayer.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/ItemSprites.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/monetisation/IAP.h"
#include "game/views/UiStyle.h"

namespace game {
namespace {

// An anchored position. In both tables below the row is the number of entries minus one and the
// column is the entry; the unused cells of a row are zero and are not read.
struct Position {
    float x, y;
};

// The card's layouts, for 1 to 5 entries.
constexpr Position kCard[5][5] = {
    {{-25.27f, 0.0f}},
    {{-25.27f, 38.0f}, {-25.27f, -38.0f}},
    {{-25.27f, 40.0f}, {-122.0f, -39.0f}, {78.0f, -39.0f}},
    {{-105.0f, 40.0f}, {-105.0f, -39.0f}, {115.0f, 40.0f}, {115.0f, -39.0f}},
    {{-93.0f, 40.0f}, {-146.7f, -39.0f}, {129.6f, 40.0f}, {26.6f, -39.0f}, {126.3f, -39.0f}},
};

// The one-offer panel's: one column.
constexpr Position kSingle[5][5] = {
    {{-25.27f, 0.0f}},
    {{-25.27f, 50.0f}, {-25.27f, -50.0f}},
    {{-25.27f, 100.0f}, {-25.27f, 0.0f}, {-25.27f, -100.0f}},
    {{-25.27f, 150.0f}, {-25.27f, 50.0f}, {-25.27f, -50.0f}, {-25.27f, -150.0f}},
    {{-25.27f, 200.0f}, {-25.27f, 100.0f}, {-25.27f, 0.0f}, {-25.27f, -100.0f}, {-25.27f, -200.0f}},
};

// `index` is the number of filled entries, not a position: 3 selects row 2, shows labels 0 to 2
// and hides 3 and 4.
void Layout(IAPContentEntries& entries, int index, const Position (&table)[5][5]) {
    // Keeps the row within the table; a count outside 1 to 5 leaves the labels as they were.
    if (index <= 0 || index > IAPContentEntries::kCount) return;
    for (int i = 0; i < IAPContentEntries::kCount; ++i) {
        engine::Label* label = entries.labels[static_cast<std::size_t>(i)];
        if (!label) continue;
        if (i < index) {
            label->gameObject().SetActive(true);
            const Position at = table[index - 1][i];
            IAPContentDisplayer::SetLabel(*label, at.x, at.y, 0.0f);
        } else {
            label->gameObject().SetActive(false);
        }
    }
}

}  // namespace

// Icon and description are children of the label's object, so hiding or moving the label takes
// them along. The objects belong to the scene under `parent`; the entries hold plain pointers to
// them.
IAPContentEntries IAPContentEntries::Build(engine::GameObject& parent, float fontSize) {
    IAPContentEntries entries;
    for (int i = 0; i < kCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The width of 80 is provisional, since SetLabel replaces it with the width of the text.
        engine::RectTransform* rect = UiStyle::Rect(parent, "Content" + std::to_string(i), {80.0f, fontSize + 8.0f});
        auto* label = rect->gameObject().AddComponent<engine::Label>();
        label->SetFontSize(fontSize);
        label->SetBold(true);
        label->SetColor(UiStyle::kTextColor);
        label->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Middle);
        label->SetWordWrapping(false);
        label->SetRaycastTarget(false);
        entries.labels[at] = label;

        // The icon just right of the label's text, whatever its width.
        engine::RectTransform* icon = engine::RectTransform::Create("Icon", rect);
        // Anchored to the middle of the label's right edge with the pivot on its own left side, so
        // the gap stays 6 units when the label changes width.
        icon->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
        icon->SetPivot({0.0f, 0.5f});
        icon->SetSizeDelta({52.0f, 60.0f});
        icon->SetAnchoredPosition({6.0f, 0.0f});
        auto* image = icon->gameObject().AddComponent<engine::Image>();
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        entries.images[at] = image;

        // The description under both.
        engine::RectTransform* under = engine::RectTransform::Create("Description", rect);
        under->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // A pivot at the top makes the text hang down from the label's lower edge.
        under->SetPivot({0.5f, 1.0f});
        under->SetSizeDelta({200.0f, fontSize * 0.75f});
        // With the icon size set above, the icon ends 58 units (6 + 52) past the label, putting
        // the centre of the pair 29 units to the right; 30 lies close to it.
        under->SetAnchoredPosition({30.0f, 0.0f});
        auto* description = under->gameObject().AddComponent<engine::Label>();
        description->SetFontSize(fontSize * 0.6f);
        description->SetColor(UiStyle::kTextColor);
        description->SetAlignment(engine::Label::AlignH::Center, engine::Label::AlignV::Top);
        description->SetWordWrapping(false);
        description->SetRaycastTarget(false);
        entries.descriptions[at] = description;
    }
    return entries;
}

// Order of placement is gold, rubies, set items, then keys from common to set, so with too many
// contents the later ones are left out. The result counts placed entries only.
int IAPContentDisplayer::DisplayContent(const IAP& iap, IAPContentEntries& entries, bool isSingleOfferStartView) const {
    int placed = 0;
    auto place = [&](std::string_view text, const engine::Color* color, auto setIcon, engine::Vec2 iconSize,
                     std::string_view description) {
        if (placed >= IAPContentEntries::kCount) {
            // The cards and panels hold five.
            engine::Log::Error("IAP " + iap.ID + " has more contents than five: one is not shown");
            return;
        }
        // The entry is used up even if its label, image or description is null.
        const auto at = static_cast<std::size_t>(placed++);
        if (engine::Label* label = entries.labels[at]) {
            ExtensionMethods::SetTranslatedText(*label, text);
            if (color) label->SetColor(*color);
        }
        if (engine::Image* image = entries.images[at]) {
            // The icon is set before its size, so the size given here is the one that stays.
            setIcon(*image);
            image->rectTransform().SetSizeDelta(iconSize);
        }
        if (engine::Label* under = entries.descriptions[at]) ExtensionMethods::SetTranslatedText(*under, description);
    };
    auto sprite = [](const IconLook& look) {
        // The look is captured by value, so the returned function does not depend on the reference
        // passed in.
        return [look](engine::Image& image) {
            image.SetSprite(look.sprite);
            image.SetColor(look.tint);
        };
    };

    // The same method as in the grant, so the free gift shows its level-based gold, not the row's
    // amount.
    const int gold = iap.GetGoldAmount();
    if (gold >= 1) {
        const engine::Color color = Colors::GOLDUICOLOR.ToColor();
        place(ExtensionMethods::ToCurrencyString(gold), &color, sprite(goldSprite), {52.0f, 60.0f}, "");
    }
    if (iap.rubyAmount >= 1) {
        const engine::Color color = Colors::RUBYUICOLOR.ToColor();
        place(ExtensionMethods::ToCurrencyString(iap.rubyAmount), &color, sprite(rubySprite), {55.0f, 60.0f}, "");
    }
    for (int seed : iap.itemSeeds) {
        ItemPtr item = SetItemsFactory::GetSetItem(seed, true);
        // A missing item takes no entry, so no gap appears between its neighbours.
        if (!item) {
            engine::Log::Error("Can't find set item with seed " + std::to_string(seed) + " for IAP " + iap.ID);
            continue;
        }
        place(
            "1", nullptr,
            [&item](engine::Image& image) {
                // The same image may have carried a tinted icon before; white removes that tint
                // before the item is drawn.
                image.SetColor(engine::Color::White());
                ItemSprites::DisplaySprite(*item, image);
            },
            {95.0f, 95.0f}, ExtensionMethods::GetItemRarityColoredString(item->ItemRarity));
    }
    const struct {
        int count;
        const IconLook& look;
        ChestViewChestType type;
    } keys[] = {{iap.commonKeys, commonKeySprite, ChestViewChestType::Common},
                {iap.rareKeys, rareKeySprite, ChestViewChestType::Rare},
                {iap.epicKeys, epicKeySprite, ChestViewChestType::Epic},
                {iap.setKeys, setKeySprite, ChestViewChestType::Set}};
    // An offer with gold, one set item and 2 rare keys fills entries 0, 1 and 2: the key entry
    // reads "2", and 3 is returned.
    for (const auto& key : keys) {
        if (key.count > 0)
            place(std::to_string(key.count), nullptr, sprite(key.look), {33.0f, 75.0f},
                  GameBalancer::GetChestViewChestTypeName(key.type));
    }

    if (isSingleOfferStartView) {
        PositionContentSingleOffer(entries, placed);
    } else {
        PositionContent(entries, placed);
    }
    return placed;
}

void IAPContentDisplayer::PositionContent(IAPContentEntries& entries, int index) { Layout(entries, index, kCard); }

void IAPContentDisplayer::PositionContentSingleOffer(IAPContentEntries& entries, int index) {
    Layout(entries, index, kSingle);
}

// Relies on the final text being set already; a later text change needs another call, or the icon
// no longer sits at the end of the text.
void IAPContentDisplayer::SetLabel(engine::Label& label, float x, float y, float z) {
    engine::RectTransform& rect = label.rectTransform();
    rect.SetAnchoredPosition({x, y});
    // Read after the anchored position is set, so writing it back changes only z.
    engine::Vec3 at = label.transform().localPosition();
    at.z = z;
    label.transform().SetLocalPosition(at);
    // Brings the text geometry up to date, as the bounds read next must belong to the current
    // text.
    label.ForceMeshUpdate();
    rect.SetSizeWithCurrentAnchors(engine::Axis::Horizontal, label.TextBounds().width);
}

}  // namespace game
