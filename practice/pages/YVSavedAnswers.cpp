/*
 * Reads and writes saved answers through YVPlistFileManager. The store it reads is a list of
 * one-key dictionaries, each mapping a subject id to a list of one-key dictionaries that map a
 * question id to its entry. itemsOf finds a subject's list; entryFor and answeredQuestionIds then
 * match or collect its question keys, comparing keys by their integerValue.
 */
#include "practice/pages/YVSavedAnswers.h"

#include <optional>

#include "core/YVPlistFileManager.h"

namespace {

// The integer value of a one-key dictionary's key; nothing for anything else.
std::optional<long long> keyValue(const fnd::Value& item) {
    if (!item.isDictionary() || item.dictionary().size() != 1) return std::nullopt;
    return fnd::Value(item.dictionary().begin()->first).integerValue();
}

}  // namespace

fnd::Array YVSavedAnswers::itemsOf(const fnd::Value& subjectId) {
    const long long subject = subjectId.integerValue();
    fnd::Value store = YVPlistFileManager::kaoshiPlistFileRead();
    if (!store.isArray()) return {};
    for (const auto& element : store.array()) {
        // An element that is not a one-key dictionary gives nullopt, which never equals the
        // subject, so it is skipped; only the first matching subject counts.
        if (keyValue(element) != subject) continue;
        const fnd::Value& items = element.dictionary().begin()->second;
        // A subject whose value is not a list has no items.
        return items.isArray() ? items.array() : fnd::Array{};
    }
    return {};
}

fnd::Value YVSavedAnswers::entryFor(const fnd::Value& subjectId, const fnd::Value& questionId) {
    const long long question = questionId.integerValue();
    for (const auto& item : itemsOf(subjectId)) {
        if (keyValue(item) == question) return item.dictionary().begin()->second;
    }
    return {};
}

std::set<long long> YVSavedAnswers::answeredQuestionIds(const fnd::Value& subjectId) {
    std::set<long long> ids;
    for (const auto& item : itemsOf(subjectId)) {
        // The set drops repeated question ids and skips items that are not one-key dictionaries.
        if (auto id = keyValue(item)) ids.insert(*id);
    }
    return ids;
}

void YVSavedAnswers::write(const fnd::Value& subjectId, const fnd::Value& entry) {
    const fnd::Value& questionId = entry["questionId"];
    // The entry is wrapped under its own questionId as text, the same one-key shape the readers
    // above expect.
    fnd::Value item(fnd::Dictionary{{questionId.stringValue(), entry}});
    YVPlistFileManager::kaoshiPlistFileWrite(item, subjectId);
}
