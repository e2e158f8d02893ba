// The application's one local database, "QXDS.db" in Documents. The mock exam
// hall keeps its downloaded papers and answers there; the tables and their
// statements belong to it.
//
// One connection (`DB`) serves the UI thread: it is made when the proxy is set
// up, not opened, and executeUpdate/executeQuery open and close it around each
// statement. The background twins use a connection and a queue of their own
// per call, so two of them may run at once on the same file; their callbacks
// run on that background queue, not on the UI thread.
//
// A result set stays readable after its database was closed (it holds the
// connection until it is done), so executeQuery's rows can be read by the caller.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/mvc/Proxy.h"

class QXDataBaseProxy : public mvc::Proxy {
public:
    using UpdateCallback = std::function<void(bool succeeded)>;
    using QueryCallback = std::function<void(const std::shared_ptr<db::ResultSet>& results)>;

    void initializeProxy() override;

    const std::filesystem::path& dataBasePath() const { return dataBasePath_; }
    const std::shared_ptr<db::Database>& DB() const { return DB_; }

    bool openDB();
    bool closeDB();
    // Opens, runs the statement (no bound values), closes. False when the
    // database did not open or the statement failed.
    bool executeUpdate(std::string_view sql);
    // Opens, runs the query, closes; nothing when it did not open or the query failed.
    std::shared_ptr<db::ResultSet> executeQuery(std::string_view sql);

    // The same in the background, each on its own connection and queue.
    void multiThreadExecuteUpdate(std::string sql, UpdateCallback callback);
    void multiThreadExecuteQuery(std::string sql, QueryCallback callback);

    // Closes the connection and deletes the file. False when there is no
    // file or it could not be deleted.
    bool dropDB();

private:
    std::filesystem::path dataBasePath_;
    std::shared_ptr<db::Database> DB_;
};
