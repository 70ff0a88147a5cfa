#pragma once
// Lays out an offer's contents (gold, rubies, set items, keys) as up to five entries of a label,
// its icon and a description; the offer shop's cards and the start-up pop-up's panels both use
// it. Each entry's icon and description sit under its label and follow it: the layouts move only
// the labels, and every label is as wide as its text.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/common/Colors.h"

namespace game {

class IAP;

// The five entries of a card or panel.
struct IAPContentEntries {
    static constexpr int kCount = 5;
    std::array<engine::Label*, kCount> labels{};
    std::array<engine::Image*, kCount> images{};
    std::array<engine::Label*, kCount> descriptions{};

    // Builds the entries under `parent`: each label with its icon to its right and its
    // description below.
    static IAPContentEntries Build(engine::GameObject& parent, float fontSize);
};

class IAPContentDisplayer : public engine::Component {
public:
    struct IconLook {
        std::string sprite;
        engine::Color tint = engine::Color::White();
    };
    IconLook goldSprite{"Icon/coin"};
    IconLook rubySprite{"Icon/ruby"};
    // The keys in the colours of their chests' rarities.
    IconLook commonKeySprite{"Glyph/key", {0xBD / 255.0f, 0xBE / 255.0f, 0xCC / 255.0f, 1.0f}};
    IconLook rareKeySprite{"Glyph/key", Colors::RARECOLORRGB.ToColor()};
    IconLook epicKeySprite{"Glyph/key", Colors::EPICCOLORRGB.ToColor()};
    IconLook setKeySprite{"Glyph/key", Colors::SETCOLORRGB.ToColor()};

    // Fills the entries in order (gold, rubies, each set item, common, rare, epic and set keys),
    // each only when present, then lays them out: the single-offer layout, or the card's. Entries
    // past the fifth are dropped and logged. Answers the number of entries placed.
    int DisplayContent(const IAP& iap, IAPContentEntries& entries, bool isSingleOfferStartView) const;
    // The two layouts for `index` entries; labels 0..index-1 are shown (a reused panel shows them
    // again), the rest hidden; nothing for 0 or more than five.
    static void PositionContent(IAPContentEntries& entries, int index);
    static void PositionContentSingleOffer(IAPContentEntries& entries, int index);
    // Moves the label and makes it as wide as its text.
    static void SetLabel(engine::Label& label, float x, float y, float z);
};

}  // namespace game
