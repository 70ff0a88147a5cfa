#pragma once
// Fresh league databases on both backends for the server's tests: SQLite in a temporary folder, and
// a new database on the PostgreSQL cluster the test run started (dropped again at the end). A
// cluster that is not there fails the test, with the reason.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/namefilter/NameFilter.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/LeagueStore.h"
#include "tests/support/LeagueRequests.h"
#include "tests/support/TestSupport.h"

namespace servertest {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The address of the test run's PostgreSQL cluster; empty, with the reason, when it is not running.
inline std::string PostgresAdminUrl(std::string& why) {
    std::ifstream in(ASHROAD_TEST_POSTGRES_URL_FILE);
    std::string url;
    if (!std::getline(in, url) || url.empty()) {
        why = std::string("PostgreSQL for the tests is not running (no address in ") + ASHROAD_TEST_POSTGRES_URL_FILE +
              "): the run's postgres_start step could not start it";
        return {};
    }
    return url;
}

class FreshDatabase {
public:
    FreshDatabase(Backend backend, const std::filesystem::path& folder) : backend_(backend) {
        if (backend == Backend::Sqlite) {
            address_ = server::DatabaseAddress::SqliteIn(folder);
            ready_ = true;
            return;
        }
        std::string why;
        const std::string admin = PostgresAdminUrl(why);
        if (admin.empty()) {
            ADD_FAILURE() << why;
            return;
        }
        static std::atomic<int> counter{0};
        name_ = "league_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        try {
            admin_ = server::Database::Open({server::DatabaseKind::Postgres, admin}, 1);
            auto session = admin_->Acquire();
            session->Run("DROP DATABASE IF EXISTS " + name_);
            session->Run("CREATE DATABASE " + name_);
        } catch (const server::SqlError& e) {
            ADD_FAILURE() << "PostgreSQL for the tests does not answer: " << e.what();
            return;
        }
        const auto slash = admin.find("/postgres");
        address_ = {server::DatabaseKind::Postgres,
                    admin.substr(0, slash) + "/" + name_ + admin.substr(slash + std::string("/postgres").size())};
        ready_ = true;
    }

    ~FreshDatabase() {
        if (admin_ && !name_.empty()) {
            try {
                admin_->Acquire()->Run("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            } catch (const server::SqlError&) {
            }
        }
    }

    bool Ready() const { return ready_; }
    const server::DatabaseAddress& Address() const { return address_; }
    std::unique_ptr<server::Database> Open(int connections = 4) const {
        return server::Database::Open(address_, connections);
    }

private:
    Backend backend_;
    bool ready_ = false;
    server::DatabaseAddress address_;
    std::string name_;
    std::unique_ptr<server::Database> admin_;
};

// The server's functions over a fresh SQLite league in a folder of the test.
struct SqliteLeague {
    SqliteLeague(const std::filesystem::path& folder, server::ServerConfig config, const platform::NameFilter& names,
                 server::LeagueOptions options = {})
        : db(server::Database::Open(server::DatabaseAddress::SqliteIn(folder), 4)),
          store(std::make_unique<server::LeagueStore>(*db, options)) {
        store->EnsureSchema();
        game = std::make_unique<server::GameServer>(std::move(config), *store, names);
    }

    std::unique_ptr<server::Database> db;
    std::unique_ptr<server::LeagueStore> store;
    std::unique_ptr<server::GameServer> game;
};

}  // namespace servertest
