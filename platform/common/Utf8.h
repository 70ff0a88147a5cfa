#pragma once
// UTF-8 to code points and back, for the text fixes, the name filter and the checks of outside text. Bytes that are not valid
// UTF-8 become U+FFFD.
#include <string>
#include <string_view>

namespace platform::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or values
// above U+10FFFF.
bool IsValid(std::string_view text);
// A control character (U+0000-U+001F, U+007F-U+009F).
bool IsControl(char32_t codePoint);

}  // namespace platform::utf8
