#pragma once
// UTF-8 to code points and back, for the text fixes and the name filter. Bytes that are not valid
// UTF-8 become U+FFFD.
#include <string>
#include <string_view>

namespace platform::utf8 {

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);

}  // namespace platform::utf8
