#include "mocks/hall/QXMocksLocalDatabase.h"

#include <charconv>

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"

namespace {

struct TableText {
    const char* name;
    const char* blobColumn;
    const char* description;  // written with a new row
};

// Any table other than Papers gets the answer table's names.
TableText textOf(QXMocksLocalDatabase::Table table) {
    if (table == QXMocksLocalDatabase::Table::Papers) return {"t_OnlineMock", "DataModel", "在线模考"};
    return {"t_OnlineMockAnswer", "DataAnswerMap", "在线模考答案数据"};
}

// The TIPS value: user 12 with subject 3 gives "12/3"; it tells apart pairs whose store keys
// collide.
std::string pairText(const QXMocksLocalDatabase::Owner& owner) {
    return std::to_string(owner.userId) + "/" + std::to_string(owner.subjectId);
}

// The statements of a table, made from its fixed names only.
std::string selectSql(const TableText& t) {
    // Should several rows carry the pair, the one with the highest id is read.
    return fnd::format("SELECT %@ FROM %@ WHERE SubjectId = ? AND TIPS = ? ORDER BY id DESC LIMIT 1",
                       std::string(t.blobColumn), std::string(t.name));
}
std::string updateSql(const TableText& t) {
    return fnd::format("UPDATE %@ SET %@ = ? WHERE SubjectId = ? AND TIPS = ?", std::string(t.name),
                       std::string(t.blobColumn));
}
std::string insertSql(const TableText& t) {
    return fnd::format("INSERT INTO %@ (SubjectId, %@, DESC, TIPS) VALUES (?, ?, ?, ?)", std::string(t.name),
                       std::string(t.blobColumn));
}

}  // namespace

std::optional<long long> QXMocksLocalDatabase::storeKey(const Owner& owner) {
    if (owner.userId < 0 || owner.subjectId < 0) return std::nullopt;
    // User 7 with subject 3 gives the text "7016003", read back as 7016003.
    std::string text = fnd::format("%lu0%d0%ld", owner.userId, 16, owner.subjectId);
    long long key = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
    // A text too long for 64 bits fails as out of range; the end check requires the whole text to
    // be read as the number.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return key;
}

std::optional<QXMocksLocalDatabase::Table> QXMocksLocalDatabase::tableNamed(std::string_view name) {
    if (name == "t_OnlineMock") return Table::Papers;
    if (name == "t_OnlineMockAnswer") return Table::Answers;
    return std::nullopt;
}

QXMocksLocalDatabase::QXMocksLocalDatabase(std::filesystem::path file) : file_(std::move(file)) {}

db::Database* QXMocksLocalDatabase::connection() {
    if (database_ && database_->isOpen()) return database_.get();
    if (file_.empty()) return nullptr;
    database_ = db::Database::databaseWithPath(file_);
    // The journal mode stays with the file; the sync level belongs to the
    // connection. A file held in memory (it cannot be written now) takes
    // them there, and the tables a fresh sitting needs.
    const bool opened = database_->open();
    if (!opened || !database_->executeUpdate("PRAGMA journal_mode=WAL") ||
        !database_->executeUpdate("PRAGMA synchronous=NORMAL") || !makeTables()) {
        // A refusal already noted by makeTables is kept; otherwise the connection's own reason is
        // taken.
        if (!lastFailure_) lastFailure_ = database_->lastWriteRefusal();
        // Tried again on the next use: a file busy for a moment (another
        // connection recovering it after a crash) must not leave the rest of
        // the sitting without its answers and its clock.
        if (!lastOpenFailed_)
            fnd::log("mock database: cannot open %@: %@", file_.string(), database_->lastErrorMessage());
        // Logging happens once per run of failed openings: the flag clears at the next success.
        lastOpenFailed_ = true;
        database_->close();
        // Dropped so that the next use opens a new connection rather than reusing a failed one.
        database_.reset();
        return nullptr;
    }
    lastOpenFailed_ = false;
    return database_.get();
}

bool QXMocksLocalDatabase::makeTables() {
    // One transaction: a fresh file takes one commit for the three, an
    // existing one none.
    if (!database_->beginTransaction()) return false;
    // The chain stops at the first failing step, commit included, and falls through to the
    // rollback.
    if (database_->executeUpdate(kCreatePapers) && database_->executeUpdate(kCreateAnswers) &&
        database_->executeUpdate(kCreateSurplusTimes) && database_->commit()) {
        return true;
    }
    lastFailure_ = database_->lastWriteRefusal();
    database_->rollback();
    return false;
}

bool QXMocksLocalDatabase::open() { return connection() != nullptr; }

// A row whose blob is NULL still counts, since read gives empty data for it.
bool QXMocksLocalDatabase::hasRow(Table table, const Owner& owner) { return read(table, owner).has_value(); }

std::optional<fnd::Data> QXMocksLocalDatabase::read(Table table, const Owner& owner) {
    auto key = storeKey(owner);
    db::Database* database = key ? connection() : nullptr;
    if (!database) return std::nullopt;
    auto rows = database->executeQuery(selectSql(textOf(table)), {fnd::Value(*key), fnd::Value(pairText(owner))});
    if (!rows || !rows->next()) return std::nullopt;
    auto blob = rows->dataForColumn(0);
    rows->close();
    return blob ? blob : fnd::Data();
}

bool QXMocksLocalDatabase::write(Table table, const Owner& owner, const fnd::Data& blob) {
    // Cleared first so a refusal from an earlier write is not charged to this one.
    lastFailure_.reset();
    bool committed = commitBlob(table, owner, blob);
    // A paper that was not kept is fetched again: it is no progress.
    if (table == Table::Answers) noteProgressWrite(Progress::Answers, owner, committed);
    return committed;
}

bool QXMocksLocalDatabase::commitBlob(Table table, const Owner& owner, const fnd::Data& blob) {
    auto key = storeKey(owner);
    db::Database* database = key ? connection() : nullptr;
    if (!database) return false;
    const TableText t = textOf(table);
    const fnd::Value pair(pairText(owner));
    if (!database->beginTransaction()) {
        lastFailure_ = database->lastWriteRefusal();
        fnd::log("mock database: a write to %@ could not begin: %@", std::string(t.name), database->lastErrorMessage());
        return false;
    }
    // Update first; zero changed rows means the pair has no row yet, so it is inserted, and the
    // pair keeps one row however often it is written.
    bool written = database->executeUpdate(updateSql(t), {fnd::Value(blob), fnd::Value(*key), pair});
    if (written && database->changes() == 0) {
        written = database->executeUpdate(insertSql(t),
                                          {fnd::Value(*key), fnd::Value(blob), fnd::Value(t.description), pair});
    }
    // A failed commit takes the same path as a failed statement: the reason is noted and the
    // transaction rolled back.
    if (written && database->commit()) return true;
    lastFailure_ = database->lastWriteRefusal();
    fnd::log("mock database: a write to %@ failed: %@", std::string(t.name), database->lastErrorMessage());
    database->rollback();
    return false;
}

bool QXMocksLocalDatabase::writeSurplusTime(const Owner& owner, long long seconds) {
    lastFailure_.reset();
    bool committed = commitSurplusTime(owner, seconds);
    noteProgressWrite(Progress::TimeLeft, owner, committed);
    return committed;
}

bool QXMocksLocalDatabase::commitSurplusTime(const Owner& owner, long long seconds) {
    // These rows hold user and subject in their own columns, so no store key is needed and any
    // non-negative pair is accepted.
    db::Database* database = owner.userId >= 0 && owner.subjectId >= 0 ? connection() : nullptr;
    if (!database) return false;
    // One statement, so one transaction of a single small row: cheap enough for every tick.
    bool written = database->executeUpdate(
        "INSERT INTO t_OnlineMockSurplusTime (UserId, SubjectId, Seconds) VALUES (?, ?, ?) "
        "ON CONFLICT (UserId, SubjectId) DO UPDATE SET Seconds = excluded.Seconds",
        {fnd::Value(owner.userId), fnd::Value(owner.subjectId), fnd::Value(seconds)});
    // The reason is noted here so that noteProgressWrite can file it under the owner.
    if (!written) {
        lastFailure_ = database->lastWriteRefusal();
        fnd::log("mock database: storing the time left failed: %@", database->lastErrorMessage());
    }
    return written;
}

void QXMocksLocalDatabase::noteProgressWrite(Progress progress, const Owner& owner, bool committed) {
    const auto kind = std::make_tuple(progress, owner.userId, owner.subjectId);
    if (!committed) {
        // The reason may be empty (an I/O error rather than a refusal); the entry still marks the
        // kind unsaved.
        unsaved_[kind] = lastFailure_;
        return;
    }
    unsaved_.erase(kind);
    // A commit while the connection holds the store in memory is remembered as not yet in the
    // file.
    if (heldInMemory()) heldOnly_.insert(kind);
}

std::optional<fnd::WriteRefusal> QXMocksLocalDatabase::heldInMemory() {
    auto held = database_ ? database_->heldInMemory() : std::nullopt;
    // Written back: everything memory held is in the file.
    if (!held) heldOnly_.clear();
    return held;
}

bool QXMocksLocalDatabase::progressSaved(const Owner& owner) {
    return !progressRefusal(owner) && !unsaved_.contains({Progress::Answers, owner.userId, owner.subjectId}) &&
           !unsaved_.contains({Progress::TimeLeft, owner.userId, owner.subjectId});
}

std::optional<fnd::WriteRefusal> QXMocksLocalDatabase::progressRefusal(const Owner& owner) {
    // Read once, which also empties heldOnly_ when the file has taken the store back.
    const auto held = heldInMemory();
    for (Progress progress : {Progress::Answers, Progress::TimeLeft}) {
        const auto kind = std::make_tuple(progress, owner.userId, owner.subjectId);
        auto found = unsaved_.find(kind);
        // A failure without a reason is passed over here, so an I/O error leaves progressSaved
        // false while this gives nothing; Answers are checked before TimeLeft.
        if (found != unsaved_.end() && found->second) return found->second;
        // Said as the file refuses it now.
        if (held && heldOnly_.contains(kind)) return held;
    }
    return std::nullopt;
}

std::optional<long long> QXMocksLocalDatabase::readSurplusTime(const Owner& owner) {
    db::Database* database = owner.userId >= 0 && owner.subjectId >= 0 ? connection() : nullptr;
    if (!database) return std::nullopt;
    auto rows = database->executeQuery("SELECT Seconds FROM t_OnlineMockSurplusTime WHERE UserId = ? AND SubjectId = ?",
                                       {fnd::Value(owner.userId), fnd::Value(owner.subjectId)});
    if (!rows || !rows->next()) return std::nullopt;
    long long seconds = rows->longLongIntForColumn(0);
    rows->close();
    return seconds;
}
