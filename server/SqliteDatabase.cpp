/*
 * Keeps the data in one SQLite file in WAL mode, used by several sessions of this process. Write
 * queues a function for the writer thread, which takes all that wait, commits them in one
 * transaction and wakes the callers. Sessions that call Begin themselves share a mutex with that
 * thread, so one transaction at a time writes. Another thread copies the log back into the file
 * about every 250 ms. At shutdown the writer empties its queue first, then the checkpointer makes
 * its last pass, then the idle connections close.
 */
#include "server/SqliteDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <unordered_map>

namespace server {
namespace {

class SqliteSession : public SqlSession {
public:
    SqliteSession(const std::string& path, std::mutex& writer) : writer_(writer) {
        // NOMUTEX drops SQLite's own locking of the connection, so a session must be used by one
        // thread at a time.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw SqlError("Cannot open the league file " + path + ": " + why);
        }
        // Extended codes tell more about a failure, but the primary code must then be masked out
        // of them, as Fail and Exec do.
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        // WAL: readers never wait for the writer. NORMAL: a commit is in the log before it
        // returns, so it survives the server being killed; only a power cut can take the last ones.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("PRAGMA foreign_keys=OFF");
        // The database's own thread copies the log back (see the checkpointer).
        Exec("PRAGMA wal_autocheckpoint=0");
        Exec("PRAGMA journal_size_limit=67108864");
        Exec("PRAGMA cache_size=-8192");
    }

    // Copies what it can of the log into the file without blocking readers or the writer; once
    // the log has been copied whole, the next writer starts it afresh.
    void Checkpoint(bool truncate) {
        // PASSIVE copies what it can without waiting. TRUNCATE waits for readers and the writer
        // within the busy timeout, then cuts the log to zero bytes. The result is not looked at:
        // what stays in the log is still valid and a later pass can copy it.
        sqlite3_wal_checkpoint_v2(db_, nullptr, truncate ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE,
                                  nullptr, nullptr);
    }

    ~SqliteSession() override {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close_v2(db_);
    }

    SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        sqlite3_stmt* statement = Prepare(sql);
        // The statement is cached, so it has to be reset on every way out, throws included: one
        // left in mid-step would keep its read snapshot open and hold up the checkpoints. Clearing
        // the bindings also frees the copied texts.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{statement};
        // SQLite treats an unbound parameter as NULL, so a short list would otherwise run with
        // wrong values and no error.
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement))
            throw SqlError("Wrong number of parameters for: " + std::string(sql));
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            int rc = SQLITE_OK;
            if (const auto* v = std::get_if<int64_t>(&params[i])) {
                rc = sqlite3_bind_int64(statement, index, *v);
            } else if (const auto* d = std::get_if<double>(&params[i])) {
                rc = sqlite3_bind_double(statement, index, *d);
            } else if (const auto* t = std::get_if<std::string>(&params[i])) {
                rc = sqlite3_bind_text(statement, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(statement, index);
            }
            if (rc != SQLITE_OK) Fail(rc);
        }
        SqlResult result;
        const int columns = sqlite3_column_count(statement);
        while (true) {
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) Fail(rc);
            SqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(statement, c));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(nullptr);
                        break;
                    default: {
                        // The text is fetched before its byte count, because the fetch may convert
                        // the value and change its length. Blobs take this path too.
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                        row.emplace_back(std::string(text ? text : "",
                                                     static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
                    }
                }
            }
            result.rows.push_back(std::move(row));
        }
        // Counts the rows of the latest INSERT, UPDATE or DELETE on this connection; a SELECT does
        // not set it back to 0.
        result.changes = sqlite3_changes64(db_);
        return result;
    }

    // Writers of this process queue on the mutex instead of using up SQLite's busy timeout against
    // each other. IMMEDIATE takes the file's write lock at once, so a conflict with another
    // process shows here and not halfway through the transaction.
    void Begin() override {
        writing_ = std::unique_lock(writer_);
        try {
            Exec("BEGIN IMMEDIATE");
        } catch (...) {
            writing_.unlock();
            throw;
        }
    }

    // When COMMIT throws, the mutex stays held; the caller must then call Rollback, which ends the
    // transaction and lets the mutex go.
    void Commit() override {
        Exec("COMMIT");
        writing_.unlock();
    }

    void Rollback() noexcept override {
        // SQLite ends the transaction by itself on some errors, and autocommit is then on again.
        // Both tests make this harmless after a failed Begin.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (writing_.owns_lock()) writing_.unlock();
    }

private:
    [[noreturn]] void Fail(int rc) {
        // The low byte of an extended code is its primary code: 2067, a unique constraint, gives
        // 19, SQLITE_CONSTRAINT. Busy and locked share one code, so a caller has a single case to
        // test.
        const int primary = rc & 0xFF;
        std::string code = primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "SQLITE_BUSY" : sqlite3_errstr(rc);
        if (primary == SQLITE_CONSTRAINT) code = "SQLITE_CONSTRAINT";
        throw SqlError(std::string("SQLite: ") + sqlite3_errmsg(db_), code);
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            std::string why = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            const int primary = rc & 0xFF;
            throw SqlError("SQLite: " + why, primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "SQLITE_BUSY" : "");
        }
    }

    sqlite3_stmt* Prepare(std::string_view sql) {
        auto it = statements_.find(std::string(sql));
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* statement = nullptr;
        // The length is passed because a string_view need not end in a NUL. The map owns the
        // statement until the destructor finalizes it.
        const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
        if (rc != SQLITE_OK) Fail(rc);
        statements_.emplace(std::string(sql), statement);
        return statement;
    }

    sqlite3* db_ = nullptr;
    std::mutex& writer_;
    std::unique_lock<std::mutex> writing_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path, int connections)
    : Database(DatabaseKind::Sqlite, connections), path_(std::move(path)) {
    // An error in making the folder is dropped, since opening the file then fails and reports it.
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    Acquire();  // opens the file now, so a file that cannot be opened stops the start
    // The threads start after Acquire has succeeded: a constructor that threw with a thread
    // running would end the process when the thread member was destroyed.
    checkpointer_ = std::thread([this] { CheckpointLoop(); });
    writerThread_ = std::thread([this] { WriterLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        // The writer is joined before the checkpointer is told to stop, so the final checkpoint
        // covers the last commits.
        std::lock_guard lock(writesMutex_);
        writerStopping_ = true;
    }
    writesWake_.notify_all();
    writerThread_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
    CloseIdle();
}

void SqliteDatabase::Write(const std::function<void(SqlSession&)>& fn) {
    // Lives on the caller's stack and is queued by address, which holds because the caller does
    // not leave before done is set. The function runs on the writer thread, so calling Write from
    // inside it would wait forever.
    PendingWrite pending{&fn, nullptr, false};
    {
        std::unique_lock lock(writesMutex_);
        writes_.push_back(&pending);
        writesWake_.notify_one();
        writesDone_.wait(lock, [&] { return pending.done; });
    }
    if (pending.error) std::rethrow_exception(pending.error);
}

void SqliteDatabase::WriterLoop() {
    std::unique_ptr<SqlSession> session;
    std::string failure;
    try {
        session = Connect();
    } catch (const SqlError& e) {
        failure = e.what();
    }
    std::unique_lock lock(writesMutex_);
    while (true) {
        writesWake_.wait(lock, [this] { return writerStopping_ || !writes_.empty(); });
        if (writes_.empty()) return;  // stopping, and nothing waits
        std::vector<PendingWrite*> batch(writes_.begin(), writes_.end());
        writes_.clear();
        lock.unlock();
        if (session) {
            CommitBatch(*session, batch);
        } else {
            // Without a session the loop still answers, so callers get an error instead of waiting
            // without end.
            for (auto* w : batch) w->error = std::make_exception_ptr(SqlError("No writer for the league file: " + failure));
        }
        lock.lock();
        // Set under the mutex and after the errors are stored, so a caller that sees done also
        // sees its error. All are woken because each waits for its own flag.
        for (auto* w : batch) w->done = true;
        writesDone_.notify_all();
    }
}

// A savepoint for each write keeps failures apart: if the second of three throws, it alone is
// undone, the other two are committed, and only its caller gets the exception. An SqlError from
// the transaction itself undoes the whole batch, which is tried up to three times if the error is
// retryable. A write's function may therefore run more than once and must bear it.
void SqliteDatabase::CommitBatch(SqlSession& session, std::vector<PendingWrite*>& batch) {
    for (int attempt = 1;; ++attempt) {
        try {
            session.Begin();
            for (auto* w : batch) {
                w->error = nullptr;
                session.Run("SAVEPOINT one_write");
                try {
                    (*w->fn)(session);
                    session.Run("RELEASE one_write");
                } catch (...) {
                    w->error = std::current_exception();
                    session.Run("ROLLBACK TO one_write");
                    session.Run("RELEASE one_write");
                }
            }
            session.Commit();
            return;
        } catch (const SqlError& e) {
            session.Rollback();
            if (e.Retryable() && attempt < 3) continue;
            for (auto* w : batch) w->error = std::current_exception();
            return;
        }
    }
}

void SqliteDatabase::CheckpointLoop() {
    std::unique_ptr<SqliteSession> session;
    try {
        session = std::make_unique<SqliteSession>(path_, writer_);
    } catch (const SqlError&) {
        return;  // the pool's own connections report the file's trouble
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        // A wake-up before the time is up only brings a checkpoint early. The mutex is free during
        // the copying, so the destructor can set the flag meanwhile, and the loop sees it on its
        // next test.
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(250));
        lock.unlock();
        session->Checkpoint(false);
        lock.lock();
    }
    lock.unlock();
    session->Checkpoint(true);  // a clean file and an empty log at the end
}

std::unique_ptr<SqlSession> SqliteDatabase::Connect() { return std::make_unique<SqliteSession>(path_, writer_); }

}  // namespace server
