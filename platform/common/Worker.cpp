/*
 * Forwards each call to one shared TaskThread, made on first use and never deleted, because its
 * detached thread keeps using it until the process ends.
 */
#include "platform/common/Worker.h"

#include "platform/common/TaskThread.h"

namespace platform {
namespace {

TaskThread& Thread() {
    static TaskThread* thread = new TaskThread("Worker");
    return *thread;
}

}  // namespace

void Worker::Run(std::function<void()> work) {
    Thread().Run(std::move(work));
}

bool Worker::IsWorkerThread() {
    return Thread().IsCurrentThread();
}

bool Worker::WaitIdle(double timeoutSeconds) {
    return Thread().WaitIdle(timeoutSeconds);
}

}  // namespace platform
