#pragma once
// The scheduler behind Component::Invoke: named calls on scaled time, cancelled by name. Like
// routine waits, a call due after a whole number of frames runs on that frame (Time::Due), and
// a repeating call keeps to its first time plus whole repeats, so it never drifts.
#include <string>

namespace engine {

class Component;

class DelayedCalls {
public:
    static void Schedule(Component* owner, const std::string& name, float delay, float repeat);
    static void Cancel(const Component* owner, const std::string& name);
    static void CancelAll(const Component* owner);
    static bool IsPending(const Component* owner, const std::string& name);
    static bool IsPending(const Component* owner);
    // Runs every call that is due (the frame loop calls it after Update).
    static void Run();
    static void Clear();
    static int Count();
};

}  // namespace engine
