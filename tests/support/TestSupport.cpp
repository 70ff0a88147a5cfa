/*
 * Makes a uniquely named folder for a test and deletes it with everything inside at the end.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <random>
#include <string>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("ashroad-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // False when the name is already taken, for instance by a leftover folder; the next number
        // is then tried.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testsupport
