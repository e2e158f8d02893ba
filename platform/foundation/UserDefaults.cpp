#include "platform/foundation/UserDefaults.h"

#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/BrokenStores.h"
#include "platform/foundation/DefaultsDatabase.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/StoreCheck.h"

namespace fnd {

namespace {

std::unique_ptr<UserDefaults>& standardSlot() {
    static std::unique_ptr<UserDefaults> slot;
    return slot;
}

std::mutex& standardMutex() {
    static std::mutex mutex;
    return mutex;
}

bool isPropertyList(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Object:
    case Value::Kind::Null: return false;
    case Value::Kind::Array:
        for (const auto& element : value.array())
            if (!isPropertyList(element)) return false;
        return true;
    case Value::Kind::Dictionary:
        for (const auto& [key, element] : value.dictionary())
            if (!isPropertyList(element)) return false;
        return true;
    default: return true;
    }
}

struct RefusedWriteHandler {
    std::mutex mutex;
    std::function<void(const UserDefaults::RefusedWrite&)> handler;
};

RefusedWriteHandler& refusedWriteHandler() {
    static RefusedWriteHandler shared;
    return shared;
}

// What a write that failed held, when its file refused it; read under the store's lock.
std::optional<UserDefaults::RefusedWrite> refusedWrite(const std::filesystem::path& file,
                                                       const std::set<std::string>& waiting,
                                                       std::optional<WriteRefusal> why) {
    if (!why) return std::nullopt;
    return UserDefaults::RefusedWrite{file, {waiting.begin(), waiting.end()}, *why};
}

// Called outside the store's lock: the handler may read the store.
void tellRefused(const std::optional<UserDefaults::RefusedWrite>& refused) {
    if (!refused) return;
    std::function<void(const UserDefaults::RefusedWrite&)> handler;
    {
        auto& shared = refusedWriteHandler();
        std::lock_guard lock(shared.mutex);
        handler = shared.handler;
    }
    if (handler) handler(*refused);
}

}  // namespace

void UserDefaults::onRefusedWrite(std::function<void(const RefusedWrite&)> handler) {
    auto& shared = refusedWriteHandler();
    std::lock_guard lock(shared.mutex);
    shared.handler = std::move(handler);
}

UserDefaults& UserDefaults::standard() {
    std::lock_guard lock(standardMutex());
    auto& slot = standardSlot();
    if (!slot) {
        std::string identifier = Bundle::main().objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
        if (identifier.empty() || identifier == "(null)") identifier = "defaults";
        slot = std::make_unique<UserDefaults>(sandbox::preferences() / (identifier + ".defaults"));
    }
    return *slot;
}

void UserDefaults::resetStandard() {
    std::lock_guard lock(standardMutex());
    standardSlot().reset();
}

bool UserDefaults::hasStandard() {
    std::lock_guard lock(standardMutex());
    return standardSlot() != nullptr;
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

UserDefaults::~UserDefaults() {
    std::shared_ptr<heldstores::Hold> held;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        held = std::move(clockHold_);
    }
    // Outside the lock: an attempt of the clock under way takes it.
    if (held) held->end();
    {
        std::lock_guard lock(mutex_);
        writeLocked();
    }
    heldstores::release(held);
}

void UserDefaults::load() {
    if (int removed = removeAtomicWriteLeftovers(file_)) log("user defaults: removed %@ unfinished writes", removed);
    brokenstores::recallUntold(file_);
    if (const StoreCheck lost = checkBeforeOpening(file_); lost.health == StoreCheck::Health::Broken) {
        log("user defaults: %@ cannot be read: %@", file_.filename().string(), lost.message);
        startAfresh();
        return;
    }
    // An empty file is a store never written (a kill while it was being made): the database makes it afresh.
    std::error_code error;
    const auto size = std::filesystem::file_size(file_, error);
    if (!error && size > 0 && !DefaultsDatabase::isDatabaseFile(file_)) {
        importArchiveFile();
        return;
    }
    bool damaged = false;
    database_ = DefaultsDatabase::open(file_, &damaged);
    std::optional<Dictionary> stored = database_ ? database_->readAll(&damaged) : std::nullopt;
    if (stored) {
        values_ = std::move(*stored);
        return;
    }
    database_.reset();
    if (!damaged) {
        // Out of reach for now (locked, busy; a file that cannot be written
        // is read, DefaultsDatabase): the file keeps what it holds; this
        // run starts empty and writes its changes when it can.
        log("user defaults: %@ cannot be read now; starting empty without touching it", file_.string());
        return;
    }
    startAfresh();
}

// A file that cannot be read is kept aside for diagnosis (its journal files
// with it) and an empty store takes its place.
void UserDefaults::startAfresh() {
    values_.clear();
    auto aside = brokenstores::setAside(file_);
    if (!aside) {
        log("user defaults: %@ could not be moved aside (%@); starting empty without touching it", file_.string(),
            aside.error().message());
        return;
    }
    database_ = DefaultsDatabase::open(file_);
}

// The store of earlier versions: one archive of every value. Its values move
// into the database, which then takes the file's place.
void UserDefaults::importArchiveFile() {
    auto bytes = readFile(file_);
    if (!bytes) {
        log("user defaults: %@ cannot be read now; starting empty without touching it", file_.string());
        return;
    }
    Value stored = unarchiveObjectWithData(Data(bytes->begin(), bytes->end()));
    if (!stored.isDictionary()) {
        // Neither a database nor an archive that reads: a broken file.
        startAfresh();
        return;
    }
    values_ = stored.dictionary();
    std::filesystem::path old = file_;
    old += ".archive";
    std::error_code error;
    std::filesystem::rename(file_, old, error);
    database_ = DefaultsDatabase::open(file_);
    for (const auto& [key, value] : values_) changed_.insert(key);
    if (writeLocked()) std::filesystem::remove(old, error);
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const Value* v = values_.find(key)) return *v;
    return registered_[key];
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    Value v = objectForKey(key);
    if (v.isText() || v.isNumber()) return v.stringValue();
    return std::nullopt;
}

Data UserDefaults::dataForKey(std::string_view key) const { return objectForKey(key).data(); }

bool UserDefaults::setObject(const Value& value, std::string_view key) {
    if (!isPropertyList(value)) {
        log("user defaults: a value for %@ is not a property list; not stored", std::string(key));
        return false;
    }
    std::lock_guard lock(mutex_);
    values_.set(std::string(key), value);
    changed_.insert(std::string(key));
    return true;
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_.set(key, value);
}

bool UserDefaults::synchronize() {
    std::optional<RefusedWrite> refused;
    {
        std::lock_guard lock(mutex_);
        if (batchDepth_ > 0) return true;
        if (writeLocked()) return true;
        refused = refusedWrite(file_, changed_, writeRefusal_);
    }
    tellRefused(refused);
    return false;
}

bool UserDefaults::isUnsaved(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return changed_.contains(std::string(key));
}

bool UserDefaults::writeLocked() {
    if (changed_.empty()) return true;
    if (!database_) database_ = DefaultsDatabase::open(file_);
    std::vector<std::pair<std::string, Value>> changes;
    changes.reserve(changed_.size());
    for (const auto& key : changed_) {
        const Value* value = values_.find(key);
        changes.emplace_back(key, value ? *value : Value());
    }
    // Tried again while it waits for the file, a failure is not logged again.
    if (!database_ || !database_->write(changes, clockHold_ != nullptr)) {
        writeRefusal_ = database_ ? database_->lastWriteRefusal() : std::nullopt;
        if (!clockHold_) log("user defaults: cannot write %@", file_.string());
        // Refused by the file: the clock tries it again, whatever writes next.
        if (writeRefusal_ && !clockHold_ && !closing_) clockHold_ = heldstores::hold([this] { writeOnTheClock(); });
        return false;
    }
    writeRefusal_.reset();
    changed_.clear();
    if (clockHold_ && !closing_) {
        log("user defaults: %@ takes the changes that waited for it", file_.string());
        heldstores::release(clockHold_);
        heldstores::writtenBack(file_);
    }
    return true;
}

void UserDefaults::writeOnTheClock() {
    std::lock_guard lock(mutex_);
    // A batch's changes reach the file together, at its end.
    if (batchDepth_ > 0) return;
    writeLocked();
}

std::optional<WriteRefusal> UserDefaults::lastWriteRefusal() const {
    std::lock_guard lock(mutex_);
    return writeRefusal_;
}

UserDefaults::Batch::Batch(UserDefaults& defaults) : defaults_(&defaults) {
    std::lock_guard lock(defaults_->mutex_);
    ++defaults_->batchDepth_;
}

UserDefaults::Batch::~Batch() { commit(); }

bool UserDefaults::Batch::commit() {
    if (!defaults_) return true;
    std::optional<RefusedWrite> refused;
    {
        std::lock_guard lock(defaults_->mutex_);
        bool outermost = --defaults_->batchDepth_ == 0;
        UserDefaults* defaults = std::exchange(defaults_, nullptr);
        if (!outermost || defaults->writeLocked()) return true;
        refused = refusedWrite(defaults->file_, defaults->changed_, defaults->writeRefusal_);
    }
    tellRefused(refused);
    return false;
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    Dictionary all = registered_;
    for (const auto& [key, value] : values_) all.set(key, value);
    return all;
}

}  // namespace fnd
