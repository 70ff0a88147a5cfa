/*
 * Checks an address and passes it to xdg-open as a single argument. OpenConfiguredLink only looks
 * an address up and then takes the same path through OpenUrl. The recorder is consulted after the
 * check, so tests see accepted addresses only. True means that xdg-open was started or the
 * recorder took the address, not that a page appeared.
 */
#include "platform/browser/Browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "platform/common/Settings.h"

// Handed to the child so that it inherits the game's environment.
extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 2048;
constexpr std::string_view kForbidden = "`$;|&<>()'\"\\{}^!";

struct BrowserState {
    std::mutex mutex;
    std::function<void(const std::string&)> recorder;
};

BrowserState& State() {
    static BrowserState* state = new BrowserState();
    return *state;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The casts matter: tolower is undefined for a negative char other than EOF.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The address as it may appear in a log line: cut short, with anything unprintable replaced.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        out.push_back(u < 0x20 || u == 0x7F ? '?' : c);
    }
    if (url.size() > 200) out += "...";
    return out;
}

}  // namespace

bool Browser::IsSafeUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    std::size_t rest = 0;
    if (StartsWithIgnoreCase(url, "https://")) {
        // The length of the scheme, and so the index at which the host begins.
        rest = 8;
    } else if (StartsWithIgnoreCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7F) return false;  // spaces, control and non-ASCII characters
        if (kForbidden.find(c) != std::string_view::npos) return false;
    }
    // A host must follow the scheme.
    const auto host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty() && host.front() != '.' && host.front() != '-' &&
           host.find('@') == std::string_view::npos;
}

bool Browser::OpenUrl(std::string_view url) {
    if (!IsSafeUrl(url)) {
        engine::Log::Error("Refused to open the address: " + Printable(url));
        return false;
    }
    // A string_view need not end in a null character, which the argument list requires.
    const std::string address(url);
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.recorder) {
            // Runs with the lock held, so a recorder must not call OpenUrl or SetRecorderForTests.
            s.recorder(address);
            return true;
        }
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Finds the program through PATH. Failure comes back as the returned error number, not through
    // errno.
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        engine::Log::Error("Could not start xdg-open to open " + address);
        return false;
    }
    // Reaped in the background, so no zombie stays behind while the game runs.
    std::thread([pid] {
        int status = 0;
        // Blocks until the child exits, hence the separate thread; an interrupted wait is
        // repeated. The exit status is not used.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    engine::Log::Info("Opened in the browser: " + address);
    return true;
}

bool Browser::OpenConfiguredLink(std::string_view name) {
    auto url = Settings::ReadText("links.json", name);
    if (!url) return false;
    return OpenUrl(*url);
}

void Browser::SetRecorderForTests(std::function<void(const std::string&)> recorder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recorder = std::move(recorder);
}

}  // namespace platform
