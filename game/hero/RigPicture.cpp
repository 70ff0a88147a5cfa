/*
 * Draws a character rig as a flat figure built from simple shapes. Paint walks the rig's slots
 * from back to front and adds coloured layers to a Painter, then renders them into a pixmap. Part
 * names that have no drawing of their own are hashed, and Variety turns the bits into forms and
 * sizes, so a name alone fixes its shape. MakeSprite wraps this in a sprite that paints on demand
 * and keeps recent looks in a static cache, keyed by the text LookKey builds from the rig and the
 * size.
 */
#include "game/hero/RigPicture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/render/VectorArt.h"

namespace game::RigPicture {
namespace {

using engine::Color;
using engine::Vec2;
using platform::SlotCategory;
namespace art = engine::art;

// The clamp keeps channels within 0 to 1 for factors above 1, and the result is opaque whatever
// alpha came in.
Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), 1.0f};
}

// Collects the layers of one figure. The order of Add calls is the stacking order, so moving a
// block in Paint changes what covers what. It holds the rig by reference and must not outlive it.
struct Painter {
    const platform::CharacterRig& rig;
    std::vector<art::Layer> layers;

    // An empty part name means that nothing is in the slot.
    bool Has(SlotCategory slot) const { return !rig.PartName(slot).empty(); }
    Color Colour(SlotCategory slot, int channel) const {
        // The plain clothes of a figure without armor ("Base 00 Male", ...) are undyed linen.
        if (rig.PartName(slot).rfind("Base ", 0) == 0 && slot != SlotCategory::Cape) {
            // The rig's own colours are ignored for these clothes. Channel 0 is the cloth, and
            // channels 1 and 2 share the darker trim.
            return channel == 0 ? Color(0.78f, 0.72f, 0.60f, 1) : Color(0.58f, 0.52f, 0.42f, 1);
        }
        // Alpha is forced to 1, so a colour that was never set draws as solid black instead of
        // vanishing. The channel indexes the part's colours directly and is not checked; the
        // callers use 0 to 2.
        return rig.PartColors(slot)[static_cast<std::size_t>(channel)].WithAlpha(1.0f);
    }
    uint32_t Detail(SlotCategory slot) const { return engine::StableHashU32(rig.PartName(slot)); }
    void Add(art::Shape shape, Color color) { layers.push_back({std::move(shape), color}); }
};

// The shape a part name draws: bits of the name's hash pick among a few forms and sizes.
struct Variety {
    // Different shifts make traits vary independently as long as their bits do not overlap.
    // Changing a shift, a count or a range redraws existing parts.
    uint32_t bits;
    // A value from `lo` to `hi` read from four bits at `shift`.
    float Range(int shift, float lo, float hi) const {
        // Four bits give sixteen steps with both ends included: for 0.8 to 1.25, the value 5 gives
        // 0.8 + 0.45 * 5 / 15 = 0.95.
        return lo + (hi - lo) * static_cast<float>((bits >> shift) & 15u) / 15.0f;
    }
    // Takes the remainder of all the bits from the shift upwards, not just four, so it can overlap
    // a Range read higher up. The count must not be zero.
    int Pick(int shift, int count) const { return static_cast<int>((bits >> shift) % static_cast<uint32_t>(count)); }
};

bool StartsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

// The prefix is tested before the hash is used, so undead eyes share one form. Pupils sit slightly
// right of the centre because the face looks that way.
void PaintEyes(Painter& p, const std::string& part) {
    const Vec2 c{0.575f, 0.185f};
    const Color dark{0.1f, 0.1f, 0.15f, 1};
    // The undead's eyes glow.
    if (StartsWith(part, "Undead")) {
        p.Add(art::Circle(c, 0.016f), Color(0.45f, 0.85f, 0.35f, 1));
        p.Add(art::Circle({c.x + 0.003f, c.y}, 0.007f), Color(0.92f, 1.0f, 0.75f, 1));
        return;
    }
    // Pick with a count of 4 uses the two lowest bits and Range starts at bit 4, so form and size
    // are independent.
    const Variety v{engine::StableHashU32(part)};
    switch (v.Pick(0, 4)) {
        case 0:
            p.Add(art::Circle(c, v.Range(4, 0.011f, 0.015f)), dark);
            break;
        case 1:
            p.Add(art::Circle(c, 0.017f), Color(0.95f, 0.95f, 0.92f, 1));
            p.Add(art::Circle({c.x + 0.004f, c.y}, v.Range(4, 0.008f, 0.01f)), dark);
            break;
        case 2:
            p.Add(art::Capsule({c.x - 0.011f, c.y}, {c.x + 0.011f, c.y - v.Range(4, -0.004f, 0.004f)}, 0.0065f), dark);
            break;
        default:
            p.Add(art::Circle(c, v.Range(4, 0.010f, 0.013f)), dark);
            p.Add(art::Capsule({c.x - 0.006f, c.y - 0.016f}, {c.x + 0.014f, c.y - 0.021f}, 0.003f), dark);
            break;
    }
}

void PaintNose(Painter& p, const Variety& v, Color color) {
    // One factor scales whichever form is picked, from 0.8 to 1.25 of its basic size.
    const float size = v.Range(4, 0.8f, 1.25f);
    switch (v.Pick(0, 3)) {
        case 0:
            p.Add(art::Circle({0.607f, 0.205f}, 0.012f * size), color);
            break;
        case 1:
            p.Add(art::Polygon({{0.597f, 0.190f}, {0.597f + 0.027f * size, 0.213f}, {0.598f, 0.216f}}), color);
            break;
        default:
            p.Add(art::Capsule({0.602f, 0.192f}, {0.610f + 0.004f * size, 0.212f}, 0.0075f * size), color);
            break;
    }
}

// A cap over the skull that leaves the brow free, a lock down the back (long for women), and by
// the style spikes or a fringe; the oriental styles wear a topknot, the undead's hair is torn.
void PaintHair(Painter& p, const std::string& style, bool male, Color color) {
    const Variety v{engine::StableHashU32(style)};
    // The bits are shared out as 0 to 3 for the radius, 4 to 7 for the lower edge, from 8 for the
    // length, from 12 for the form and 16 to 19 for its size.
    const float radius = v.Range(0, 0.090f, 0.106f), edge = v.Range(4, 0.132f, 0.152f);
    // Men get 0, 0.035 or 0.07 and women 0.10, 0.125 or 0.15, so a woman's lock is longer than any
    // man's.
    const float length = male ? 0.035f * static_cast<float>(v.Pick(8, 3)) : 0.10f + 0.025f * static_cast<float>(v.Pick(8, 3));
    // Boxes take a centre and half sizes. The cap is a circle cut off below y = edge. The lock
    // starts at 0.13 and ends at 0.25 + length, because centre and half height grow together.
    std::vector<art::Shape> shapes{
        art::Intersect(art::Circle({0.51f, 0.17f}, radius), art::Box({0.51f, edge * 0.5f}, {0.12f, edge * 0.5f})),
        art::Box({0.445f, 0.19f + length * 0.5f}, {0.035f + (male ? 0.0f : 0.01f), 0.06f + length * 0.5f}, 0.02f)};
    // The crown of the cap, between 0.064 and 0.08. Spikes and topknot are placed from it so that
    // they stay attached at any radius; the tallest spike still ends at 0.064 - 0.045 = 0.019,
    // inside the picture.
    const float top = 0.17f - radius;
    switch (v.Pick(12, 3)) {
        case 0: {
            const float tall = v.Range(16, 0.02f, 0.045f);
            for (float x : {0.46f, 0.51f, 0.56f})
                shapes.push_back(art::Polygon({{x - 0.03f, top + 0.03f}, {x - 0.006f, top - tall}, {x + 0.028f, top + 0.03f}}));
            break;
        }
        case 1:
            shapes.push_back(art::Box({0.57f, edge + 0.006f}, {0.035f, v.Range(16, 0.008f, 0.016f)}, 0.008f));
            break;
        default:
            break;
    }
    if (StartsWith(style, "Oriental")) shapes.push_back(art::Circle({0.49f, top - 0.012f}, 0.03f));
    art::Shape shape = art::Union(std::move(shapes));
    // Bites are cut from the finished union, one at the front of the cap and two at the end of the
    // lock. The latter move with length, or they would miss the tips of long hair.
    if (StartsWith(style, "Undead")) {
        shape = art::Subtract(std::move(shape), art::Union({art::Circle({0.605f, 0.10f}, 0.025f),
                                                            art::Circle({0.41f, 0.26f + length}, 0.022f),
                                                            art::Circle({0.47f, 0.25f + length}, 0.015f)}));
    }
    p.Add(std::move(shape), color);
}

}  // namespace

// Coordinates are independent of size, with y growing downwards: the head is at 0.18 and the boots
// near 0.9. Blocks run from back to front, starting with the cape behind the body and ending with
// what the hands hold.
engine::Pixmap Paint(const platform::CharacterRig& rig, int size) {
    Painter p{rig, {}};
    const bool male = rig.IsMale();
    // Torso, arms, armor, gloves, weapon and shield are all placed from this value, so clothes and
    // hands fit both body types. The same formulas are repeated in those blocks and must change
    // together.
    const float shoulder = male ? 0.15f : 0.12f;
    const Color skin = rig.SkinColor().WithAlpha(1.0f);

    if (p.Has(SlotCategory::Cape)) {
        p.Add(art::Polygon({{0.42f, 0.30f}, {0.58f, 0.30f}, {0.64f, 0.78f}, {0.30f, 0.80f}}),
              p.Colour(SlotCategory::Cape, 0));
        p.Add(art::Box({0.50f, 0.31f}, {0.09f, 0.02f}, 0.01f), p.Colour(SlotCategory::Cape, 2));
    }

    // The body: head, neck, torso, arms, legs.
    p.Add(art::Union({art::Circle({0.52f, 0.18f}, 0.085f), art::Box({0.51f, 0.28f}, {0.03f, 0.04f}),
                      art::Box({0.50f, 0.44f}, {shoulder - 0.02f, 0.13f}, 0.04f),
                      art::Capsule({0.50f - shoulder, 0.34f}, {0.38f - shoulder, 0.58f}, 0.032f),
                      art::Capsule({0.50f + shoulder, 0.34f}, {0.66f + shoulder * 0.6f, 0.52f}, 0.032f),
                      art::Capsule({0.45f, 0.58f}, {0.43f, 0.88f}, 0.04f),
                      art::Capsule({0.56f, 0.58f}, {0.58f, 0.88f}, 0.04f)}),
          skin);

    // Clothes are drawn a little wider than the limbs they cover, here a radius of 0.048 over legs
    // of 0.04, so no skin shows at the sides.
    if (p.Has(SlotCategory::Pants)) {
        p.Add(art::Union({art::Box({0.50f, 0.60f}, {0.11f, 0.05f}, 0.02f),
                          art::Capsule({0.45f, 0.60f}, {0.43f, 0.84f}, 0.048f),
                          art::Capsule({0.56f, 0.60f}, {0.58f, 0.84f}, 0.048f)}),
              p.Colour(SlotCategory::Pants, 0));
        p.Add(art::Box({0.50f, 0.57f}, {0.115f, 0.018f}), p.Colour(SlotCategory::Pants, 1));
    }
    // Boots come after the pants to cover the ends of the legs. The sole is shifted to the right,
    // the way the figure faces.
    if (p.Has(SlotCategory::Boots)) {
        for (float x : {0.43f, 0.58f}) {
            p.Add(art::Union({art::Box({x, 0.86f}, {0.045f, 0.05f}, 0.015f),
                              art::Box({x + 0.025f, 0.905f}, {0.065f, 0.022f}, 0.015f)}),
                  p.Colour(SlotCategory::Boots, 0));
        }
    }
    if (p.Has(SlotCategory::Armor)) {
        p.Add(art::Union({art::Box({0.50f, 0.44f}, {shoulder, 0.15f}, 0.05f),
                          art::Capsule({0.50f - shoulder, 0.35f}, {0.44f - shoulder, 0.46f}, 0.045f),
                          art::Capsule({0.50f + shoulder, 0.35f}, {0.58f + shoulder, 0.44f}, 0.045f)}),
              p.Colour(SlotCategory::Armor, 0));
        p.Add(art::Box({0.50f, 0.54f}, {shoulder, 0.02f}), p.Colour(SlotCategory::Armor, 1));
        p.Add(art::Polygon({{0.46f, 0.30f}, {0.50f, 0.37f}, {0.54f, 0.30f}}),
              p.Colour(SlotCategory::Armor, 2));
    }
    if (p.Has(SlotCategory::Gloves)) {
        p.Add(art::Union({art::Circle({0.38f - shoulder, 0.59f}, 0.04f),
                          art::Circle({0.66f + shoulder * 0.6f, 0.53f}, 0.04f)}),
              p.Colour(SlotCategory::Gloves, 0));
    }

    // The face looks to the right. Every part name draws its own shape (see Variety), so the
    // faces and hair styles of a list look apart and a name looks the same on every figure.
    const Color hair = p.Colour(SlotCategory::Hair, 0);
    // The face is drawn before beard, hair and helmet, so that these can cover parts of it.
    if (p.Has(SlotCategory::Eyes)) PaintEyes(p, rig.PartName(SlotCategory::Eyes));
    if (p.Has(SlotCategory::Eyebrow)) {
        const Variety v{p.Detail(SlotCategory::Eyebrow)};
        // The two ends move by separate bits, which gives the brow its slant. Its colour is a
        // darker hair colour, so it stays in tone even when the hair itself is hidden.
        p.Add(art::Capsule({0.552f, 0.165f + v.Range(0, -0.008f, 0.005f)}, {0.598f, 0.168f + v.Range(4, -0.011f, 0.005f)},
                           v.Range(8, 0.004f, 0.0075f)),
              Shade(hair, 0.8f));
    }
    if (p.Has(SlotCategory::Nose)) PaintNose(p, Variety{p.Detail(SlotCategory::Nose)}, Shade(skin, 0.85f));
    if (p.Has(SlotCategory::Mouth)) {
        const Variety v{p.Detail(SlotCategory::Mouth)};
        // With y growing downwards, a positive curve lowers the middle and makes a smile, and a
        // negative one makes a frown. The range runs from -0.006 to 0.007.
        const float half = v.Range(0, 0.007f, 0.015f), curve = v.Range(4, -0.006f, 0.007f);
        const float thick = v.Range(8, 0.003f, 0.0055f);
        const Vec2 left{0.577f - half, 0.236f}, middle{0.577f, 0.236f + curve}, right{0.577f + half, 0.234f};
        p.Add(art::Union({art::Capsule(left, middle, thick), art::Capsule(middle, right, thick)}), Shade(skin, 0.6f));
    }
    // A beard along the jaw (enemies wear facial hair); its length follows the part.
    if (p.Has(SlotCategory::FacialHair)) {
        // The remainder gives four lengths, 0 to 0.03, which lower the tip of the beard from 0.245
        // to at most 0.275.
        const float length = 0.01f * static_cast<float>(p.Detail(SlotCategory::FacialHair) % 4);
        // The beard lies over the mouth, so a slit is cut out at mouth height to keep the lips
        // visible.
        p.Add(art::Subtract(art::Union({art::Capsule({0.50f, 0.215f}, {0.585f, 0.245f + length}, 0.028f),
                                        art::Circle({0.585f, 0.24f + length}, 0.03f)}),
                            art::Capsule({0.56f, 0.234f}, {0.595f, 0.232f}, 0.008f)),
              p.Colour(SlotCategory::FacialHair, 0));
    }

    // "00" is the part SetHairApperance puts on for a style hidden under a helmet; it must draw
    // nothing, or hair would show around the helmet.
    if (p.Has(SlotCategory::Hair) && rig.PartName(SlotCategory::Hair) != "00") {
        PaintHair(p, rig.PartName(SlotCategory::Hair), male, hair);
    }
    if (p.Has(SlotCategory::Helmet)) {
        // The box cuts the circle at 0.155, where the brim sits, leaving a dome that covers the
        // cap of the hair but not the face.
        p.Add(art::Union({art::Intersect(art::Circle({0.52f, 0.16f}, 0.105f),
                                         art::Box({0.52f, 0.09f}, {0.12f, 0.065f})),
                          art::Box({0.52f, 0.155f}, {0.11f, 0.014f}, 0.006f)}),
              p.Colour(SlotCategory::Helmet, 0));
        // About half of the helmet names, those with an even hash, get a crest in the third
        // colour.
        if (p.Detail(SlotCategory::Helmet) % 2 == 0) {
            p.Add(art::Capsule({0.52f, 0.05f}, {0.50f, 0.02f}, 0.015f), p.Colour(SlotCategory::Helmet, 2));
        }
    }
    if (p.Has(SlotCategory::MainHand)) {
        // The same point as the right glove: x is 0.75 for a man and 0.732 for a woman.
        const Vec2 hand{0.66f + shoulder * 0.6f, 0.53f};
        const std::string& part = rig.PartName(SlotCategory::MainHand);
        const bool shortBlade = part.rfind("Dagger", 0) == 0;
        // Archers hold a bow and casters a staff instead of a blade.
        if (part.rfind("Bow", 0) == 0) {
            const Vec2 c{hand.x + 0.02f, hand.y - 0.02f};
            // The box begins at the ring's centre and keeps only its right half, which makes the
            // bow's arc. The string then joins the two ends.
            p.Add(art::Intersect(art::Ring(c, 0.17f, 0.022f), art::Box({c.x + 0.12f, c.y}, {0.12f, 0.2f})),
                  p.Colour(SlotCategory::MainHand, 1));
            p.Add(art::Capsule({c.x + 0.015f, c.y - 0.165f}, {c.x + 0.015f, c.y + 0.165f}, 0.004f),
                  Color(0.9f, 0.88f, 0.8f, 1));
        } else if (part.rfind("Staff", 0) == 0) {
            p.Add(art::Capsule({hand.x, hand.y + 0.30f}, {hand.x + 0.04f, hand.y - 0.34f}, 0.016f),
                  p.Colour(SlotCategory::MainHand, 1));
            p.Add(art::Circle({hand.x + 0.045f, hand.y - 0.36f}, 0.035f), p.Colour(SlotCategory::MainHand, 0));
        } else {
        // Names that are neither bow nor staff draw a blade, and a dagger's is about half as long.
        // Guard and grip follow so that they lie over its lower end.
        p.Add(
            art::Capsule(hand, {hand.x + (shortBlade ? 0.08f : 0.16f), hand.y - (shortBlade ? 0.14f : 0.30f)},
                         0.018f),
            p.Colour(SlotCategory::MainHand, 0));
        p.Add(art::Capsule({hand.x - 0.04f, hand.y + 0.01f}, {hand.x + 0.04f, hand.y - 0.02f}, 0.012f),
              p.Colour(SlotCategory::MainHand, 2));
        p.Add(art::Capsule(hand, {hand.x - 0.02f, hand.y + 0.05f}, 0.014f),
              p.Colour(SlotCategory::MainHand, 1));
        }
    }
    if (p.Has(SlotCategory::OffHand)) {
        // Centred close to the left hand and added last, so the shield covers the arm, the glove
        // and part of the body.
        const Vec2 c{0.36f - shoulder, 0.52f};
        p.Add(art::Polygon({{c.x - 0.08f, c.y - 0.10f},
                            {c.x + 0.08f, c.y - 0.10f},
                            {c.x + 0.07f, c.y + 0.03f},
                            {c.x, c.y + 0.12f},
                            {c.x - 0.07f, c.y + 0.03f}}),
              p.Colour(SlotCategory::OffHand, 0));
        p.Add(art::Circle({c.x, c.y - 0.02f}, 0.025f), p.Colour(SlotCategory::OffHand, 1));
    }

    art::Picture picture;
    picture.layers = std::move(p.layers);
    picture.outline = 0.008f;
    engine::Pixmap pixmap(size, size);
    art::Paint(pixmap, picture);
    return pixmap;
}

namespace {

// Two rigs with the same key share one picture, so anything new that Paint reads from the rig has
// to be added here as well. Colours are written with six decimals, and smaller differences count
// as equal.
std::string LookKey(const platform::CharacterRig& rig, int size) {
    std::string key = std::to_string(size);
    key += rig.IsMale() ? 'm' : 'f';
    auto addColour = [&key](Color c) {
        for (float channel : {c.r, c.g, c.b, c.a}) {
            key += ',';
            key += std::to_string(channel);
        }
    };
    addColour(rig.SkinColor());
    for (int i = 0; i < platform::kSlotCategoryCount; ++i) {
        const auto slot = static_cast<SlotCategory>(i);
        // The separator is written for empty slots too, so a part's position tells its slot and
        // the same name in two different slots cannot give the same key.
        key += '|';
        key += rig.PartName(slot);
        if (rig.PartName(slot).empty()) continue;
        for (const Color& c : rig.PartColors(slot)) addColour(c);
    }
    return key;
}

}  // namespace

engine::Sprite MakeSprite(const platform::CharacterRig& rig, int size) {
    // A level dresses many enemies alike; painting a figure is costly, so equal looks share
    // one picture (pixels are immutable once painted). The oldest looks go first past the cap.
    static constexpr std::size_t kCachedLooks = 64;
    static std::vector<std::pair<std::string, engine::Sprite>> cache;
    const std::string key = LookKey(rig, size);
    // A hit returns the stored sprite with its id, and a linear search is enough for at most 64
    // entries. Hits do not move an entry, so age counts from when it was added, not from its last
    // use.
    for (const auto& [look, sprite] : cache) {
        if (look == key) return sprite;
    }
    engine::Sprite sprite;
    sprite.name = "Rig";
    // Painted the first time it is drawn: the headless game never paints figures.
    sprite.pixels = engine::SpritePixels(size, size, [rig, size](engine::Pixmap& pixmap) { pixmap = Paint(rig, size); });
    sprite.id = engine::SpriteLibrary::NextId();
    // Making room before adding keeps the cache at 64: the 65th look pushes out the first. Sprites
    // already handed out are separate objects and remain usable.
    if (cache.size() >= kCachedLooks) cache.erase(cache.begin());
    cache.emplace_back(key, sprite);
    return sprite;
}

}  // namespace game::RigPicture
