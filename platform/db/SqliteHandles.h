// Private to the database library: the SQLite connection and statement
// handles, shared so that a result set keeps alive what it reads from.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace db::detail {

// One open connection. Closed when the last owner (the database, or a result
// set still reading) lets go of it.
struct Connection {
    sqlite3* handle = nullptr;

    explicit Connection(sqlite3* h) : handle(h) {}
    ~Connection() { sqlite3_close_v2(handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

// A prepared statement; it holds its connection.
struct Statement {
    std::shared_ptr<Connection> connection;
    sqlite3_stmt* handle = nullptr;

    Statement(std::shared_ptr<Connection> c, sqlite3_stmt* h) : connection(std::move(c)), handle(h) {}
    ~Statement() { sqlite3_finalize(handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

}  // namespace db::detail
