// A database used through a serial queue: blocks run one after another, on
// the queue's own thread and on its own connection, so that work from any
// thread never interleaves. The connection is opened before the first block
// and stays open until close() or the queue goes away, which first runs
// everything queued (also when the last reference goes inside a block).
//
//   queue->inDatabase([](db::Database& database) { database.executeUpdate(...); });
//   queue->inDatabaseAsync([](db::Database& database) { return count(database); },
//                          [](int count) { /* on the UI thread */ });
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/db/Database.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Object.h"

namespace db {

class DatabaseQueue : public fnd::Object {
public:
    explicit DatabaseQueue(std::filesystem::path path);
    static std::shared_ptr<DatabaseQueue> databaseQueueWithPath(std::filesystem::path path);
    ~DatabaseQueue() override;

    const std::filesystem::path& path() const;

    // Runs the block on the queue and waits for it. Called from one of the
    // queue's own blocks, it runs the block at once (it is already serialised).
    void inDatabase(const std::function<void(Database&)>& block);
    // Runs the block inside a transaction and waits: committed unless the
    // block sets `rollback`. The block does not run when the transaction
    // cannot begin. True when committed.
    bool inTransaction(const std::function<void(Database&, bool& rollback)>& block);

    // Queues the block and returns at once.
    void inDatabaseAsync(std::function<void(Database&)> block);
    // Queues the work and returns at once; the completion then runs on the UI
    // thread, with what the work returned when it returns something.
    template <class Work, class Completion>
    void inDatabaseAsync(Work work, Completion completion);

    // Closes the connection once what is queued has run; the next block opens it again.
    void close();

private:
    struct Core;

    std::shared_ptr<Core> core_;  // the connection, shared with the queued blocks
    std::shared_ptr<fnd::DispatchQueue> queue_;
};

template <class Work, class Completion>
void DatabaseQueue::inDatabaseAsync(Work work, Completion completion) {
    inDatabaseAsync([work = std::move(work), completion = std::move(completion)](Database& database) mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&, Database&>>) {
            work(database);
            fnd::dispatchAsyncMain(std::move(completion));
        } else {
            fnd::dispatchAsyncMain([completion = std::move(completion), result = work(database)]() mutable {
                completion(std::move(result));
            });
        }
    });
}

}  // namespace db
