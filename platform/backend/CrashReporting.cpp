/*
 * Logs an uncaught exception from a process-wide terminate handler, then lets the earlier handler
 * end the process. Switching the option off only clears the flag: the handler stays installed and
 * skips the logging.
 */
#include "platform/backend/CrashReporting.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace platform {
namespace {

std::atomic<bool> gFatal{false};
std::once_flag gInstalled;
std::terminate_handler gPrevious = nullptr;

[[noreturn]] void OnTerminate() {
    if (gFatal) {
        // Empty when terminate was called with no exception in flight, for instance by destroying
        // a joinable thread.
        if (auto current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& e) {
                engine::Log::Error(std::string("Fatal uncaught exception: ") + e.what());
            } catch (...) {
                engine::Log::Error("Fatal uncaught exception of an unknown type");
            }
        } else {
            engine::Log::Error("Fatal: terminate called without an exception");
        }
    }
    if (gPrevious) gPrevious();
    std::abort();
}

}  // namespace

void CrashReporting::SetUncaughtExceptionsFatal(bool fatal) {
    gFatal = fatal;
    // Once only: a second set_terminate would return OnTerminate itself, and the handler would
    // then call itself without end.
    if (fatal) std::call_once(gInstalled, [] { gPrevious = std::set_terminate(OnTerminate); });
}

bool CrashReporting::UncaughtExceptionsFatal() {
    return gFatal;
}

}  // namespace platform
