#pragma once
// The base of the tests' fakes of the game's installed interfaces: each call is written to
// `calls` by name and answered by the test's hook when set, else by `forward` (a real
// implementation the test watches) when set, else neutrally.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

template <class Interface>
class FakeOf : public Interface {
public:
    // Asked where no hook is set, when set (a real implementation the test watches).
    Interface* forward = nullptr;
    mutable std::vector<std::string> calls;

protected:
    template <class R, class Hook, class Method, class... Args>
    R Answer(const char* name, const Hook& hook, Method method, R neutral, Args&&... args) const {
        calls.emplace_back(name);
        if (hook) return hook(std::forward<Args>(args)...);
        if (forward != nullptr) return (forward->*method)(std::forward<Args>(args)...);
        return neutral;
    }
    template <class Hook, class Method, class... Args>
    void Notify(const char* name, const Hook& hook, Method method, Args&&... args) const {
        calls.emplace_back(name);
        if (hook) {
            hook(std::forward<Args>(args)...);
        } else if (forward != nullptr) {
            (forward->*method)(std::forward<Args>(args)...);
        }
    }
};

}  // namespace testsupport
