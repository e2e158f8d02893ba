#include "platform/foundation/StoreCheck.h"

#include <sqlite3.h>

namespace fnd {

namespace {

StoreCheck failedWith(sqlite3* connection) {
    const int code = sqlite3_errcode(connection);
    return {isBrokenStoreCode(code) ? StoreCheck::Health::Broken : StoreCheck::Health::OutOfReach, code,
            sqlite3_errmsg(connection)};
}

}  // namespace

bool isBrokenStoreCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StoreCheck checkStore(sqlite3* connection) {
    sqlite3_stmt* check = nullptr;
    // Preparing reads the header and the schema: a file that is no database fails here.
    if (sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK || !check) {
        StoreCheck failed = failedWith(connection);
        sqlite3_finalize(check);
        return failed;
    }
    const int step = sqlite3_step(check);
    StoreCheck verdict;
    if (step == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string finding = text ? text : "";
        if (finding != "ok") verdict = {StoreCheck::Health::Broken, SQLITE_CORRUPT, finding};
    } else {
        verdict = failedWith(connection);
    }
    sqlite3_finalize(check);
    return verdict;
}

}  // namespace fnd
