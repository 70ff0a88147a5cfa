/*
 * Keeps a request's values in a vector, searched from the front, so their order carries over into
 * the ordered JSON, and turns reply values into text.
 */
#include "platform/functions/CallData.h"

#include <algorithm>

namespace platform {

void CallData::Add(std::string key, CallValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    if (it != entries_.end()) {
        it->second = std::move(value);
    } else {
        entries_.emplace_back(std::move(key), std::move(value));
    }
}

const CallValue* CallData::Find(std::string_view key) const {
    for (const auto& [k, v] : entries_) {
        if (k == key) return &v;
    }
    // A pointer found earlier may dangle after Add appends a new key, since the vector can
    // reallocate.
    return nullptr;
}

nlohmann::ordered_json CallData::ToJson() const {
    auto json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) {
        // The visitor receives the held type, so a bool becomes a JSON boolean and an int32_t an
        // integer.
        std::visit([&](const auto& v) { json[key] = v; }, value);
    }
    return json;
}

std::string DataValueToText(const DataValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_null()) return {};
    // The replace handler puts U+FFFD for invalid UTF-8 inside lists and maps, where the default
    // would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
