/*
 * Passes each call on to one shared TaskThread.
 */
#include "platform/storage/StorageWorker.h"

#include "platform/common/TaskThread.h"

namespace platform {
namespace {

TaskThread& Thread() {
    // Created on first use and never deleted, so no destructor of it runs at process exit.
    static TaskThread* thread = new TaskThread("Storage worker");
    return *thread;
}

}  // namespace

void StorageWorker::Run(std::function<void()> work) {
    Thread().Run(std::move(work));
}

bool StorageWorker::IsStorageThread() {
    return Thread().IsCurrentThread();
}

bool StorageWorker::WaitIdle(double timeoutSeconds) {
    return Thread().WaitIdle(timeoutSeconds);
}

}  // namespace platform
