// One running game per data folder: a second lock on the folder is refused until the first goes.
#include <gtest/gtest.h>

#include "platform/storage/DataFolderLock.h"
#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {

using platform::DataFolderLock;

TEST_F(PlatformTest, ASecondLockOnTheDataFolderIsRefusedUntilTheFirstGoes) {
    auto first = DataFolderLock::TryAcquire(Dir() / "data");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(std::filesystem::exists(Dir() / "data" / DataFolderLock::kFileName));
    EXPECT_EQ(DataFolderLock::TryAcquire(Dir() / "data"), nullptr);
    EXPECT_NE(DataFolderLock::TryAcquire(Dir() / "other"), nullptr) << "another folder is free";

    first.reset();
    EXPECT_NE(DataFolderLock::TryAcquire(Dir() / "data"), nullptr);
}

}  // namespace
}  // namespace platformtest
