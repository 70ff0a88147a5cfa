#pragma once
// The league in PostgreSQL, for several server processes behind one balancer: every process keeps
// nothing that matters outside the database, row locks order the writes to one player, and each
// connection prepares its statements once.
#include <string>

#include "server/Database.h"

namespace server {

class PostgresDatabase : public Database {
public:
    // Connects once (throws SqlError when it cannot).
    PostgresDatabase(std::string address, int connections);
    ~PostgresDatabase() override;

    // '?' placeholders as PostgreSQL numbers them ($1, $2, ...); '?' inside quotes stays.
    static std::string NumberPlaceholders(std::string_view sql);

protected:
    std::unique_ptr<SqlSession> Connect() override;

private:
    std::string address_;
};

}  // namespace server
