#include "server/Database.h"

#include <cmath>

#include "server/PostgresDatabase.h"
#include "server/SqliteDatabase.h"

namespace server {

bool SqlError::Retryable() const {
    // Serialization failure and deadlock in PostgreSQL; a busy SQLite file past its wait.
    return code_ == "40001" || code_ == "40P01" || code_ == "SQLITE_BUSY";
}

int64_t AsInt(const SqlValue& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return static_cast<int64_t>(*d);
    if (const auto* s = std::get_if<std::string>(&value)) return std::stoll(*s);
    return 0;
}

double AsDouble(const SqlValue& value) {
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* s = std::get_if<std::string>(&value)) return std::stod(*s);
    return 0.0;
}

std::string AsText(const SqlValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return {};
}

DatabaseAddress DatabaseAddress::Parse(const std::string& text) {
    if (text.starts_with("postgresql://") || text.starts_with("postgres://")) return {DatabaseKind::Postgres, text};
    if (text.starts_with("sqlite:")) return {DatabaseKind::Sqlite, text.substr(7)};
    return {DatabaseKind::Sqlite, text};
}

DatabaseAddress DatabaseAddress::SqliteIn(const std::filesystem::path& stateFolder) {
    return {DatabaseKind::Sqlite, (stateFolder / "league.sqlite3").string()};
}

std::string DatabaseAddress::Printable() const {
    if (kind == DatabaseKind::Sqlite) return "sqlite:" + target;
    // postgresql://user:password@host/db: the password goes.
    const auto scheme = target.find("://");
    const auto at = target.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    std::string shown = target;
    if (scheme != std::string::npos && at != std::string::npos) {
        const auto colon = target.find(':', scheme + 3);
        if (colon != std::string::npos && colon < at) shown = target.substr(0, colon) + ":***" + target.substr(at);
    }
    const auto query = shown.find('?');
    if (query != std::string::npos && shown.find("password", query) != std::string::npos)
        shown = shown.substr(0, query) + "?***";
    return shown;
}

Database::Lease::~Lease() {
    if (session_) db_->Release(std::move(session_));
}

Database::Lease Database::Acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty() || open_ < capacity_; });
    if (!idle_.empty()) {
        auto session = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(session));
    }
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, Connect());
    } catch (...) {
        lock.lock();
        --open_;
        available_.notify_one();
        throw;
    }
}

void Database::Release(std::unique_ptr<SqlSession> session) {
    std::lock_guard lock(mutex_);
    if (session->Broken()) {
        --open_;
    } else {
        idle_.push_back(std::move(session));
    }
    available_.notify_one();
}

void Database::Write(const std::function<void(SqlSession&)>& fn) {
    auto session = Acquire();
    Transact(*session, fn);
}

void Database::CloseIdle() {
    std::lock_guard lock(mutex_);
    open_ -= static_cast<int>(idle_.size());
    idle_.clear();
}

std::unique_ptr<Database> Database::Open(const DatabaseAddress& address, int connections) {
    if (address.kind == DatabaseKind::Postgres) return std::make_unique<PostgresDatabase>(address.target, connections);
    return std::make_unique<SqliteDatabase>(address.target, connections);
}

}  // namespace server
