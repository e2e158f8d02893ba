/*
 * Reads a query's rows from a shared SQLite statement: next() steps it and lets go of it at the
 * end, and every column reader goes through readable(), so before the first row, after the last
 * and after close() they give NULL, 0 or nothing. Column names map to indexes through a lowercased
 * cache built on the first lookup by name.
 */
#include "platform/db/ResultSet.h"

#include "platform/db/SqliteHandles.h"

namespace db {

namespace {

// Only A to Z are folded, so names match in any case without depending on a locale; every other
// byte stays as it is.
std::string asciiLowercased(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

}  // namespace

ResultSet::ResultSet(std::shared_ptr<detail::Statement> statement) : statement_(std::move(statement)) {}

ResultSet::~ResultSet() = default;

bool ResultSet::next() {
    // After close() the statement is gone, so every later call ends here.
    if (!statement_) return false;
    int result = sqlite3_step(statement_->handle);
    if (result == SQLITE_ROW) {
        onRow_ = true;
        return true;
    }
    // SQLITE_DONE is a normal end and leaves the last error untouched; any other code is kept,
    // with the connection's message, for lastErrorCode and lastErrorMessage.
    if (result != SQLITE_DONE) {
        errorCode_ = sqlite3_errcode(statement_->connection->handle);
        errorMessage_ = sqlite3_errmsg(statement_->connection->handle);
    }
    // SQLite would run a finished statement again on the next step; letting
    // go of it keeps the end the end and frees the connection early.
    close();
    return false;
}

void ResultSet::close() {
    onRow_ = false;
    statement_.reset();
}

int ResultSet::columnCount() const { return statement_ ? sqlite3_column_count(statement_->handle) : 0; }

std::string ResultSet::columnNameForIndex(int index) const {
    const char* name =
        statement_ && index >= 0 && index < columnCount() ? sqlite3_column_name(statement_->handle, index) : nullptr;
    return name ? name : "";
}

int ResultSet::columnIndexForName(std::string_view name) const {
    // The cache is built on the first lookup by name. The loop runs from the last column down so
    // that, of two names differing only in case, the lower index wins: "id" at 0 and "ID" at 1
    // store 1 first, then overwrite it with 0.
    if (columnIndexes_.empty()) {
        for (int i = columnCount() - 1; i >= 0; --i) columnIndexes_[asciiLowercased(columnNameForIndex(i))] = i;
    }
    auto found = columnIndexes_.find(asciiLowercased(name));
    return found == columnIndexes_.end() ? -1 : found->second;
}

bool ResultSet::readable(int index) const { return onRow_ && statement_ && index >= 0 && index < columnCount(); }

bool ResultSet::columnIsNull(int index) const {
    return !readable(index) || sqlite3_column_type(statement_->handle, index) == SQLITE_NULL;
}

std::optional<std::string> ResultSet::stringForColumn(int index) const {
    if (columnIsNull(index)) return std::nullopt;
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_->handle, index));
    // The text is asked for before its byte count, as SQLite requires, and the length is passed on
    // so bytes after an embedded NUL are kept.
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement_->handle, index)));
}

int ResultSet::intForColumn(int index) const {
    return readable(index) ? sqlite3_column_int(statement_->handle, index) : 0;
}

long long ResultSet::longLongIntForColumn(int index) const {
    return readable(index) ? sqlite3_column_int64(statement_->handle, index) : 0;
}

double ResultSet::doubleForColumn(int index) const {
    return readable(index) ? sqlite3_column_double(statement_->handle, index) : 0.0;
}

std::optional<fnd::Data> ResultSet::dataForColumn(int index) const {
    if (columnIsNull(index)) return std::nullopt;
    auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_->handle, index));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_->handle, index));
    // SQLite gives a null pointer for a zero-length blob, which becomes empty data rather than
    // nothing.
    return bytes ? fnd::Data(bytes, bytes + size) : fnd::Data();
}

fnd::Value ResultSet::valueForColumn(int index) const {
    if (!readable(index)) return {};
    switch (sqlite3_column_type(statement_->handle, index)) {
    case SQLITE_INTEGER: return longLongIntForColumn(index);
    case SQLITE_FLOAT: return doubleForColumn(index);
    // The column type is TEXT or BLOB in these cases, never NULL, so the optional from the reader
    // holds a value.
    case SQLITE_TEXT: return *stringForColumn(index);
    case SQLITE_BLOB: return *dataForColumn(index);
    default: return fnd::Value::null();
    }
}

// By name: the same reads through the column's index.
bool ResultSet::columnIsNull(std::string_view name) const { return columnIsNull(columnIndexForName(name)); }
std::optional<std::string> ResultSet::stringForColumn(std::string_view name) const {
    return stringForColumn(columnIndexForName(name));
}
int ResultSet::intForColumn(std::string_view name) const { return intForColumn(columnIndexForName(name)); }
long long ResultSet::longLongIntForColumn(std::string_view name) const {
    return longLongIntForColumn(columnIndexForName(name));
}
double ResultSet::doubleForColumn(std::string_view name) const { return doubleForColumn(columnIndexForName(name)); }
std::optional<fnd::Data> ResultSet::dataForColumn(std::string_view name) const {
    return dataForColumn(columnIndexForName(name));
}
fnd::Value ResultSet::valueForColumn(std::string_view name) const { return valueForColumn(columnIndexForName(name)); }

}  // namespace db
