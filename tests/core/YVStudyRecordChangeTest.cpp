// What a screen takes from the answer to a favourite or a note. Where the
// answer does not say what the server holds, the item is marked perhaps
// stale so that the next tap reads it first; but an answer that belongs to
// no session now (a session refusal, or a reply dropped because its session
// ended) leaves nothing to take: the screen reads its item for the next
// login anyway, and a mark would have the next account act on the last
// one's record.
#include "core/YVStudyRecordChange.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/JWHTTPSessionManagerError.h"
#include "platform/foundation/Value.h"

namespace {

ServerAnswer accepted(fnd::Value data) {
    return ServerReply{fnd::Value(fnd::Dictionary{{"respCode", "000"}, {"data", std::move(data)}})};
}
ServerAnswer refused(const char* code) {
    return fnd::failure(
        ServerError{ServerError::Kind::Refused, fnd::Value(fnd::Dictionary{{"respCode", code}}), nullptr});
}
ServerAnswer failed() { return fnd::failure(ServerError{}); }
ServerAnswer sessionEnded() {
    return fnd::failure(ServerError{ServerError::Kind::SessionEnded, {}, jwerror::make(jwerror::SessionEnded)});
}

TEST(YVStudyRecordChangeTest, AnAnswerOfNoSessionNowLeavesNothingToTake) {
    using Kind = YVStudyRecordChange::Kind;
    struct Row {
        const char* name;
        ServerAnswer answer;
        std::optional<Kind> favourite;
        std::optional<Kind> note;
    } rows[] = {
        {"accepted", accepted(fnd::Value(fnd::Dictionary{{"id", "88"}})), Kind::Filed, Kind::NoteSaved},
        {"refused", refused("500"), Kind::FavouriteMayBeStale, Kind::NoteMayBeStale},
        {"no reply", failed(), Kind::FavouriteMayBeStale, Kind::NoteMayBeStale},
        {"the session refused", refused("1"), std::nullopt, std::nullopt},
        {"dropped with its session", sessionEnded(), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto favourite = YVStudyRecordChange::ofFavourite(row.answer, false);
        auto note = YVStudyRecordChange::ofNote(row.answer, "注意转折", "");
        EXPECT_EQ(favourite ? std::optional(favourite->kind) : std::nullopt, row.favourite);
        EXPECT_EQ(note ? std::optional(note->kind) : std::nullopt, row.note);
    }
}

}  // namespace
