#include "platform/foundation/UserDefaults.h"

#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileUtil.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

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

}  // namespace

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

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

UserDefaults::~UserDefaults() {
    std::lock_guard lock(mutex_);
    writeLocked();
}

void UserDefaults::load() {
    if (int removed = removeAtomicWriteLeftovers(file_)) log("user defaults: removed %@ unfinished writes", removed);
    auto bytes = readFile(file_);
    if (!bytes) return;
    Value stored = unarchiveObjectWithData(Data(bytes->begin(), bytes->end()));
    if (stored.isDictionary()) values_ = stored.dictionary();
    else log("user defaults: %@ is damaged; starting empty", file_.string());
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
    dirty_ = true;
    return true;
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : defaults) registered_.set(key, value);
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    if (batchDepth_ > 0) return true;
    return writeLocked();
}

bool UserDefaults::writeLocked() {
    if (!dirty_) return true;
    auto bytes = archivedDataWithRootObject(Value(values_));
    if (!bytes) return false;
    if (!writeFileAtomically(file_, {reinterpret_cast<const char*>(bytes->data()), bytes->size()}, true)) {
        log("user defaults: cannot write %@", file_.string());
        return false;
    }
    dirty_ = false;
    return true;
}

UserDefaults::Batch::Batch(UserDefaults& defaults) : defaults_(&defaults) {
    std::lock_guard lock(defaults_->mutex_);
    ++defaults_->batchDepth_;
}

UserDefaults::Batch::~Batch() { commit(); }

bool UserDefaults::Batch::commit() {
    if (!defaults_) return true;
    std::lock_guard lock(defaults_->mutex_);
    bool outermost = --defaults_->batchDepth_ == 0;
    UserDefaults* defaults = std::exchange(defaults_, nullptr);
    return outermost ? defaults->writeLocked() : true;
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    Dictionary all = registered_;
    for (const auto& [key, value] : values_) all.set(key, value);
    return all;
}

}  // namespace fnd
