#include "core/YVStudyRecordChange.h"

#include "core/TextFields.h"

namespace {

// A record id as the replies give it (text or number); "" for none or 0.
std::string recordId(const fnd::Value& value) {
    std::string id = textfields::textOrEmpty(value);
    return value.integerValue() == 0 ? std::string() : id;
}

YVStudyRecordChange changeOf(YVStudyRecordChange::Kind kind, bool readAgain, std::string id = {},
                             std::string note = {}) {
    YVStudyRecordChange change;
    change.kind = kind;
    change.readAgain = readAgain;
    change.id = std::move(id);
    change.note = std::move(note);
    return change;
}

std::optional<YVStudyRecordChange> unanswered(const ServerAnswer& answer, YVStudyRecordChange::Kind mayBeStale) {
    // Nothing for the screen to take: the session is being renewed, or has
    // ended and the screen reads its item again for the next one.
    if (answer.error().refusesTheSession() || answer.error().sessionEnded()) return std::nullopt;
    return changeOf(mayBeStale, answer.error().refused());
}

}  // namespace

std::optional<YVStudyRecordChange> YVStudyRecordChange::ofFavourite(const ServerAnswer& answer, bool cancel) {
    if (!answer) return unanswered(answer, Kind::FavouriteMayBeStale);
    if (cancel) return changeOf(Kind::Cancelled, true);
    return changeOf(Kind::Filed, true, recordId(answer->data().safeObjectForKey("id")));
}

std::optional<YVStudyRecordChange> YVStudyRecordChange::ofNote(const ServerAnswer& answer, const std::string& sentText,
                                                               const std::string& sentId) {
    if (!answer) return unanswered(answer, Kind::NoteMayBeStale);
    std::string id = recordId(answer->data().safeObjectForKey("id"));
    if (id.empty()) id = recordId(fnd::Value(sentId));
    return changeOf(Kind::NoteSaved, true, std::move(id), sentText);
}
