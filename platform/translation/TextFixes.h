#pragma once
// Text fixes for a renderer that lays glyphs out left to right, one code point at a time, without
// shaping: right-to-left scripts (Arabic, Persian, Hebrew) and the Devanagari short i.
#include <string>
#include <string_view>

namespace platform::textfixes {

// Whether the text holds a Hebrew or Arabic-script letter.
bool ContainsRightToLeft(std::string_view text);

// Gives Arabic and Persian letters their joined forms (lam-alef as one ligature) and reverses each
// line into visual order. Every character is reversed, Latin ones included, and brackets are
// mirrored, so a markup tag "<HEAL>" comes out as "<LAEH>" and "</HEAL>" as "<LAEH/>": the game's Arabic
// markup pass looks for exactly that. With keepDigitOrder, numbers keep reading left to right.
// maxLineLength > 0 first breaks lines at spaces into pieces of at most that many characters.
// Text without right-to-left letters is returned unchanged.
std::string RightToLeft(std::string_view text, int maxLineLength = 0, bool keepDigitOrder = true);

// Moves each Devanagari vowel sign i (U+093F) in front of the consonant cluster it follows, where
// it is drawn.
std::string Devanagari(std::string_view text);

}  // namespace platform::textfixes
