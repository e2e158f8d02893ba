/*
 * Keeps workers by name, setting or clearing each worker's weak link back to this holder as it
 * joins or leaves.
 */
#include "core/UQWorkerHolder.h"

QD_REGISTER_CLASS(UQWorkerHolder);

void UQWorkerHolder::registerWorker(const std::shared_ptr<UQWorker>& worker) {
    if (!worker) return;
    _mpWorkerMap[worker->workerName()] = worker;
    worker->setWorkerHolder(self<UQWorkerHolder>());
    worker->onRegister();
}

void UQWorkerHolder::unRegisterWorker(const std::string& name) {
    if (auto worker = getWorker(name)) {
        // The holder is cleared before onRemove runs, so the hook already sees none; an unknown
        // name reaches only the erase.
        worker->setWorkerHolder(nullptr);
        worker->onRemove();
    }
    _mpWorkerMap.erase(name);
}

void UQWorkerHolder::removeAllWorkers() {
    for (const auto& entry : _mpWorkerMap) entry.second->setWorkerHolder(nullptr);
    _mpWorkerMap.clear();
}

std::shared_ptr<UQWorker> UQWorkerHolder::getWorker(const std::string& name) const {
    auto found = _mpWorkerMap.find(name);
    return found == _mpWorkerMap.end() ? nullptr : found->second;
}
