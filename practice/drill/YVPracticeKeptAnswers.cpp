/*
 * Mirrors a category's pending practice records into one user-defaults dictionary keyed by user
 * and category, read back whole and rewritten whole on every change. Every write goes through
 * ProgressWrites, whose record of a failed write is what `saved` reports.
 */
#include "practice/drill/YVPracticeKeptAnswers.h"

#include "core/ProgressWrites.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kKey = "practiceKeptAnswers";

// The user id makes entries per user, so another user signed in on the same device never reads
// these records.
std::string entryKey(const std::string& categoryId) {
    return YVAppInfo::appInfo()->userId().stringValue() + ":" + categoryId;
}

// An empty dictionary is written as a null value, not as an empty dictionary.
void store(fnd::Dictionary kept) {
    ProgressWrites::write(kKey, kept.empty() ? fnd::Value() : fnd::Value(std::move(kept)));
}

// Anything stored under the key that is not a dictionary reads as nothing kept.
fnd::Dictionary stored() {
    fnd::Value value = fnd::UserDefaults::standard().objectForKey(kKey);
    return value.isDictionary() ? value.dictionary() : fnd::Dictionary{};
}

}  // namespace

void YVPracticeKeptAnswers::replace(const std::string& categoryId, const fnd::Value& records) {
    fnd::Dictionary kept = stored();
    const std::string key = entryKey(categoryId);
    // A non-array value counts as no records, the same as an empty array.
    const bool none = !records.isArray() || records.count() == 0;
    // Nothing to remove and nothing to add: no write happens at all.
    if (none && !kept.contains(key)) return;
    if (none) kept.remove(key);
    else kept.set(key, records);
    store(std::move(kept));
}

fnd::Value YVPracticeKeptAnswers::recordsOf(const std::string& categoryId) {
    fnd::Value records = stored()[entryKey(categoryId)];
    // A missing or malformed entry reads as an empty array, so callers can always iterate it.
    return records.isArray() ? records : fnd::Value(fnd::Array{});
}

bool YVPracticeKeptAnswers::saved() { return ProgressWrites::saved(kKey); }
