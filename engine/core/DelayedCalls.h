#pragma once
// The scheduler behind Component::Invoke: named calls on scaled time, cancelled by name.
#include <string>

namespace engine {

class Component;

class DelayedCalls {
public:
    static void Schedule(Component* owner, const std::string& name, double delay, double repeat);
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
