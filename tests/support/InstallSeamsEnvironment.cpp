// Every test program starts as the game does: the lower floors' interfaces have their
// process-wide implementations before the first test. Tests that want fakes install them.
#include <gtest/gtest.h>

#include "game/startup/InstallSeams.h"

namespace {

class InstallSeamsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { game::InstallSeams(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new InstallSeamsEnvironment);

}  // namespace
