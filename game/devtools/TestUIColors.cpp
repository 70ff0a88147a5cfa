/*
 * Builds a piece of rich text in a chosen interface colour and puts it on a label once, at Start,
 * so a later change of the colour or text does not reach the label by itself. GetColorString turns
 * the enum value into colour text, passing numeric colours through the Hex helpers, and ApplyColor
 * wraps the text in the markup. Both are const and depend only on the fields and the colour table.
 */
#include "game/devtools/TestUIColors.h"

#include <cstdio>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"
#include "game/common/Colors.h"

namespace game {
namespace {

// Two upper-case digits per channel with leading zeros, so red 255, green 128, blue 0 gives
// FF8000. The result has no "#" and drops alpha. The buffer holds the six digits and the
// terminating null with one byte to spare.
std::string Hex(engine::Color32 c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// Converts each float channel to its 32-bit colour form first and then uses the overload above, so
// both kinds of colour end up in the same format.
std::string Hex(engine::Color c) {
    return Hex(engine::Color32(engine::Color32::ChannelFromFloat(c.r), engine::Color32::ChannelFromFloat(c.g),
                               engine::Color32::ChannelFromFloat(c.b)));
}

}  // namespace

void TestUIColors::Start() {
    if (label != nullptr) label->SetText("Test " + ApplyColor(testString) + " in UI");
}

std::string TestUIColors::ApplyColor(const std::string& s) const {
    std::string colour = GetColorString();
    // The table may hold colours with or without "#", and Hex gives none, so it is added only
    // where it is absent. FF8000 around "Armor" becomes <color=#FF8000>Armor</color>.
    if (colour.find('#') == std::string::npos) colour = "#" + colour;
    return "<color=" + colour + ">" + (s.empty() ? std::string("Testing") : s) + "</color>";
}

std::string TestUIColors::GetColorString() const {
    // The constants come in different types: text is returned as it stands, while the numeric ones
    // need Hex, whose overload is picked by the constant's type. There is no default case, so a
    // compiler that checks switches over enums can point out a new colour without a case here.
    switch (color) {
        case UIColor::PREMIUMRGB: return Hex(Colors::RUBYUICOLOR);
        case UIColor::GREENUI: return Colors::GREENUI;
        case UIColor::ARMOR: return Colors::ARMOR;
        case UIColor::ARMORCOLORRGB: return Hex(Colors::ARMORCOLORRGB);
        case UIColor::CRITICALCOLOR: return Colors::CRITICALCOLOR;
        case UIColor::CRITICALCOLORRGB: return Hex(Colors::CRITICALCOLORRGB);
        case UIColor::DEFLECTCOLOR: return Colors::DEFLECTCOLOR;
        case UIColor::DODGECOLOR: return Colors::DODGECOLOR;
        case UIColor::DODGECOLORRGB: return Hex(Colors::DODGECOLORRGB);
        case UIColor::DRAINCOLOR: return Colors::DRAINCOLOR;
        case UIColor::EXECUTECOLOR: return Colors::EXECUTECOLOR;
        case UIColor::EXPLODECOLOR: return Colors::EXPLODECOLOR;
        case UIColor::EXPLODECOLORRGB: return Hex(Colors::EXPLODECOLORRGB);
        case UIColor::GOLDCOLOR: return Colors::GOLDCOLOR;
        case UIColor::GOLDRGB: return Hex(Colors::GOLDRGB);
        case UIColor::HEALCOLOR: return Colors::HEALCOLOR;
        case UIColor::HPCOLOR: return Colors::HPCOLOR;
        case UIColor::INTHEBACK: return Colors::INTHEBACK;
        case UIColor::LEVELUPCOLOR: return Colors::LEVELUPCOLOR;
        case UIColor::MAXHPCOLOR: return Colors::MAXHPCOLOR;
        case UIColor::MAXHPCOLORRGB: return Hex(Colors::MAXHPCOLORRGB);
        case UIColor::MISSCOLOR: return Colors::MISSCOLOR;
        case UIColor::NOWCOLOR: return Colors::NOWCOLOR;
        case UIColor::ONSIGHTCOLOR: return Colors::ONSIGHTCOLOR;
        case UIColor::POTIONCOLOR: return Colors::POTIONCOLOR;
        case UIColor::RAGECOLOR: return Colors::RAGECOLOR;
        case UIColor::RAGECOLORRGB: return Hex(Colors::RAGECOLORRGB);
        case UIColor::REFLECTCOLOR: return Colors::REFLECTCOLOR;
        case UIColor::STUNCOLOR: return Colors::STUNCOLOR;
        case UIColor::RARECOLOR: return Colors::RARECOLOR;
        case UIColor::EPICCOLOR: return Colors::EPICCOLOR;
        case UIColor::SETCOLOR: return Colors::SETCOLOR;
        case UIColor::COMMONCOLOR: return Colors::COMMONCOLOR;
        case UIColor::LEAGUEWOODEN: return Colors::LEAGUEWOODEN;
        case UIColor::LEAGUESTONE: return Colors::LEAGUESTONE;
        case UIColor::LEAGUECOPPER: return Colors::LEAGUECOPPER;
        case UIColor::LEAGUEIRON: return Colors::LEAGUEIRON;
        case UIColor::LEAGUESILVER: return Colors::LEAGUESILVER;
        case UIColor::LEAGUEGOLD: return Colors::LEAGUEGOLD;
        case UIColor::LEAGUESAPPHIRE: return Colors::LEAGUESAPPHIRE;
        case UIColor::LEAGUEOBSIDIAN: return Colors::LEAGUEOBSIDIAN;
        case UIColor::ATTACKSPEED: return Colors::ATTACKSPEED;
    }
    // Reached only by a number cast to UIColor that matches no enumerator.
    return {};
}

}  // namespace game
