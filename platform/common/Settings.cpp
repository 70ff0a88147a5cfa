/*
 * Loads a JSON object from the config assets and picks text entries from it; each failure is
 * logged and returned as an empty optional.
 */
#include "platform/common/Settings.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace platform {

std::optional<nlohmann::json> Settings::Read(std::string_view fileName) {
    const std::string name = "config/" + std::string(fileName);
    auto text = engine::Assets::TryLoadText(name);
    if (!text) {
        engine::Log::Error("Could not load settings: " + name);
        return std::nullopt;
    }
    // Parse errors give a discarded value here, not an exception.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Settings file is not a JSON object: " + name);
        return std::nullopt;
    }
    return json;
}

// Reads and parses the file again at every call. A number such as 5 is refused, not converted to
// text.
std::optional<std::string> Settings::ReadText(std::string_view fileName, std::string_view key) {
    auto json = Read(fileName);
    if (!json) return std::nullopt;
    auto it = json->find(std::string(key));
    if (it == json->end() || !it->is_string()) {
        engine::Log::Error("Setting missing or not a text: " + std::string(key) + " in config/" +
                           std::string(fileName));
        return std::nullopt;
    }
    return it->get<std::string>();
}

}  // namespace platform
