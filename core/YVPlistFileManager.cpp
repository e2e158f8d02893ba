#include "core/YVPlistFileManager.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ProgressWrites.h"
#include "core/TextFields.h"
#include "core/YVAppInfo.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The first (only) key of a one-entry dictionary; "" for anything else.
std::string firstKey(const fnd::Value& entry) {
    if (!entry.isDictionary() || entry.dictionary().empty()) return {};
    return entry.dictionary().begin()->first;
}

long long idValue(const fnd::Value& id) { return id.integerValue(); }
bool sameId(const std::string& key, long long id) { return fnd::Value(key).integerValue() == id; }

// The three paper stores key each entry "<subject>@<user>": one device is
// shared by accounts, and one account's picks must never reach another's
// paper. An entry without "@" was written before entries had owners; who
// wrote it is not known, so it is offered to nobody.
constexpr char kOwnerMark = '@';

std::string currentUser() { return YVAppInfo::appInfo()->userId().stringValue(); }

std::string ownedKey(const std::string& subjectKey, const std::string& user) { return subjectKey + kOwnerMark + user; }

// The subject part of an entry key owned by the user; nothing for another
// user's entry or an entry without owner.
std::optional<std::string> subjectOf(const std::string& key, const std::string& user) {
    auto mark = key.rfind(kOwnerMark);
    if (mark == std::string::npos || key.compare(mark + 1, std::string::npos, user) != 0) return std::nullopt;
    return key.substr(0, mark);
}

bool ownedMatch(const std::string& key, const std::string& user, long long id) {
    auto subject = subjectOf(key, user);
    return subject && sameId(*subject, id);
}

fnd::Value readStore(const char* key) {
    fnd::Data data = fnd::UserDefaults::standard().dataForKey(key);
    if (data.empty()) return {};
    fnd::Value stored = fnd::unarchiveObjectWithData(data);
    return stored.isArray() ? stored : fnd::Value();
}

std::optional<fnd::Data> archived(const char* key, fnd::Array entries) {
    auto data = fnd::archivedDataWithRootObject(fnd::Value(std::move(entries)));
    if (!data) fnd::log("%@: the store could not be archived; nothing written", std::string(key));
    return data;
}

// A paper store is the candidate's progress: its writes go the way that
// tells them when they fail.
void writeStore(const char* key, fnd::Array entries) {
    if (auto data = archived(key, std::move(entries))) ProgressWrites::write(key, fnd::Value(std::move(*data)));
}

fnd::Array entriesOf(const char* key) {
    fnd::Value stored = readStore(key);
    return stored.isArray() ? stored.array() : fnd::Array{};
}

// The user's entries of a paper store, keyed by subject alone as the
// readers know them; nothing when the store was never written.
fnd::Value ownedView(const char* key) {
    fnd::Value stored = readStore(key);
    if (!stored.isArray()) return stored;
    const std::string user = currentUser();
    fnd::Array mine;
    for (const auto& entry : stored.array()) {
        auto subject = subjectOf(firstKey(entry), user);
        if (subject) mine.push_back(fnd::Value(fnd::Dictionary{{*subject, entry.dictionary().begin()->second}}));
    }
    return fnd::Value(std::move(mine));
}

// The entries whose first key does not name the id (answer lists: question ids).
fnd::Array without(const fnd::Array& entries, long long id) {
    fnd::Array kept;
    for (const auto& entry : entries)
        if (!sameId(firstKey(entry), id)) kept.push_back(entry);
    return kept;
}

// The store's entries but the user's entry of the subject.
fnd::Array withoutOwned(const fnd::Array& entries, const std::string& user, long long id) {
    fnd::Array kept;
    for (const auto& entry : entries)
        if (!ownedMatch(firstKey(entry), user, id)) kept.push_back(entry);
    return kept;
}

// The stored entries without the user's entry of the subject, then the new
// entry {subject: value} under the user's key.
void moveToEnd(const char* key, const fnd::Value& entry) {
    const std::string subjectKey = firstKey(entry);
    if (subjectKey.empty()) return;
    const std::string user = currentUser();
    fnd::Array entries = withoutOwned(entriesOf(key), user, idValue(fnd::Value(subjectKey)));
    entries.push_back(fnd::Value(fnd::Dictionary{{ownedKey(subjectKey, user), entry.dictionary().begin()->second}}));
    writeStore(key, std::move(entries));
}

void removeId(const char* key, const fnd::Value& id) {
    writeStore(key, withoutOwned(entriesOf(key), currentUser(), idValue(id)));
}

// The subject's answer list with the item put at its end instead of its earlier answer.
fnd::Value withAnswer(const fnd::Value& answers, const fnd::Value& item) {
    fnd::Array list = without(answers.isArray() ? answers.array() : fnd::Array{}, idValue(fnd::Value(firstKey(item))));
    list.push_back(item);
    return fnd::Value(std::move(list));
}

}  // namespace

void YVPlistFileManager::kaoshiPlistFileWrite(const fnd::Value& answerItem, const fnd::Value& subjectId) {
    const long long subject = idValue(subjectId);
    const std::string user = currentUser();
    fnd::Array entries = entriesOf(kKaoshiPlist);
    fnd::Array updated;
    for (const auto& entry : entries) {
        std::string key = firstKey(entry);
        if (!ownedMatch(key, user, subject)) continue;
        updated.push_back(fnd::Value(fnd::Dictionary{{key, withAnswer(entry[key], answerItem)}}));
    }
    if (updated.empty()) {
        entries.push_back(fnd::Value(
            fnd::Dictionary{{ownedKey(textfields::textOrEmpty(subjectId), user), fnd::Value(fnd::Array{answerItem})}}));
        updated = std::move(entries);
    } else {
        for (const auto& entry : withoutOwned(entries, user, subject)) updated.push_back(entry);
    }
    writeStore(kKaoshiPlist, std::move(updated));
}

fnd::Value YVPlistFileManager::kaoshiPlistFileRead() { return ownedView(kKaoshiPlist); }

void YVPlistFileManager::removeKaoshiPlistofSubjectId(const fnd::Value& subjectId) {
    removeId(kKaoshiPlist, subjectId);
}

void YVPlistFileManager::kaoshiTimeWrite(const fnd::Value& entry) { moveToEnd(kKaoshiTimePlist, entry); }
fnd::Value YVPlistFileManager::kaoshiTimeRead() { return ownedView(kKaoshiTimePlist); }
void YVPlistFileManager::kaoshiTimeRemove(const fnd::Value& subjectId) { removeId(kKaoshiTimePlist, subjectId); }

void YVPlistFileManager::kaoshiStartTime(const fnd::Value& entry) { moveToEnd(kKaoshiStartTimeKey, entry); }
fnd::Value YVPlistFileManager::kaoshiStartTimeRead() { return ownedView(kKaoshiStartTimeKey); }
void YVPlistFileManager::kaoshiStartTimeRemove(const fnd::Value& subjectId) {
    removeId(kKaoshiStartTimeKey, subjectId);
}

void YVPlistFileManager::zixunPlistWrite(const fnd::Value& entry) {
    const std::string id = firstKey(entry);
    fnd::Array entries = entriesOf(kZixunPlistKey);
    bool replaced = false;
    for (auto& stored : entries) {
        if (firstKey(stored) != id) continue;
        stored = entry;
        replaced = true;
    }
    if (!replaced) entries.push_back(entry);
    auto data = archived(kZixunPlistKey, std::move(entries));
    if (!data) return;
    auto& defaults = fnd::UserDefaults::standard();
    defaults.setObject(fnd::Value(std::move(*data)), kZixunPlistKey);
    defaults.synchronize();
}

fnd::Value YVPlistFileManager::zixunPlistRead() { return readStore(kZixunPlistKey); }

void YVPlistFileManager::removeAllUnfinishedPapers() {
    auto empty = fnd::archivedDataWithRootObject(fnd::Value(fnd::Array{}));
    if (!empty) {
        fnd::log("kaoshi stores: an empty list could not be archived; nothing removed");
        return;
    }
    std::vector<std::pair<std::string, fnd::Value>> emptied;
    for (const char* key : {kKaoshiPlist, kKaoshiTimePlist, kKaoshiStartTimeKey})
        emptied.emplace_back(key, fnd::Value(*empty));
    ProgressWrites::write(emptied);
}
