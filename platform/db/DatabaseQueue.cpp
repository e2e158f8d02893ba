#include "platform/db/DatabaseQueue.h"

namespace db {

struct DatabaseQueue::Core {
    explicit Core(std::filesystem::path path) : database(std::move(path)) {}

    // On the queue's thread: opens the connection when needed and runs the block on it.
    void run(const std::function<void(Database&)>& block);

    Database database;
};

namespace {
// The queue whose block runs on this thread, so that a nested call runs inline instead of deadlocking.
thread_local const void* tRunningCore = nullptr;
}  // namespace

void DatabaseQueue::Core::run(const std::function<void(Database&)>& block) {
    struct Running {
        const void* outer = tRunningCore;
        explicit Running(const void* core) { tRunningCore = core; }
        ~Running() { tRunningCore = outer; }
    } running(this);
    database.open();
    block(database);
}

DatabaseQueue::DatabaseQueue(std::filesystem::path path)
    : core_(std::make_shared<Core>(std::move(path))),
      queue_(std::make_shared<fnd::DispatchQueue>("db.queue:" + core_->database.databasePath().filename().string())) {
    // Held in memory, the database is tried on the queue's thread, between its blocks.
    core_->database.setWriteBackRunner(fnd::bindToOwner<std::function<void()>>(queue_, &fnd::DispatchQueue::async));
}

std::shared_ptr<DatabaseQueue> DatabaseQueue::databaseQueueWithPath(std::filesystem::path path) {
    return std::make_shared<DatabaseQueue>(std::move(path));
}

DatabaseQueue::~DatabaseQueue() {
    // Let go inside one of its own blocks, the queue's thread cannot wait for
    // itself: another thread ends it once the rest of its blocks have run
    // (they hold the connection themselves).
    if (tRunningCore == core_.get()) fnd::DispatchQueue::background().async([queue = std::move(queue_)] {});
}

const std::filesystem::path& DatabaseQueue::path() const { return core_->database.databasePath(); }

void DatabaseQueue::inDatabaseAsync(std::function<void(Database&)> block) {
    queue_->async([core = core_, block = std::move(block)] { core->run(block); });
}

void DatabaseQueue::inDatabase(const std::function<void(Database&)>& block) {
    if (tRunningCore == core_.get()) {
        block(core_->database);
        return;
    }
    queue_->sync([&] { core_->run(block); });
}

bool DatabaseQueue::inTransaction(const std::function<void(Database&, bool& rollback)>& block) {
    bool committed = false;
    inDatabase([&](Database& database) {
        if (!database.beginTransaction()) return;
        bool rollback = false;
        block(database, rollback);
        committed = !rollback && database.commit();
        if (!committed) database.rollback();
    });
    return committed;
}

void DatabaseQueue::close() {
    queue_->async([core = core_] { core->database.close(); });
}

}  // namespace db
