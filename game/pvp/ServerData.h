#pragma once
// One request to the game server, built fresh for every call: the client token, and the named
// values in the order they were added, the token first under "id".
#include <string>
#include <string_view>

#include "platform/functions/CallData.h"

namespace game {

class ServerData {
public:
    // The token of the build's settings (empty when it has none: the call is then not made).
    ServerData();

    // The client token.
    std::string test;

    // Sets an entry; an earlier one of the key keeps its place and takes the value.
    void Add(std::string key, platform::CallValue value) { data.Add(std::move(key), std::move(value)); }
    // The entry; a key that is not there is an error (std::out_of_range).
    const platform::CallValue& Get(std::string_view key) const;
    // What the call is given.
    const platform::CallData& GetData() const { return data; }

private:
    platform::CallData data;
};

}  // namespace game
