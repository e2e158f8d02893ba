/*
 * Reads and writes one subject's saved progress through the plist store. Answers are delegated to
 * YVSavedAnswers. The two time stores are read as arrays of one-key dictionaries {subject id:
 * value}, and firstFor returns the value of the first entry whose key matches the subject as an
 * integer. clear drops all three kinds of record.
 */
#include "practice/timed/YVSavedProgress.h"

#include <algorithm>
#include <climits>

#include "core/YVPlistFileManager.h"
#include "platform/foundation/Format.h"
#include "questions/pages/YVSavedAnswers.h"

namespace {

// The value of the one-key entry when its key names the subject.
const fnd::Value* valueFor(const fnd::Value& entry, long long subject) {
    // Only a non-empty dictionary can match, and only its first key is compared.
    if (!entry.isDictionary() || entry.dictionary().empty()) return nullptr;
    const auto& [key, value] = *entry.dictionary().begin();
    // The key is compared by integer value, the same way the subject id is read in firstFor's
    // callers.
    if (fnd::Value(key).integerValue() != subject) return nullptr;
    return &value;
}

const fnd::Value* firstFor(const fnd::Value& store, long long subject) {
    if (!store.isArray()) return nullptr;
    for (const auto& entry : store.array())
        if (const auto* value = valueFor(entry, subject)) return value;
    return nullptr;
}

}  // namespace

bool YVSavedProgress::hasAnswers() const { return YVSavedAnswers::hasItems(fnd::Value(subjectId_)); }

fnd::Array YVSavedProgress::answers() const { return YVSavedAnswers::itemsOf(fnd::Value(subjectId_)); }

fnd::Array YVSavedProgress::answerEntries() const {
    fnd::Array entries;
    for (const auto& item : answers()) {
        if (!item.isDictionary() || item.dictionary().empty()) continue;
        // Each item's first value is taken as its entry; items that are not dictionaries, or are
        // empty, are skipped, so there can be fewer entries than answers.
        entries.push_back(item.dictionary().begin()->second);
    }
    return entries;
}

std::optional<int> YVSavedProgress::remainingSeconds() const {
    fnd::Value store = YVPlistFileManager::kaoshiTimeRead();
    const auto* saved = firstFor(store, fnd::Value(subjectId_).integerValue());
    if (!saved) return std::nullopt;
    // The clamp is applied before narrowing: a saved "-5" reads as 0, and anything above INT_MAX
    // reads as INT_MAX.
    return static_cast<int>(std::clamp<long long>(saved->integerValue(), 0, INT_MAX));
}

void YVSavedProgress::saveRemainingSeconds(int seconds) const {
    // Seconds are stored as decimal text and read back by integer value in remainingSeconds.
    YVPlistFileManager::kaoshiTimeWrite(fnd::Dictionary{{subjectId_, fnd::format("%d", seconds)}});
}

std::optional<fnd::Date> YVSavedProgress::startTime() const {
    fnd::Value store = YVPlistFileManager::kaoshiStartTimeRead();
    const auto* saved = firstFor(store, fnd::Value(subjectId_).integerValue());
    if (!saved) return std::nullopt;
    // The start is stored as seconds since 1970 and read back as a double.
    return fnd::Date{saved->doubleValue()};
}

void YVSavedProgress::saveStartTime(fnd::Date moment) const {
    YVPlistFileManager::kaoshiStartTime(fnd::Dictionary{{subjectId_, moment.since1970}});
}

void YVSavedProgress::clear() const {
    fnd::Value subject(subjectId_);
    YVPlistFileManager::removeKaoshiPlistofSubjectId(subject);
    YVPlistFileManager::kaoshiTimeRemove(subject);
    YVPlistFileManager::kaoshiStartTimeRemove(subject);
}
