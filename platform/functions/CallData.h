#pragma once
// The values of a callable-function request and its reply.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// A request value keeps its type on the way to the server (a 32-bit float stays a float).
using CallValue = std::variant<std::string, int32_t, float, double, bool>;

// A request: named values in the order they were first added.
class CallData {
public:
    // Sets an entry; a key added before keeps its place and takes the new value.
    void Add(std::string key, CallValue value);
    const CallValue* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, CallValue>>& Entries() const { return entries_; }
    // The request as the server sees it: an ordered JSON object.
    nlohmann::ordered_json ToJson() const;

private:
    std::vector<std::pair<std::string, CallValue>> entries_;
};

// A reply's data: text, number, list or map (or boolean and null).
using DataValue = nlohmann::json;

// A reply's data turned into text: a text as it is, a number in plain decimal ("200"), a boolean as
// "True" or "False" (as the original platform prints them), null as "", lists and maps as JSON.
std::string DataValueToText(const DataValue& value);

}  // namespace platform
