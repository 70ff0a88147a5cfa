/*
 * Runs SQL on PostgreSQL through libpq. A session owns one connection: Run has the statement
 * prepared once on it, sends the values as text, and turns the columns of the answer back into
 * integers, doubles, strings or nulls by their type numbers. A statement that fails in Run, Begin
 * or Commit becomes an SqlError with the server's SQLSTATE when there is one. The database object
 * holds the address and opens a new session whenever Connect is called.
 */
#include "server/PostgresDatabase.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>
#include <unordered_map>

namespace server {
namespace {

// Type numbers of PostgreSQL's built-in types.
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kText = 25;
constexpr Oid kFloat4 = 700;
constexpr Oid kFloat8 = 701;
constexpr Oid kNumeric = 1700;

class PostgresSession : public SqlSession {
public:
    explicit PostgresSession(const std::string& address) {
        conn_ = PQconnectdb(address.c_str());
        // A refused connection still yields an object, which holds the error text and must be
        // freed. The text is copied before PQfinish, and the closing happens here because a
        // constructor that throws runs no destructor.
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            throw SqlError("Cannot connect to PostgreSQL: " + why);
        }
        Exec("SET client_min_messages = warning");
    }

    ~PostgresSession() override { PQfinish(conn_); }

    SqlResult Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        const std::string& name = Prepare(sql, params);
        // Owns the characters that the pointers in values refer to, so it has its full size from
        // the start and must outlive PQexecPrepared. A pointer left null is how libpq sends an SQL
        // NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* v = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*v);
            } else if (const auto* d = std::get_if<double>(&params[i])) {
                char buffer[32];
                std::snprintf(buffer, sizeof(buffer), "%.17g", *d);  // exact round trip
                texts[i] = buffer;
            } else if (const auto* t = std::get_if<std::string>(&params[i])) {
                texts[i] = *t;
            } else {
                continue;  // NULL
            }
            values[i] = texts[i].c_str();
        }
        // No lengths and no formats means that every parameter is NUL-terminated text; the final 0
        // asks for text results, which the decoding below depends on.
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                       nullptr, nullptr, 0);
        // Stands before Check so that the result is freed when Check throws, too; PQclear accepts
        // null.
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        Check(res);
        SqlResult result;
        const int rows = PQntuples(res);
        const int columns = PQnfields(res);
        result.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c)) {
                    row.emplace_back(nullptr);
                    continue;
                }
                const char* text = PQgetvalue(res, r, c);
                const int length = PQgetlength(res, r, c);
                // A type without a case arrives as its text. PostgreSQL's SUM over a bigint column
                // is numeric and so comes back as a double, exact for whole numbers only up to
                // 2^53; a query that needs an int64_t has to cast the sum.
                switch (PQftype(res, c)) {
                    case kInt8:
                    case kInt4:
                    case kInt2: {
                        int64_t v = 0;
                        std::from_chars(text, text + length, v);
                        row.emplace_back(v);
                        break;
                    }
                    case kFloat8:
                    case kFloat4:
                    case kNumeric:
                        row.emplace_back(std::strtod(text, nullptr));
                        break;
                    case kBool:
                        // A boolean's text is "t" or "f"; it is kept as 1 or 0, since a value has
                        // no boolean form here.
                        row.emplace_back(static_cast<int64_t>(text[0] == 't'));
                        break;
                    default:
                        row.emplace_back(std::string(text, static_cast<std::size_t>(length)));
                }
            }
            result.rows.push_back(std::move(row));
        }
        // The count comes as text: "3" after an UPDATE of three rows, the number of rows after a
        // SELECT, and an empty string for commands without a count, which leaves changes as it
        // was.
        const char* changed = PQcmdTuples(res);
        if (changed && *changed) result.changes = std::strtoll(changed, nullptr, 10);
        return result;
    }

    void Begin() override { Exec("BEGIN"); }
    void Commit() override { Exec("COMMIT"); }
    void Rollback() noexcept override {
        // On a lost connection nothing can be sent, and the server drops the open transaction by
        // itself.
        if (PQstatus(conn_) != CONNECTION_OK) return;
        PQclear(PQexec(conn_, "ROLLBACK"));
    }
    bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }

private:
    // PQresultStatus reports a null result as a fatal error, so null lands in the throw as well;
    // its message then comes from the connection and its SQLSTATE is empty.
    void Check(PGresult* res) {
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const std::string why = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
        throw SqlError("PostgreSQL: " + why, state ? state : "");
    }

    void Exec(const char* sql) {
        PGresult* res = PQexec(conn_, sql);
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        Check(res);
    }

    // Prepared statements live as long as the connection and survive a ROLLBACK, so this map never
    // needs clearing. The key is the SQL text alone and the types are those of the first call:
    // later calls with the same text must pass the same types in the same places. A null declares
    // type 0, which lets the server infer it.
    const std::string& Prepare(std::string_view sql, const std::vector<SqlValue>& params) {
        auto it = statements_.find(std::string(sql));
        if (it != statements_.end()) return it->second;
        std::vector<Oid> types;
        for (const auto& p : params) {
            if (std::holds_alternative<int64_t>(p)) {
                types.push_back(kInt8);
            } else if (std::holds_alternative<double>(p)) {
                types.push_back(kFloat8);
            } else if (std::holds_alternative<std::string>(p)) {
                types.push_back(kText);
            } else {
                types.push_back(0);
            }
        }
        // A failed prepare adds no entry, so its name is used again for the next statement.
        std::string name = "s" + std::to_string(statements_.size() + 1);
        const std::string numbered = PostgresDatabase::NumberPlaceholders(sql);
        PGresult* res = PQprepare(conn_, name.c_str(), numbered.c_str(), static_cast<int>(types.size()),
                                  types.data());
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{res};
        Check(res);
        return statements_.emplace(std::string(sql), std::move(name)).first->second;
    }

    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> statements_;
};

}  // namespace

// Only single quotes count as quoting, and a doubled quote flips the state twice and so leaves it
// right. For example, "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c = $2".
std::string PostgresDatabase::NumberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    bool quoted = false;
    for (char c : sql) {
        if (c == '\'') quoted = !quoted;
        if (c == '?' && !quoted) {
            out += "$" + std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

PostgresDatabase::PostgresDatabase(std::string address, int connections)
    : Database(DatabaseKind::Postgres, connections), address_(std::move(address)) {
    Acquire();  // one connection now, so a wrong address stops the start
}

PostgresDatabase::~PostgresDatabase() { CloseIdle(); }

std::unique_ptr<SqlSession> PostgresDatabase::Connect() { return std::make_unique<PostgresSession>(address_); }

}  // namespace server
