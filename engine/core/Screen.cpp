/*
 * Keeps the current sleep time-out and passes each change to an optional handler, which also
 * receives the current value when installed.
 */
#include "engine/core/Screen.h"

#include <utility>

namespace engine {
namespace {

struct State {
    int timeout = Screen::SystemSetting;
    std::function<void(int)> handler;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Screen::sleepTimeout() { return S().timeout; }

void Screen::SetSleepTimeout(int timeout) {
    S().timeout = timeout;
    if (S().handler) S().handler(timeout);
}

void Screen::SetSleepTimeoutHandler(std::function<void(int)> handler) {
    S().handler = std::move(handler);
    if (S().handler) S().handler(S().timeout);
}

// Replacing the whole state drops the handler without calling it.
void Screen::Reset() { S() = State{}; }

}  // namespace engine
