#pragma once
// The calling side of the interfaces through which a lower floor reaches a higher one: the higher
// floor installs its implementation when the game starts, and asking before that is a fault of
// the wiring, not a state of the game, so it fails loudly, naming the interface.
#include <stdexcept>
#include <string>

namespace game::Installed {

template <class T>
T& Required(T* implementation, const char* name) {
    if (implementation == nullptr)
        throw std::logic_error(std::string("Nothing installed for ") + name + ": the start-up wires it");
    return *implementation;
}

}  // namespace game::Installed

namespace game {

// The base of such an interface: `class X : public InstalledInterface<X>` with
// `static constexpr const char* kInterfaceName = "X";`. One implementation at a time; installing
// null takes it out again (tests).
template <class T>
class InstalledInterface {
public:
    static T& Get() { return Installed::Required(installed_, T::kInterfaceName); }
    static void Install(T* implementation) { installed_ = implementation; }
    static bool IsInstalled() { return installed_ != nullptr; }
    // The installed implementation or null: for interfaces whose implementation lives only while
    // its part of a scene does (outside it there is nothing to ask), and for tests that put back
    // what they replaced.
    static T* Current() { return installed_; }

protected:
    ~InstalledInterface() = default;

private:
    static inline T* installed_ = nullptr;
};

}  // namespace game
