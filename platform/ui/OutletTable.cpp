/*
 * Finds outlets and actions by name across every registered table that accepts an object. Both
 * respondsToSelector and performSelector work through this lookup. Entries keep insertion order
 * and are searched linearly. Tables are searched in registration order and the first match wins,
 * so when a base and a subclass declare the same name, the table registered first answers.
 */
#include "platform/ui/OutletTable.h"

#include <algorithm>

namespace ui {

namespace {

template <class Entry>
const Entry* findIn(const std::vector<std::pair<std::string, Entry>>& entries, std::string_view name) {
    // When a name was added twice, only its first entry is ever found.
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

const OutletEntry* OutletTableBase::outlet(std::string_view name) const { return findIn(outlets_, name); }

const ActionEntry* OutletTableBase::action(std::string_view selector) const { return findIn(actions_, selector); }

void OutletTableBase::addOutlet(std::string name, OutletEntry entry) {
    outlets_.emplace_back(std::move(name), std::move(entry));
}

void OutletTableBase::addAction(std::string selector, ActionEntry entry) {
    actions_.emplace_back(std::move(selector), std::move(entry));
}

// A function-local static is built on first use, so registrars running in static initialisers
// still find it.
OutletRegistry& OutletRegistry::shared() {
    static OutletRegistry registry;
    return registry;
}

void OutletRegistry::add(std::unique_ptr<OutletTableBase> table) { tables_.push_back(std::move(table)); }

// An object with no matching table gives an empty list, and every lookup then answers nullptr.
std::vector<const OutletTableBase*> OutletRegistry::tablesFor(const fnd::Object& object) const {
    std::vector<const OutletTableBase*> found;
    for (const auto& table : tables_) {
        if (table->accepts(object)) found.push_back(table.get());
    }
    return found;
}

const OutletEntry* OutletRegistry::findOutlet(const fnd::Object& object, std::string_view name) const {
    for (const auto* table : tablesFor(object)) {
        if (const auto* entry = table->outlet(name)) return entry;
    }
    return nullptr;
}

const ActionEntry* OutletRegistry::findAction(const fnd::Object& object, std::string_view selector) const {
    for (const auto* table : tablesFor(object)) {
        if (const auto* entry = table->action(selector)) return entry;
    }
    return nullptr;
}

bool respondsToSelector(const fnd::Object& object, std::string_view selector) {
    return OutletRegistry::shared().findAction(object, selector) != nullptr;
}

fnd::Value performSelector(fnd::Object& object, std::string_view selector, const fnd::ObjectPtr& sender) {
    const auto* entry = OutletRegistry::shared().findAction(object, selector);
    // An object without the selector gives an empty fnd::Value instead of failing.
    return entry ? entry->call(object, sender) : fnd::Value();
}

}  // namespace ui
