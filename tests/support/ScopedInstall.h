#pragma once
// Installs a fake into one of the game's installed interfaces for the life of a test, and puts
// back what was installed before (the process-wide implementation, or nothing).
namespace testsupport {

template <class Interface>
class ScopedInstall {
public:
    explicit ScopedInstall(Interface& fake) : previous_(Interface::Current()) { Interface::Install(&fake); }
    ~ScopedInstall() { Interface::Install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Interface* previous_;
};

}  // namespace testsupport
