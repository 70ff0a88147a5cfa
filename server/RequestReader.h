#pragma once
// The first reader of a request from the network: its path must name a function and its body be a
// bounded JSON object {"data": {...}}. Anything else is refused with an error status, never a
// crash (it is a fuzz target).
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/functions/WireFormat.h"

namespace server {

struct Request {
    std::string function;
    nlohmann::json data;
};

struct RequestRefusal {
    platform::wire::ErrorStatus status;
    std::string message;
};

std::variant<Request, RequestRefusal> ReadRequest(std::string_view path, std::string_view body);

}  // namespace server
