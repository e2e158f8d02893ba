// The rows of a query, read one at a time with next() and then by column
// name (any case) or index.
//
// A result set holds its statement and the connection under it, so it stays
// safe to read after its database was closed: the connection is really closed
// when the last result set reading from it goes away or is closed. Close or
// drop result sets when done, since an unfinished one keeps a read lock on the
// file. Before the first next(), after the last row and after close() every
// column reads as NULL.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

namespace db {

namespace detail {
struct Statement;
}

class ResultSet : public fnd::Object {
public:
    explicit ResultSet(std::shared_ptr<detail::Statement> statement);
    ~ResultSet() override;

    // Steps to the next row. False at the end or on an error (see lastErrorCode).
    bool next();
    // Lets go of the statement (and the connection, if nothing else holds it).
    void close();

    int columnCount() const;
    std::string columnNameForIndex(int index) const;
    // -1 for an unknown column.
    int columnIndexForName(std::string_view name) const;

    bool columnIsNull(int index) const;
    bool columnIsNull(std::string_view name) const;
    // Nothing for NULL; numbers read as their text.
    std::optional<std::string> stringForColumn(int index) const;
    std::optional<std::string> stringForColumn(std::string_view name) const;
    // 0 for NULL; texts read by SQLite's number rules.
    int intForColumn(int index) const;
    int intForColumn(std::string_view name) const;
    long long longLongIntForColumn(int index) const;
    long long longLongIntForColumn(std::string_view name) const;
    double doubleForColumn(int index) const;
    double doubleForColumn(std::string_view name) const;
    // Nothing for NULL; an empty blob reads as empty data.
    std::optional<fnd::Data> dataForColumn(int index) const;
    std::optional<fnd::Data> dataForColumn(std::string_view name) const;
    // The column as stored: integer, real, text, data, or the null value for
    // NULL; nil for an unknown column or when there is no current row.
    fnd::Value valueForColumn(int index) const;
    fnd::Value valueForColumn(std::string_view name) const;

    // SQLite's result code of the last failed step, 0 when none failed.
    int lastErrorCode() const { return errorCode_; }
    const std::string& lastErrorMessage() const { return errorMessage_; }

private:
    bool readable(int index) const;

    std::shared_ptr<detail::Statement> statement_;
    bool onRow_ = false;
    mutable std::unordered_map<std::string, int> columnIndexes_;
    int errorCode_ = 0;
    std::string errorMessage_;
};

}  // namespace db
