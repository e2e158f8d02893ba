// Whether an SQLite store file can be read as a database, asked when a store
// opens it (DefaultsDatabase, db::Database): SQLite reads the file's header
// and schema, then `PRAGMA quick_check(1)` walks every page. Three answers,
// which decide what the store does with the file:
//   Sound       the file reads as a database (a new, empty file does too);
//   Broken      it is no database or a damaged one (SQLITE_NOTADB,
//               SQLITE_CORRUPT, or a check that does not answer "ok"): it is
//               moved aside (BrokenStores.h) and a fresh store takes its place;
//   OutOfReach  something else stopped the reading (busy, locked, an I/O
//               error, no memory): the file may be sound and is left as it
//               is; the store tries again later.
// The check costs a read of the whole file, once per opening.
//
// One thing is asked before SQLite reads the file at all (checkBeforeOpening):
// SQLite takes a main file that is empty (or gone) for a new database and
// deletes the write-ahead log beside it, with every transaction the log still
// held. A main file lost so in a crash of the disk while its "-wal" holds
// frames is therefore broken as any other. An empty file with nothing of the
// kind beside it (nothing at all, or the "-journal" of a kill while a fresh
// store was being made) is a store never written: SQLite makes it afresh,
// and nothing was lost.
#pragma once

#include <filesystem>
#include <string>

typedef struct sqlite3 sqlite3;

namespace fnd {

struct StoreCheck {
    enum class Health { Sound, Broken, OutOfReach };
    Health health = Health::Sound;
    // SQLite's primary result code and its words (the check's first finding for a
    // damaged page); 0 and empty when sound.
    int code = 0;
    std::string message;
};

// Checks the file of an open connection (whose busy timeout applies).
StoreCheck checkStore(sqlite3* connection);

// Asked before a store first opens its file: Broken for a main file empty or
// gone beside a "-wal" that holds frames, else Sound (checkStore then tells).
StoreCheck checkBeforeOpening(const std::filesystem::path& file);

// Whether an SQLite result code (primary or extended) says that the file is
// no database or a damaged one, rather than out of reach or unwritable.
bool isBrokenStoreCode(int code);

}  // namespace fnd
