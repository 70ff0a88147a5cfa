#pragma once
// The build's settings files in assets/config/ (passwords, tokens, addresses). Their values are
// never logged; errors name the file and the entry only.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class Settings {
public:
    // assets/config/<fileName> as a JSON object; nothing (logged) when missing or not an object.
    static std::optional<nlohmann::json> Read(std::string_view fileName);
    // One text entry; nothing (logged) when the file or the entry is missing or not a text.
    static std::optional<std::string> ReadText(std::string_view fileName, std::string_view key);
};

}  // namespace platform
