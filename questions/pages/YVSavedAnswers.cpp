/*
 * Reads the saved-paper store from disk afresh on every call and walks it as lists of one-key
 * dictionaries: the outer level keyed by subject id, the inner by question id. Both levels match
 * through keyValue's integer conversion. Writes go through the file manager one entry at a time.
 */
#include "questions/pages/YVSavedAnswers.h"

#include <optional>

#include "core/TextFields.h"
#include "core/YVPlistFileManager.h"

namespace {

// The integer value of a one-key dictionary's key; nothing for anything else.
std::optional<long long> keyValue(const fnd::Value& item) {
    if (!item.isDictionary() || item.dictionary().size() != 1) return std::nullopt;
    // The key is wrapped in a Value so that a text key such as "12" compares equal to 12.
    return fnd::Value(item.dictionary().begin()->first).integerValue();
}

// The subject's element of the store: the last one whose id matches.
const fnd::Value* subjectElement(const fnd::Value& store, long long subject) {
    if (!store.isArray()) return nullptr;
    const fnd::Value* found = nullptr;
    for (const auto& element : store.array()) {
        // The loop runs to the end instead of returning on the first hit, so a later duplicate
        // wins.
        if (keyValue(element) == subject) found = &element;
    }
    return found;
}

}  // namespace

bool YVSavedAnswers::hasItems(const fnd::Value& subjectId) {
    fnd::Value store = YVPlistFileManager::kaoshiPlistFileRead();
    const fnd::Value* element = subjectElement(store, subjectId.integerValue());
    // The element is a one-key dictionary (keyValue matched it), so begin() is valid.
    return element && element->dictionary().begin()->second.isArray();
}

fnd::Array YVSavedAnswers::itemsOf(const fnd::Value& subjectId) {
    fnd::Value store = YVPlistFileManager::kaoshiPlistFileRead();
    const fnd::Value* element = subjectElement(store, subjectId.integerValue());
    if (!element) return {};
    const fnd::Value& items = element->dictionary().begin()->second;
    // A value that is not an array reads as no items.
    return items.isArray() ? items.array() : fnd::Array{};
}

fnd::Value YVSavedAnswers::entryFor(const fnd::Value& subjectId, const fnd::Value& questionId) {
    const long long question = questionId.integerValue();
    for (const auto& item : itemsOf(subjectId)) {
        // The first matching item in saved order wins; an unknown question yields a nil Value.
        if (keyValue(item) == question) return item.dictionary().begin()->second;
    }
    return {};
}

std::set<long long> YVSavedAnswers::answeredQuestionIds(const fnd::Value& subjectId) {
    std::set<long long> ids;
    for (const auto& item : itemsOf(subjectId)) {
        // Items that are not one-key dictionaries are skipped; the set merges repeated ids.
        if (auto id = keyValue(item)) ids.insert(*id);
    }
    return ids;
}

void YVSavedAnswers::write(const fnd::Value& subjectId, const fnd::Value& entry) {
    const fnd::Value& questionId = entry["questionId"];
    // Keyed by the question id as text (textOrEmpty), which keyValue later reads back as an
    // integer.
    fnd::Value item(fnd::Dictionary{{textfields::textOrEmpty(questionId), entry}});
    YVPlistFileManager::kaoshiPlistFileWrite(item, subjectId);
}
