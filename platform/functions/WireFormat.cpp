/*
 * Turns calls and answers into JSON text and reads replies back. The encoders each wrap their
 * value in an object under one fixed key, and DecodeReply accepts the result and error forms. It
 * reports a malformed body as an ordinary failed Reply, so its caller handles both kinds of
 * failure alike.
 */
#include "platform/functions/WireFormat.h"

#include "platform/common/OutsideJson.h"

namespace platform::wire {
namespace {

std::string Dump(const nlohmann::ordered_json& json) {
    // Writes compact text; invalid UTF-8 becomes the replacement character instead of making dump
    // throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Reply Broken(std::string message) {
    Reply reply;
    reply.status = kInternal.name;
    reply.message = std::move(message);
    return reply;
}

}  // namespace

std::string EncodeRequest(const CallData& data) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["data"] = data.ToJson();
    return Dump(body);
}

std::string EncodeResult(const DataValue& result) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["result"] = result;
    return Dump(body);
}

std::string EncodeError(std::string_view status, std::string_view message) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["error"]["status"] = std::string(status);
    body["error"]["message"] = std::string(message);
    return Dump(body);
}

Reply DecodeReply(std::string_view body) {
    if (body.size() > kMaxBodyBytes) return Broken("The reply is too large");
    std::string why;
    // Nesting is checked on the raw text, before the parser has to follow it.
    if (!JsonNestingWithin(body, kMaxNesting)) return Broken("The reply nests too deep");
    auto json = ParseOutsideJson(body, &why);
    if (!json || !json->is_object()) return Broken("The reply is not a JSON object");
    // Only the key's presence counts: {"result": null} is a success with a null value, and a
    // result wins over an error beside it.
    if (auto it = json->find("result"); it != json->end()) {
        Reply reply;
        reply.ok = true;
        reply.result = std::move(*it);
        return reply;
    }
    auto error = json->find("error");
    if (error == json->end() || !error->is_object()) return Broken("The reply has neither a result nor an error");
    Reply reply;
    auto status = error->find("status");
    // An error object without a text status still fails the call, as INTERNAL; a missing message
    // just stays empty.
    reply.status = status != error->end() && status->is_string() ? status->get<std::string>() : kInternal.name;
    auto message = error->find("message");
    if (message != error->end() && message->is_string()) reply.message = message->get<std::string>();
    return reply;
}

}  // namespace platform::wire
