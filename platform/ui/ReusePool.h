// Views a scrolling list hands out again instead of making new ones: what
// each reuse key makes (a factory for a class, or the first view of a nib)
// and the views given back under it. Tables pool their cells under the reuse
// identifier; collection views pool cells and supplementary views under a key
// that also names the kind.
//
// dequeue gives a pooled view after its prepareForReuse, else a new one from
// the key's factory, else nothing (the caller decides what nothing means: a
// prototype, a default view, a log line). recycle takes a view out of its
// superview and keeps it when it has a reuse identifier; views without one
// are let go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Object.h"

namespace ui {

namespace reuse {

// The nib's top-level objects, freshly loaded.
std::vector<fnd::ObjectPtr> loadNib(const std::string& nibName);
// Logs that the nib holds no view of the expected kind ("<list>: nib "N" holds no <kind>").
void logNibWithout(const std::string& list, const std::string& nibName, const std::string& kind);

}  // namespace reuse

template <class V>
class ReusePool {
public:
    using Factory = std::function<std::shared_ptr<V>()>;

    void registerFactory(const std::string& key, Factory factory) { factories_[key] = std::move(factory); }
    // Views from the nib's first top-level V; `list` and `kind` name the
    // list and the view in the log line when the nib holds none.
    void registerNib(const std::string& key, const std::string& nibName, std::string list, std::string kind) {
        factories_[key] = [nibName, list = std::move(list), kind = std::move(kind)]() -> std::shared_ptr<V> {
            for (const auto& object : reuse::loadNib(nibName)) {
                if (auto view = std::dynamic_pointer_cast<V>(object)) return view;
            }
            reuse::logNibWithout(list, nibName, kind);
            return nullptr;
        };
    }

    std::shared_ptr<V> dequeue(const std::string& key) {
        if (auto view = takePooled(key)) return view;
        return make(key);
    }

    // A pooled view, made ready for reuse, or nothing.
    std::shared_ptr<V> takePooled(const std::string& key) {
        auto it = pool_.find(key);
        if (it == pool_.end() || it->second.empty()) return nullptr;
        auto view = std::move(it->second.back());
        it->second.pop_back();
        view->prepareForReuse();
        return view;
    }

    bool isRegistered(const std::string& key) const { return factories_.count(key) != 0; }
    // A new view from the key's factory, or nothing.
    std::shared_ptr<V> make(const std::string& key) const {
        auto it = factories_.find(key);
        return it == factories_.end() ? nullptr : it->second();
    }

    void recycle(const std::string& key, const std::shared_ptr<V>& view) {
        view->removeFromSuperview();
        if (!view->reuseIdentifier().empty()) pool_[key].push_back(view);
    }

private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::vector<std::shared_ptr<V>>> pool_;
};

}  // namespace ui
