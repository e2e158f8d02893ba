#include "core/ProgressWrites.h"

#include <set>

#include "core/UnsavedProgressNotice.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The keys written through here: what counts as progress. Whether one waits
// for the file is the store's to say, so nothing here outlives the store.
std::set<std::string, std::less<>>& progressKeys() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

}  // namespace

bool ProgressWrites::waiting() {
    auto& defaults = fnd::UserDefaults::standard();
    for (const auto& key : progressKeys())
        if (defaults.isUnsaved(key)) return true;
    return false;
}

bool ProgressWrites::write(std::string_view key, const fnd::Value& value) { return write({{std::string(key), value}}); }

bool ProgressWrites::write(const std::vector<std::pair<std::string, fnd::Value>>& values) {
    auto& defaults = fnd::UserDefaults::standard();
    // Every write after a failed one fails the same way until the disk has
    // room, and a status at every pick and every saving of the clock would
    // cover the paper: the first failure is the one told.
    const bool toldAlready = waiting();
    fnd::UserDefaults::Batch batch(defaults);
    for (const auto& [key, value] : values) {
        progressKeys().insert(key);
        defaults.setObject(value, key);
    }
    const bool committed = batch.commit();
    if (!committed && !toldAlready) UnsavedProgressNotice::show();
    return committed;
}

bool ProgressWrites::saved(std::string_view key) { return !fnd::UserDefaults::standard().isUnsaved(key); }

bool ProgressWrites::isProgress(std::string_view key) { return progressKeys().contains(key); }
