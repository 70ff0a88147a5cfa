#pragma once
// Crash reporting: with the option on, an uncaught exception is logged (what it said) before the
// process ends, instead of ending it silently.
namespace platform {

class CrashReporting {
public:
    // Installs the terminate handler the first time it is switched on. Safe from any thread.
    static void SetUncaughtExceptionsFatal(bool fatal);
    static bool UncaughtExceptionsFatal();
};

}  // namespace platform
