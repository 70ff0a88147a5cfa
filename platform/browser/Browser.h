#pragma once
// The system browser. Only plain http and https addresses are opened, with xdg-open started
// directly (no shell in between); anything else is refused and logged.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Browser {
public:
    // Opens the address; false (logged) when it is refused or xdg-open cannot be started.
    static bool OpenUrl(std::string_view url);
    // Whether OpenUrl would accept the address: "http://" or "https://" (any case), a host, at most
    // 2048 characters, no spaces or control characters, and none of the characters a shell or
    // xdg-open's own scripts treat specially: ` $ ; | & < > ( ) ' " \ { } ^ !  (percent-encode them).
    static bool IsSafeUrl(std::string_view url);

    // Opens a named address of assets/config/links.json ("StorePage", "PrivacyPolicy", ...).
    static bool OpenConfiguredLink(std::string_view name);

    // Tests: accepted addresses go to the recorder instead of xdg-open (empty: spawn again).
    static void SetRecorderForTests(std::function<void(const std::string&)> recorder);
};

}  // namespace platform
