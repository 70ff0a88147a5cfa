#pragma once
// The colour check: a label showing "Test " + a text in one of the interface's named colours +
// " in UI", so a developer can see every markup colour on the real label renderer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {
class Label;
}

namespace game {

// clang-format off
#define ASHROAD_UI_COLOR_LIST(X)                                                                    \
    X(PREMIUMRGB, 0) X(GREENUI) X(ARMOR) X(ARMORCOLORRGB) X(CRITICALCOLOR) X(CRITICALCOLORRGB)      \
    X(DEFLECTCOLOR) X(DODGECOLOR) X(DODGECOLORRGB) X(DRAINCOLOR) X(EXECUTECOLOR) X(EXPLODECOLOR)    \
    X(EXPLODECOLORRGB) X(GOLDCOLOR) X(GOLDRGB) X(HEALCOLOR) X(HPCOLOR) X(INTHEBACK) X(LEVELUPCOLOR) \
    X(MAXHPCOLOR) X(MAXHPCOLORRGB) X(MISSCOLOR) X(NOWCOLOR) X(ONSIGHTCOLOR) X(POTIONCOLOR)          \
    X(RAGECOLOR) X(RAGECOLORRGB) X(REFLECTCOLOR) X(STUNCOLOR) X(RARECOLOR) X(EPICCOLOR) X(SETCOLOR) \
    X(COMMONCOLOR) X(LEAGUEWOODEN) X(LEAGUESTONE) X(LEAGUECOPPER) X(LEAGUEIRON) X(LEAGUESILVER)     \
    X(LEAGUEGOLD) X(LEAGUESAPPHIRE) X(LEAGUEOBSIDIAN) X(ATTACKSPEED)
// clang-format on
ASHROAD_ENUM(UIColor, int, ASHROAD_UI_COLOR_LIST)
#undef ASHROAD_UI_COLOR_LIST

class TestUIColors : public engine::Component {
public:
    game::UIColor color = game::UIColor::PREMIUMRGB;
    std::string testString;
    engine::Label* label = nullptr;

    void Start() override;

    // The colour's text with "#" in front when it has none, around `s` ("Testing" when empty).
    std::string ApplyColor(const std::string& s) const;
    // A hex-text colour as written in the table; a 32-bit or float colour as six hex digits of
    // red, green and blue. Empty for a value that names no colour.
    std::string GetColorString() const;
};

}  // namespace game
