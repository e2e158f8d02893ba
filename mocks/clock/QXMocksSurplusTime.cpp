/*
 * Reads and writes remaining seconds through the exam-hall proxy's database, looked up on the
 * facade on every call.
 */
#include "mocks/clock/QXMocksSurplusTime.h"

#include <algorithm>

#include "core/WQClient.h"
#include "mocks/hall/QXMocksExamHallProxy.h"

namespace {

// The answers' database, through the exam-hall data that keeps its one connection.
QXMocksLocalDatabase* localDatabase() {
    auto hall = WQClient::getInstance()->retrieveProxyAs<QXMocksExamHallProxy>("QXMocksExamHallProxy");
    return hall ? &hall->localDatabase() : nullptr;
}

}  // namespace

bool QXMocksSurplusTime::store(long long userId, long long subjectId, long long seconds) {
    auto* database = localDatabase();
    // Negative seconds are written as 0; a missing proxy gives false.
    return database && database->writeSurplusTime({userId, subjectId}, std::max(seconds, 0LL));
}

std::optional<long long> QXMocksSurplusTime::stored(long long userId, long long subjectId) {
    auto* database = localDatabase();
    auto seconds = database ? database->readSurplusTime({userId, subjectId}) : std::nullopt;
    if (!seconds) return std::nullopt;
    // Negative stored values read as 0, and an absent row reads as nothing.
    return std::max(*seconds, 0LL);
}
