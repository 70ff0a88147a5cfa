/*
 * Holds compile-time constants only, so nothing here runs and no object of the struct is needed. A
 * hex text carries six digits and no alpha, a Color32 takes bytes from 0 to 255 and a Color takes
 * floats from 0 to 1, both with alpha last and fully opaque here. Changing one form of a colour
 * leaves its twin as it was, so a new shade has to be entered in both.
 */
#pragma once
// Every named colour of the interface: hex texts for rich-text markup, 32-bit and float colours
// for graphics. The text and graphic twins of one colour are separate values and differ in
// places (marked, card enemies, obsidian); each user takes the field it names.
#include "engine/core/Math.h"

namespace game {

// Static constexpr members are implicitly inline, so several sources can include this header
// without duplicate definitions. The texts are plain pointers: compare their contents, since ==
// compares addresses.
struct Colors {
    static constexpr engine::Color REDDMGNUMBERS{1, 0, 0, 1};
    static constexpr const char* GREENUI = "#008000";
    static constexpr engine::Color32 GOLDUICOLOR{0xFF, 0xCC, 0x00, 0xFF};
    // GOLDUI, GOLDCOLOR and LEAGUEGOLD are three different golds (#ffcc00, #A67C00, #D4AF37), so
    // one cannot stand in for another.
    static constexpr const char* GOLDUI = "#ffcc00";
    static constexpr engine::Color32 RUBYUICOLOR{0xF1, 0x47, 0x57, 0xFF};
    static constexpr const char* RUBYUI = "#F14757";
    // Float channels without a hex twin; on the byte scale they are roughly 250, 171 and 46.
    static constexpr engine::Color GOLDENENEMYCOLOR{0.98f, 0.67f, 0.18f, 1};
    // The f suffix keeps the division in floats; 188 / 255 in integers would give 0. In hex the
    // channels are BC, B4 and 7A, so only red differs from the text form (188 against 180).
    static constexpr engine::Color CARDENEMYCOLOR{188 / 255.0f, 180 / 255.0f, 122 / 255.0f, 1};
    static constexpr const char* CARDENEMYCOLORHEX = "#B4B47A";
    static constexpr engine::Color32 FEVERDREAMRED{0xA1, 0x27, 0x27, 0xFF};
    static constexpr const char* ARMOR = "#7B7B7B";
    static constexpr engine::Color32 ARMORCOLORRGB{0x7B, 0x7B, 0x7B, 0xFF};
    static constexpr const char* ATTACKSPEED = "#E97451";
    static constexpr engine::Color32 ATTACKSPEEDRGB{0xE9, 0x74, 0x51, 0xFF};
    static constexpr const char* CRITICALCOLOR = "#FF4136";
    static constexpr engine::Color32 CRITICALCOLORRGB{0xFF, 0x41, 0x36, 0xFF};
    static constexpr const char* DEFLECTCOLOR = "#0047AB";
    static constexpr const char* DODGECOLOR = "#4F83CC";
    static constexpr engine::Color32 DODGECOLORRGB{0x4F, 0x83, 0xCC, 0xFF};
    static constexpr const char* DRAINCOLOR = "#7D3C98";
    static constexpr engine::Color32 DRAINCOLORRGB{0x7D, 0x3C, 0x98, 0xFF};
    static constexpr const char* EXECUTECOLOR = "#DC143C";
    static constexpr engine::Color32 EXECUTECOLORRGB{0xDC, 0x14, 0x3C, 0xFF};
    static constexpr const char* EXPLODECOLOR = "#FF851B";
    static constexpr engine::Color32 EXPLODECOLORRGB{0xFF, 0x85, 0x1B, 0xFF};
    static constexpr const char* GOLDCOLOR = "#A67C00";
    // 166 and 124 are 0xA6 and 0x7C, so this is the same shade as GOLDCOLOR, given in floats
    // instead of bytes.
    static constexpr engine::Color GOLDRGB{166 / 255.0f, 124 / 255.0f, 0, 1};
    static constexpr const char* HEALCOLOR = "#00A86B";
    static constexpr engine::Color32 HEALCOLORRGB{0x00, 0xA8, 0x6B, 0xFF};
    static constexpr const char* HPCOLOR = "#ff1414";
    static constexpr const char* INTHEBACK = "#527404";
    static constexpr const char* LEVELUPCOLOR = "#4C9A2A";
    static constexpr const char* MARKEDCOLOR = "#3A3182";
    // Red and green are each one step below the text form: 0x39 and 0x30 against 0x3A and 0x31.
    static constexpr engine::Color32 MARKEDCOLORRGB{0x39, 0x30, 0x82, 0xFF};
    static constexpr const char* MAXHPCOLOR = "#b55585";
    static constexpr engine::Color32 MAXHPCOLORRGB{0xB5, 0x55, 0x85, 0xFF};
    static constexpr const char* MISSCOLOR = "#76899c";
    static constexpr const char* NOWCOLOR = "#4B0082";
    static constexpr const char* ONSIGHTCOLOR = "#02c256";
    static constexpr const char* POTIONCOLOR = "#7b678f";
    static constexpr engine::Color32 POTIONCOLORRGB{0x7B, 0x67, 0x8F, 0xFF};
    static constexpr const char* RAGECOLOR = "#c63211";
    static constexpr engine::Color32 RAGECOLORRGB{0xC6, 0x32, 0x11, 0xFF};
    static constexpr const char* REFLECTCOLOR = "#6d7287";
    static constexpr const char* STUNCOLOR = "#659ba3";
    static constexpr engine::Color32 STUNCOLORRGB{0x65, 0x9B, 0xA3, 0xFF};
    static constexpr const char* RARECOLOR = "#2FC02C";
    static constexpr engine::Color32 RARECOLORRGB{0x2F, 0xC0, 0x2C, 0xFF};
    static constexpr const char* EPICCOLOR = "#F9772B";
    static constexpr engine::Color32 EPICCOLORRGB{0xF9, 0x77, 0x2B, 0xFF};
    static constexpr const char* SETCOLOR = "#3A7DFF";
    static constexpr engine::Color32 SETCOLORRGB{0x3A, 0x7D, 0xFF, 0xFF};
    static constexpr const char* XPCOLOR = "#B457DB";
    static constexpr engine::Color32 XPCOLORRGB{0xB4, 0x57, 0xDB, 0xFF};
    static constexpr const char* COMMONCOLOR = "#BDBECC";
    static constexpr const char* COMMONSKILLCOLOR = "#676767";
    static constexpr const char* LEAGUEWOODEN = "#A67B5B";
    static constexpr const char* LEAGUESTONE = "#708090";
    static constexpr const char* LEAGUECOPPER = "#B87333";
    static constexpr const char* LEAGUEIRON = "#43464B";
    static constexpr const char* LEAGUESILVER = "#C0C0C0";
    static constexpr const char* LEAGUEGOLD = "#D4AF37";
    static constexpr const char* LEAGUESAPPHIRE = "#0F52BA";
    static constexpr const char* LEAGUEOBSIDIAN = "#3D3D3D";
    // Clearly lighter than the text form: 0x80 is 128 per channel, 0x3D is 61. The other league
    // colours exist as text only.
    static constexpr engine::Color32 LEAGUEOBSIDIANRGB{0x80, 0x80, 0x80, 0xFF};
};

}  // namespace game
