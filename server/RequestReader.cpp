/*
 * Turns a raw path and body into a function name and its data object, or into a refusal with a
 * status. The checks of path, size and nesting come before the parse, so an oversized or too
 * deeply nested body never reaches the parser.
 */
#include "server/RequestReader.h"

#include "platform/common/OutsideJson.h"
#include "server/GameServer.h"

namespace server {

namespace wire = platform::wire;

std::variant<Request, RequestRefusal> ReadRequest(std::string_view path, std::string_view body) {
    if (path.empty() || path.front() != '/' || !GameServer::IsFunction(path.substr(1)))
        return RequestRefusal{wire::kNotFound, "no such function"};
    if (body.size() > wire::kMaxBodyBytes) return RequestRefusal{wire::kTooLarge, "the request is too large"};
    if (!platform::JsonNestingWithin(body, wire::kMaxNesting))
        return RequestRefusal{wire::kInvalidArgument, "the request nests too deep"};
    // With exceptions off, malformed text gives a discarded value instead of a throw.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return RequestRefusal{wire::kInvalidArgument, "not a JSON object"};
    auto data = json.find("data");
    if (data == json.end() || !data->is_object())
        return RequestRefusal{wire::kInvalidArgument, "the request has no data object"};
    return Request{std::string(path.substr(1)), std::move(*data)};
}

}  // namespace server
