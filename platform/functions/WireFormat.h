#pragma once
// The form callable functions take on the wire, shared by the game's client and the game server:
// `POST /<function>` with the body {"data": {...}}, answered {"result": ...} or
// {"error": {"status": "...", "message": "..."}}. JSON keeps integers and floats apart: a float
// is always written with a fraction or an exponent (300.0), an integer never is (200).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/functions/CallData.h"

namespace platform::wire {

// Limits a reader applies before it trusts a body.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr int kMaxNesting = 32;

// Error statuses, with the HTTP status the server answers them with.
struct ErrorStatus {
    const char* name;
    int http;
};
inline constexpr ErrorStatus kInvalidArgument{"INVALID_ARGUMENT", 400};
inline constexpr ErrorStatus kUnauthenticated{"UNAUTHENTICATED", 401};
inline constexpr ErrorStatus kPermissionDenied{"PERMISSION_DENIED", 403};
inline constexpr ErrorStatus kNotFound{"NOT_FOUND", 404};
inline constexpr ErrorStatus kTooLarge{"INVALID_ARGUMENT", 413};
inline constexpr ErrorStatus kResourceExhausted{"RESOURCE_EXHAUSTED", 429};
inline constexpr ErrorStatus kInternal{"INTERNAL", 500};
inline constexpr ErrorStatus kUnavailable{"UNAVAILABLE", 503};

std::string EncodeRequest(const CallData& data);
std::string EncodeResult(const DataValue& result);
std::string EncodeError(std::string_view status, std::string_view message);

// A reply body as the client reads it.
struct Reply {
    bool ok = false;
    DataValue result;     // when ok
    std::string status;   // when not: the error status, or "INTERNAL" for a body that is no reply
    std::string message;  // when not
};
// Reads a reply body; a body that is too large, nests too deep, is no JSON or has neither
// "result" nor "error" is an INTERNAL error.
Reply DecodeReply(std::string_view body);

}  // namespace platform::wire
