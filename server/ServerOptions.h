#pragma once
// The command line of ashroad-server.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct ServerOptions {
    int port = 0;
    std::filesystem::path state;
    std::string database;  // empty: SQLite in the state folder
    std::string host = "127.0.0.1";
    double idleExitSeconds = 600.0;
    int threads = 128;
    int connections = 16;
    bool rateLimits = true;
    bool forwardedFor = false;
    bool help = false;

    static const char* Usage();
    // The options, or nothing with the reason in `why`.
    static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& why);
};

}  // namespace server
