#pragma once
// Wall time, tick count and the frame clock. Game code never reads the system clock
// directly; tests switch to the manual clock and move it by hand.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds on a steady clock; only differences matter (frame times).
    static double MonotonicSeconds();
    // Wall time: milliseconds since 1970-01-01 00:00 UTC.
    static int64_t UnixMilliseconds();
    // Milliseconds since the process started, as a wrapping signed 32-bit count.
    static int32_t TickCount();

    // Manual clock: nothing moves until Advance is called.
    static void UseManual(int64_t startUnixMilliseconds = 1767225600000 /* 2026-01-01 UTC */);
    static void UseSystem();
    static bool IsManual();
    static void Advance(double seconds);
    // Sets the manual wall time without moving the steady clock.
    static void SetUnixMilliseconds(int64_t unixMilliseconds);
};

}  // namespace engine
