#pragma once
// The league in a SQLite file: write-ahead log, one writer at a time (in-process writers queue on a
// lock instead of SQLite's sleeping busy handler, which only other processes meet), a cache of
// prepared statements per connection. Writes go through one writer thread that commits what
// several callers wait for in one transaction (each in its own savepoint): a commit's cost is
// shared, and a page that several of them change is written once. The log is copied back into
// the file by a thread of its own, so no writer waits for that copy and its flush to the disk.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "server/Database.h"

namespace server {

class SqliteDatabase : public Database {
public:
    // Opens (creates) the file; throws SqlError when it cannot.
    SqliteDatabase(std::string path, int connections);
    ~SqliteDatabase() override;

    void Write(const std::function<void(SqlSession&)>& fn) override;

protected:
    std::unique_ptr<SqlSession> Connect() override;

private:
    struct PendingWrite {
        const std::function<void(SqlSession&)>* fn;
        std::exception_ptr error;
        bool done = false;
    };

    void CheckpointLoop();
    void WriterLoop();
    void CommitBatch(SqlSession& session, std::vector<PendingWrite*>& batch);

    std::string path_;
    std::mutex writer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    std::thread checkpointer_;

    std::mutex writesMutex_;
    std::condition_variable writesWake_;
    std::condition_variable writesDone_;
    std::deque<PendingWrite*> writes_;
    bool writerStopping_ = false;
    std::thread writerThread_;
};

}  // namespace server
