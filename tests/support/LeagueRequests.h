#pragma once
// Requests to the game server as the game builds them (keys in order, typed values), with a
// player who looks the way the rig knows, for the tests and the load test of the server. Header
// only, no test framework: the benchmark uses it too.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/functions/CallData.h"

namespace testsupport::league {

// A player id (a GUID) made of a number and a four-digit tag.
inline std::string PlayerId(int n, const char* tag = "1111") {
    char text[40];
    std::snprintf(text, sizeof(text), "%08x-%s-4000-8000-%012d", n, tag, n);
    return text;
}

// A loopback port that is free now (another program may take it before it is used).
inline int FreeLoopbackPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

inline platform::CallData WithToken(const std::string& token) {
    platform::CallData d;
    d.Add("id", token);
    return d;
}

inline platform::CallData CreateUser(const std::string& token, const std::string& name, const std::string& id) {
    auto d = WithToken(token);
    d.Add("pvPName", name);
    d.Add("guid", id);
    d.Add("device", std::string("dev-1"));
    return d;
}

inline platform::CallData Opponents(const std::string& token, const std::string& id, int32_t level = 3000,
                                    int32_t claimedLeague = 0) {
    auto d = WithToken(token);
    d.Add("PvPLeague", claimedLeague);
    d.Add("levelID", level);
    d.Add("PlayerId", id);
    return d;
}

inline platform::CallData Result(const std::string& token, const std::string& id, float distance, int32_t change,
                                 int32_t level = 3000) {
    auto d = WithToken(token);
    d.Add("Distance", distance);
    d.Add("LevelID", level);
    d.Add("Name", std::string("Whatever"));
    d.Add("PlayerID", id);
    d.Add("PvPleague", int32_t{0});
    d.Add("PlayerLevel", int32_t{12});
    d.Add("Trophies", int32_t{0});
    d.Add("TrophiesResult", change);
    d.Add("DeviceId", std::string("dev-1"));
    d.Add("Ascension", int32_t{1});
    d.Add("Chest", std::string("Fantasy 01;A1B2C3;000000;FFFFFF"));
    d.Add("Helmet", std::string(""));
    d.Add("Legs", std::string("Fantasy 02;101010;202020;303030"));
    d.Add("Boots", std::string("Fantasy 00;101010;202020;303030"));
    d.Add("Gloves", std::string("Fantasy 00;101010;202020;303030"));
    d.Add("Weapon", std::string("Sword 01;101010;202020;303030"));
    d.Add("Shield", std::string("Shield 01;101010;202020;303030"));
    d.Add("Cape", std::string(""));
    d.Add("IsMale", std::string("True"));
    d.Add("HairStyle", std::string("02"));
    d.Add("HairColor", std::string("3A2B1C"));
    d.Add("SkinColor", std::string("E0B090"));
    d.Add("Eye", std::string("00"));
    d.Add("EyeBrow", std::string("01"));
    d.Add("Nose", std::string("04"));
    d.Add("Mouth", std::string("05"));
    d.Add("Gold", int32_t{150});
    d.Add("Premium", int32_t{3});
    d.Add("TotalTries", int32_t{40});
    d.Add("Purchases", 0.0);
    d.Add("ItemLevelTotal", int32_t{30});
    d.Add("ItemLevelEquipped", int32_t{14});
    return d;
}

}  // namespace testsupport::league
