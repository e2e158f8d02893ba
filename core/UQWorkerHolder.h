// A registry of named workers (UQWorker) kept by an owner.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/UQWorker.h"
#include "platform/foundation/Object.h"

class UQWorkerHolder : public fnd::Object {
public:
    // Keeps the worker under its name, becomes its holder, runs onRegister.
    void registerWorker(const std::shared_ptr<UQWorker>& worker);
    // Clears the named worker's holder and runs onRemove, then forgets the name.
    void unRegisterWorker(const std::string& name);
    // Clears every worker's holder (without onRemove) and forgets them all.
    void removeAllWorkers();
    std::shared_ptr<UQWorker> getWorker(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<UQWorker>> _mpWorkerMap;
};
