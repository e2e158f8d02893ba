#include "core/QXDataBaseProxy.h"

#include <system_error>

#include "platform/db/DatabaseQueue.h"
#include "platform/foundation/Sandbox.h"

QD_REGISTER_CLASS(QXDataBaseProxy);

namespace {

// One background statement on a database queue of its own (its own thread
// and connection). The block keeps the queue alive until it has run and lets
// it go while still running on it, which the queue supports (it then ends
// its thread from elsewhere, closing the connection).
template <class Work>
void runInBackground(const std::filesystem::path& path, Work work) {
    auto queue = db::DatabaseQueue::databaseQueueWithPath(path);
    queue->inDatabaseAsync([queue, work = std::move(work)](db::Database& database) mutable {
        work(database);
        queue.reset();
    });
}

}  // namespace

void QXDataBaseProxy::initializeProxy() {
    dataBasePath_ = fnd::sandbox::documents() / "QXDS.db";
    DB_ = db::Database::databaseWithPath(dataBasePath_);
}

bool QXDataBaseProxy::openDB() { return DB_ && DB_->open(); }

bool QXDataBaseProxy::closeDB() { return DB_ && DB_->close(); }

bool QXDataBaseProxy::executeUpdate(std::string_view sql) {
    if (!openDB()) return false;
    bool succeeded = DB_->executeUpdate(sql);
    closeDB();
    return succeeded;
}

std::shared_ptr<db::ResultSet> QXDataBaseProxy::executeQuery(std::string_view sql) {
    if (!openDB()) return nullptr;
    auto results = DB_->executeQuery(sql);
    closeDB();
    return results;
}

void QXDataBaseProxy::multiThreadExecuteUpdate(std::string sql, UpdateCallback callback) {
    runInBackground(dataBasePath_, [sql = std::move(sql), callback = std::move(callback)](db::Database& database) {
        bool succeeded = database.isOpen() && database.executeUpdate(sql);
        if (callback) callback(succeeded);
    });
}

void QXDataBaseProxy::multiThreadExecuteQuery(std::string sql, QueryCallback callback) {
    runInBackground(dataBasePath_, [sql = std::move(sql), callback = std::move(callback)](db::Database& database) {
        auto results = database.isOpen() ? database.executeQuery(sql) : nullptr;
        if (callback) callback(results);
    });
}

bool QXDataBaseProxy::dropDB() {
    std::error_code error;
    if (!std::filesystem::exists(dataBasePath_, error)) return false;
    closeDB();
    return std::filesystem::remove(dataBasePath_, error);
}
