#pragma once
// A fresh platform for each test: a temporary data folder, the manual clock and an empty
// main-thread queue.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/TestSupport.h"

namespace platformtest {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::UseManual();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        platform::DataFolder::SetForTests(dir_.Path());
    }
    void TearDown() override {
        engine::MainThread::Clear();
        platform::DataFolder::SetForTests({});
        engine::Clock::UseSystem();
    }

    // Moves the manual clock on and runs what became due, twice, so work posted by due work runs too.
    void Advance(double seconds) {
        engine::Clock::Advance(seconds);
        engine::MainThread::Drain();
        engine::MainThread::Drain();
    }

    const std::filesystem::path& Dir() const { return dir_.Path(); }

private:
    testsupport::TempDir dir_;
};

}  // namespace platformtest
