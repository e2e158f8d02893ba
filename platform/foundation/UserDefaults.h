// The user defaults: small typed values under text keys (texts, numbers,
// booleans, data, arrays, dictionaries), kept in one file in the
// application's Library/Preferences (a small database: DefaultsDatabase.h;
// the single-archive file of earlier versions is read once and replaced).
// A file that cannot be read (no database, a damaged one, an archive that
// does not read) is moved aside under a dated name (BrokenStores.h) and the
// store starts empty; one out of reach for now is left as it is.
// Setting nothing removes a key; keys may be of any length. `synchronize`
// writes the keys changed since the last one, together: it costs what they
// cost, and once it returns they survive the process being killed. Unsaved
// changes are also written when the store goes away. Writes that belong to one event
// go in a `Batch`: they reach the file together, in one write, or not at all.
// Changes that a write could not take because the file refused it (a full
// disk, a folder that may not be written) wait in memory, and the held
// stores' clock (HeldStores.h) writes them every second until the file
// takes them, whether or not anything else writes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/HeldStores.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/WriteRefusal.h"

namespace fnd {

class DefaultsDatabase;

class UserDefaults {
public:
    // The application's store, in the sandbox's preferences folder.
    static UserDefaults& standard();
    // Saves and forgets the standard store, so that the next standard() reads
    // the file again: a restart of the store, for tests.
    static void resetStandard();
    // Whether the standard store is loaded now (without loading it).
    static bool hasStandard();

    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, else the registered default, else nothing.
    Value objectForKey(std::string_view key) const;
    // A text, or a number's decimal form; nothing for other kinds.
    std::optional<std::string> stringForKey(std::string_view key) const;
    long long integerForKey(std::string_view key) const { return objectForKey(key).integerValue(); }
    double doubleForKey(std::string_view key) const { return objectForKey(key).doubleValue(); }
    bool boolForKey(std::string_view key) const { return objectForKey(key).boolValue(); }
    Data dataForKey(std::string_view key) const;

    // Stores a property-list value (no objects: archive them to data first).
    // Nothing removes the key. Returns false for a value that cannot be stored.
    bool setObject(const Value& value, std::string_view key);
    void setInteger(long long value, std::string_view key) { setObject(Value(value), key); }
    void setDouble(double value, std::string_view key) { setObject(Value(value), key); }
    void setBool(bool value, std::string_view key) { setObject(Value(value), key); }
    void removeObjectForKey(std::string_view key) { setObject(Value(), key); }

    // Values answered for keys that hold nothing; never written to the file.
    void registerDefaults(const Dictionary& defaults);

    // Writes unsaved changes to the file. False when the write failed: the
    // values stay in memory, are read as set, and go with the next write.
    // Inside a batch it only asks for the write the batch's end makes.
    bool synchronize();
    // Whether the key's value as last set has yet to reach the file: set
    // since the last write, or kept in memory since a write that failed (a
    // full disk), until a write commits.
    bool isUnsaved(std::string_view key) const;
    // Why the last write failed when the file refused it (no room, or not
    // writable: a read-only folder); nothing once a write has committed.
    std::optional<WriteRefusal> lastWriteRefusal() const;

    // A write the file refused: the store's file, every key whose value it
    // held (all that wait for the file), and why.
    struct RefusedWrite {
        std::filesystem::path file;
        std::vector<std::string> keys;
        WriteRefusal why;
    };
    // Called after each write of any store that its file refused (from
    // synchronize or a batch's end; not the last write as a store goes
    // away), on the thread that wrote, outside the store's lock. One for
    // the process, set once at launch by whoever tells the candidate (an
    // empty one calls nothing).
    static void onRefusedWrite(std::function<void(const RefusedWrite&)> handler);

    // While one lives (batches nest), synchronize() writes nothing; the end
    // of the outermost one writes every change made meanwhile in one atomic
    // write, so a process killed half-way leaves the file as it was before.
    class Batch {
    public:
        explicit Batch(UserDefaults& defaults);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the batch now; false when its write failed.
        bool commit();

    private:
        UserDefaults* defaults_;
    };

    Dictionary dictionaryRepresentation() const;
    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void importArchiveFile();
    void startAfresh();
    bool writeLocked();
    // The held stores' clock: what waits for the file, written unless a batch is open.
    void writeOnTheClock();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    Dictionary values_;
    Dictionary registered_;
    std::set<std::string> changed_;
    std::unique_ptr<DefaultsDatabase> database_;
    int batchDepth_ = 0;
    std::optional<WriteRefusal> writeRefusal_;
    // On the held stores' clock while changes the file refused wait for it.
    std::shared_ptr<heldstores::Hold> clockHold_;
    bool closing_ = false;
};

}  // namespace fnd
