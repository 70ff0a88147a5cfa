#pragma once
// The league in a SQLite file: write-ahead log, one writer at a time (in-process writers queue on a
// lock instead of SQLite's sleeping busy handler, which only other processes meet), a cache of
// prepared statements per connection.
#include <mutex>
#include <string>

#include "server/Database.h"

namespace server {

class SqliteDatabase : public Database {
public:
    // Opens (creates) the file; throws SqlError when it cannot.
    SqliteDatabase(std::string path, int connections);
    ~SqliteDatabase() override;

protected:
    std::unique_ptr<SqlSession> Connect() override;

private:
    std::string path_;
    std::mutex writer_;
};

}  // namespace server
