/*
 * Launches the game server as a detached process and leaves a background thread waiting for its
 * end. Start checks the program file, prepares the state folder, then describes the child's files
 * and signals to posix_spawn. A returned process id means that the process was created, not that
 * it accepts connections yet, so a caller has to keep trying to connect.
 */
#include "platform/functions/ServerLauncher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

std::filesystem::path ServerLauncher::ServerBesideThisProgram() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without the link the bare name is used, which posix_spawn resolves against the working
    // directory, not the search path.
    if (ec) return kProgramName;
    return self.parent_path() / kProgramName;
}

std::vector<std::string> ServerLauncher::Arguments(const ServerLaunch& launch) {
    std::vector<std::string> args = {launch.executable.string(), "--port", std::to_string(launch.port), "--state",
                                     launch.stateFolder.string()};
    args.insert(args.end(), launch.extraArguments.begin(), launch.extraArguments.end());
    return args;
}

std::optional<int> ServerLauncher::Start(const ServerLaunch& launch) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(launch.executable, ec)) {
        engine::Log::Error("No game server to start at " + launch.executable.string());
        return std::nullopt;
    }
    std::filesystem::create_directories(launch.stateFolder, ec);
    const std::string output = (launch.stateFolder / kOutputFile).string();

    std::vector<std::string> args = Arguments(launch);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // returns. The null pointer marks the end of the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // The file actions run in the order added: output is opened as 1, then copied to 2, so both
    // streams share one log. Appending keeps the output of earlier starts.
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    // The game's own files (its data-folder lock above all) must not stay open in the server.
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    // A new program inherits blocked and ignored signals. The empty mask and the default actions
    // keep the game's own signal setup from affecting how the server reacts to SIGTERM, for
    // instance.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and default set above take effect only with their flags set here.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int result = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself, so the message is made from the result and not
    // from errno.
    if (result != 0) {
        engine::Log::Error("Could not start the game server " + launch.executable.string() + ": " +
                           std::strerror(result));
        return std::nullopt;
    }
    engine::Log::Info("Started the game server (process " + std::to_string(pid) + ") on port " +
                      std::to_string(launch.port));
    // Reaped when it ends, so a server that exits while the game runs leaves no zombie.
    std::thread([pid] {
        int status = 0;
        // Waits again only when a signal interrupted the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return static_cast<int>(pid);
}

}  // namespace platform
