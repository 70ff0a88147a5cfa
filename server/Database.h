#pragma once
// The one small storage interface of the server: sessions that run SQL with bound parameters, in
// write transactions committed before a reply goes out. SQLite (a file in the state folder) is the
// default; PostgreSQL lets several server processes share one league. Values are always bound as
// parameters ('?' in the text); no outside text is ever pasted into SQL.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <optional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

struct SqlResult {
    std::vector<SqlRow> rows;
    int64_t changes = 0;  // rows inserted, changed or deleted
};

class SqlError : public std::runtime_error {
public:
    // `code`: the database's own error code ("40001", "SQLITE_BUSY"), may be empty.
    SqlError(const std::string& message, std::string code = {})
        : std::runtime_error(message), code_(std::move(code)) {}
    const std::string& Code() const { return code_; }
    // A conflict with another writer that a fresh attempt may not meet.
    bool Retryable() const;

private:
    std::string code_;
};

int64_t AsInt(const SqlValue& value);
double AsDouble(const SqlValue& value);
std::string AsText(const SqlValue& value);

class SqlSession {
public:
    virtual ~SqlSession() = default;
    // One statement; '?' placeholders take `params` in order.
    virtual SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // A write transaction; writers of one database take turns.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    // The connection is lost: the session is dropped instead of going back to the pool.
    virtual bool Broken() const { return false; }
};

enum class DatabaseKind { Sqlite, Postgres };

// Where the league is kept: a PostgreSQL address ("postgresql://..." or "postgres://...") or a
// SQLite file ("sqlite:PATH", or a plain path).
struct DatabaseAddress {
    DatabaseKind kind = DatabaseKind::Sqlite;
    std::string target;  // the file path, or the PostgreSQL connection address

    static DatabaseAddress Parse(const std::string& text);
    static DatabaseAddress SqliteIn(const std::filesystem::path& stateFolder);
    // The address without a password, for the log.
    std::string Printable() const;
};

class Database {
public:
    virtual ~Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    DatabaseKind Kind() const { return kind_; }
    // What a SELECT appends to lock the rows it reads until the transaction ends ("" where the
    // write transaction already holds the whole database).
    const char* LockRows() const { return kind_ == DatabaseKind::Postgres ? " FOR UPDATE" : ""; }

    class Lease {
    public:
        Lease(Database& db, std::unique_ptr<SqlSession> session) : db_(&db), session_(std::move(session)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        SqlSession& operator*() const { return *session_; }
        SqlSession* operator->() const { return session_.get(); }

    private:
        Database* db_;
        std::unique_ptr<SqlSession> session_;
    };
    // A session of the pool, waiting while all are in use; a new connection when none is idle and
    // fewer than the pool's size are open. Throws SqlError when a connection cannot be opened.
    Lease Acquire();

    // Runs fn in one write transaction, committed before this returns; what fn throws comes out
    // here, and nothing it did is kept. A database may run several callers' functions in one
    // transaction, each in a savepoint of its own.
    virtual void Write(const std::function<void(SqlSession&)>& fn);

    // Opens the database (throws SqlError); `connections` is the pool's size.
    static std::unique_ptr<Database> Open(const DatabaseAddress& address, int connections);

protected:
    Database(DatabaseKind kind, int connections) : kind_(kind), capacity_(connections < 1 ? 1 : connections) {}
    virtual std::unique_ptr<SqlSession> Connect() = 0;
    // Closes the idle sessions; a derived database calls it first in its destructor, while what
    // its sessions use still exists.
    void CloseIdle();

private:
    void Release(std::unique_ptr<SqlSession> session);

    DatabaseKind kind_;
    int capacity_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<SqlSession>> idle_;
    int open_ = 0;
};

// Runs fn(session) in one write transaction, committed before it returns; rolled back when fn
// throws. A conflict with another writer is tried again, up to three times in all.
template <class F>
auto Transact(SqlSession& session, F&& fn) -> decltype(fn(session)) {
    for (int attempt = 1;; ++attempt) {
        session.Begin();
        try {
            if constexpr (std::is_void_v<decltype(fn(session))>) {
                fn(session);
                session.Commit();
                return;
            } else {
                auto result = fn(session);
                session.Commit();
                return result;
            }
        } catch (const SqlError& e) {
            session.Rollback();
            if (!e.Retryable() || attempt >= 3) throw;
        } catch (...) {
            session.Rollback();
            throw;
        }
    }
}

// Database::Write with fn's result.
template <class F>
auto WriteTransaction(Database& db, F&& fn) -> decltype(fn(std::declval<SqlSession&>())) {
    using R = decltype(fn(std::declval<SqlSession&>()));
    if constexpr (std::is_void_v<R>) {
        db.Write(fn);
    } else {
        std::optional<R> result;
        db.Write([&](SqlSession& s) { result = fn(s); });
        return std::move(*result);
    }
}

}  // namespace server
