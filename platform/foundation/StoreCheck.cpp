#include "platform/foundation/StoreCheck.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace fnd {

namespace {

// A write-ahead log's header (32 bytes, big-endian) opens with the magic
// number, the format and the page size; each frame after it is a 24-byte
// header and a page.
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;

std::uint32_t bigEndianAt(const std::array<unsigned char, kLogHeaderSize>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

// Whether the file is a write-ahead log with at least one whole frame after its header.
bool logHoldsFrames(const std::filesystem::path& log) {
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    if (error || size < kLogHeaderSize + kFrameHeaderSize) return false;
    std::array<unsigned char, kLogHeaderSize> header{};
    std::ifstream in(log, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    const std::uint32_t magic = bigEndianAt(header, 0);
    if (magic != 0x377f0682 && magic != 0x377f0683) return false;
    const std::uint32_t pageSize = bigEndianAt(header, 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    return size >= kLogHeaderSize + kFrameHeaderSize + pageSize;
}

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

StoreCheck checkBeforeOpening(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A file that holds something, or one that cannot be looked at now: the opening tells.
    if (!error && size > 0) return {};
    if (error && error != std::errc::no_such_file_or_directory) return {};
    if (!logHoldsFrames(file.string() + "-wal")) return {};
    return {StoreCheck::Health::Broken, SQLITE_CORRUPT,
            error ? "the file is gone while its write-ahead log holds frames"
                  : "the file is empty while its write-ahead log holds frames"};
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
