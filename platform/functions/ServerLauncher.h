#pragma once
// Starts the game server (ashroad-server) when the game finds none answering: the program beside
// the game's own, given its arguments as a list (no shell), in a session of its own so it outlives
// the game; it ends by itself once idle.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ServerLaunch {
    std::filesystem::path executable;
    int port = 0;
    std::filesystem::path stateFolder;
    // Further arguments, each passed as it stands.
    std::vector<std::string> extraArguments;
};

class ServerLauncher {
public:
    static constexpr const char* kProgramName = "ashroad-server";
    static constexpr const char* kOutputFile = "server-output.log";

    // ashroad-server in the folder of the running program.
    static std::filesystem::path ServerBesideThisProgram();
    // The argument list of a launch, program path first.
    static std::vector<std::string> Arguments(const ServerLaunch& launch);
    // Starts the server with no open files of the game (only /dev/null in and the state folder's
    // server-output.log out) and reaps it when it ends. Answers its process id, or nothing (logged).
    static std::optional<int> Start(const ServerLaunch& launch);
};

}  // namespace platform
