// What a store's files may be left as when its main file is empty or gone,
// the journal beside it made for real by SQLite, and what every store must
// make of it before it opens the file (fnd::checkBeforeOpening): a main file
// lost in a crash of the disk while its write-ahead log holds frames is
// broken (kept aside with its log, and told); an empty one with nothing of
// the kind beside it is a store never written, made afresh quietly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/foundation/FileUtil.h"
#include "tests/support/StoreFaults.h"

namespace qd::test {

struct EmptyMainFileCase {
    const char* name;
    // Leaves the store's files so (the folder holds none of them before).
    std::function<void(const std::filesystem::path& file)> leave;
    // Whether the store must take the main file as lost (broken) rather than never written.
    bool lost;
    // The journal left beside the main file ("-wal", "-journal"; none when empty) and its bytes.
    std::string journal;
    std::string journalBytes;
};

// The cases, their journals made by SQLite in `scratch` (a folder of its own).
inline std::vector<EmptyMainFileCase> emptyMainFileCases(const std::filesystem::path& scratch) {
    std::filesystem::create_directories(scratch);
    // A store in WAL mode with a transaction committed to its log (read while the
    // store is open: closing it would checkpoint the log into the main file).
    std::string logWithFrames;
    {
        db::Database store(scratch / "logged.db");
        if (store.open() && store.executeUpdate("PRAGMA journal_mode=WAL") &&
            store.executeUpdate("CREATE TABLE picks (question INTEGER, choice TEXT)") &&
            store.executeUpdate("INSERT INTO picks VALUES (?, ?)", {1, "A"}))
            logWithFrames = bytesOf(scratch / "logged.db-wal");
    }
    // A fresh store's first write under way, as a kill leaves it: the main file
    // still empty, the rollback journal's header beside it.
    std::string freshJournal;
    {
        db::Database store(scratch / "fresh.db");
        if (store.open() && store.beginTransaction() &&
            store.executeUpdate("CREATE TABLE picks (question INTEGER, choice TEXT)"))
            freshJournal = bytesOf(scratch / "fresh.db-journal");
        store.rollback();
    }
    EXPECT_GT(logWithFrames.size(), 32u) << "a log with frames";
    EXPECT_FALSE(freshJournal.empty()) << "a journal of the making";
    auto leaveEmptyWith = [](std::string journal, std::string bytes, bool mainFileGone) {
        return [journal, bytes, mainFileGone](const std::filesystem::path& file) {
            if (!mainFileGone) {
                ASSERT_TRUE(fnd::writeFileAtomically(file, ""));
            }
            if (!journal.empty()) {
                ASSERT_TRUE(fnd::writeFileAtomically(file.string() + journal, bytes));
            }
        };
    };
    return {
        {"empty, nothing beside it", leaveEmptyWith("", "", false), false, "", ""},
        {"empty beside the journal of its making", leaveEmptyWith("-journal", freshJournal, false), false, "-journal",
         freshJournal},
        {"empty beside a log of its header only", leaveEmptyWith("-wal", logWithFrames.substr(0, 32), false), false,
         "-wal", logWithFrames.substr(0, 32)},
        {"empty beside a log with frames", leaveEmptyWith("-wal", logWithFrames, false), true, "-wal", logWithFrames},
        {"gone beside a log with frames", leaveEmptyWith("-wal", logWithFrames, true), true, "-wal", logWithFrames},
    };
}

}  // namespace qd::test
